#pragma once
// The debug switch: a setting named after the hidden debug panel, kept in the settings store like the other
// switches (cleared by a data reset). With it on, the gameplay controller's developer shortcuts act while a stage is
// live (Space wins the stage, V starts a vote); a release player never has it on, so Space is no free win.
#include "engine/scene/World.h"

class DebugSwitch {
 public:
  static constexpr const char* kPanelName = "UIDebug";  // the panel's object name, and so the setting's key

  static bool IsOn();
  static void Set(bool on);
  // Hands the switch to the gameplay controller of the world's main scene.
  static void Apply(engine::World& world);
};
