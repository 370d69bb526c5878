/*
 * Ties a toggle control to the settings store and a label. Awake finds the control and restores
 * its stored state, Start then begins listening, and from there a change runs through Changed,
 * which refreshes the label and saves. The label text comes from a lookup held per world, with the
 * key itself as fallback.
 */
#include "audio/UIToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"

namespace {
struct LocalizerSlot {
  UIToggle::Localizer fn;
};
}  // namespace

void UIToggle::SetLocalizer(Localizer localizer) {
  engine::World::Current().statics<LocalizerSlot>().fn = std::move(localizer);
}

std::string UIToggle::Localize(const std::string& key) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return key;
  const Localizer& fn = world->statics<LocalizerSlot>().fn;
  return fn ? fn(key) : key;
}

void UIToggle::DescribeFields(engine::FieldList<UIToggle>& f) {
  f.Add("keyOn", &UIToggle::keyOn).Add("keyOff", &UIToggle::keyOff).Add("autoSaveLoad", &UIToggle::autoSaveLoad);
}

bool UIToggle::isOn() const { return toggle ? toggle->isOn() : false; }

void UIToggle::SetIsOn(bool on) {
  if (toggle) toggle->SetIsOn(on);
}

void UIToggle::OnChangedAction(const engine::Component* owner, std::function<void(bool)> action) {
  if (toggle) toggle->onValueChanged.AddListener(owner, std::move(action));
}

void UIToggle::UpdateStatus() {
  if (status) status->SetText(Localize(isOn() ? keyOn : keyOff));
}

void UIToggle::Awake() {
  if (!toggle) toggle = gameObject().GetComponent<engine::Toggle>();
  if (!toggle) {
    engine::Log::Warning("[UIToggle] " + name() + ": no toggle control");
    return;
  }
  if (autoSaveLoad) {
    // The control's present state is the default, so a switch that was never saved keeps its
    // preset. A stored value other than 1 reads as off.
    const bool stored = engine::SettingsStore::Shared().GetInt(name(), toggle->isOn() ? 1 : 0) == 1;
    toggle->SetIsOn(stored, false);
    UpdateStatus();
  }
}

void UIToggle::Start() {
  // Listening begins only after Awake has restored the state, so the restore does not come back
  // through Changed and get saved again. A listener_ of 0 means not registered, which also
  // prevents a second registration.
  if (toggle && listener_ == 0) listener_ = toggle->onValueChanged.AddListener(this, [this](bool on) { Changed(on); });
}

void UIToggle::OnDestroy() {
  if (toggle && listener_ != 0) toggle->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void UIToggle::Changed(bool on) {
  if (autoSaveLoad) {
    UpdateStatus();
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetInt(name(), on ? 1 : 0);
    store.Save();
  }
  engine::Log::Info(name() + " " + (on ? "True" : "False"));
}
