/*
 * Keeps the flag as 0 or 1 in the shared settings store and copies it into the gameplay
 * controller; a later Set needs another Apply.
 */
#include "app/harness/DebugSwitch.h"

#include "engine/storage/SettingsStore.h"
#include "flow/GameCoreManager.h"

bool DebugSwitch::IsOn() { return engine::SettingsStore::Shared().GetInt(kPanelName, 0) == 1; }

void DebugSwitch::Set(bool on) { engine::SettingsStore::Shared().SetInt(kPanelName, on ? 1 : 0); }

void DebugSwitch::Apply(engine::World& world) {
  if (GameCoreManager* core = world.FindFirstComponent<GameCoreManager>(true)) core->developerShortcuts = IsOn();
}
