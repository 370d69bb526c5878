#pragma once
// A settings switch that remembers itself (music, sound, vibration): it keeps its toggle control's state in the
// key-value settings store under the switch's scene-object name (1 on, 0 off), restores it when created and writes
// every change through at once. Its `status` label shows the localised text of keyOn or keyOff.
// Main thread; lives on the toggle's own object.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"

class UIToggle : public engine::ComponentT<UIToggle> {
 public:
  engine::Handle<engine::Toggle> toggle;  // the control; the one on this object when not set
  engine::Handle<engine::Text> status;    // optional label showing keyOn / keyOff
  std::string keyOn = "On";
  std::string keyOff = "Off";
  bool autoSaveLoad = true;

  // How a key becomes the label's text in the current world. The localisation service installs its lookup here;
  // until then the key itself is shown.
  using Localizer = std::function<std::string(const std::string& key)>;
  static void SetLocalizer(Localizer localizer);
  static std::string Localize(const std::string& key);

  bool isOn() const;
  // Sets the control (its listeners and the store hear of a change).
  void SetIsOn(bool on);
  // Adds a listener of `owner` to the control's changes; nothing without a control.
  void OnChangedAction(const engine::Component* owner, std::function<void(bool)> action);
  // Shows the label for the current state.
  void UpdateStatus();
  void Reset() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<UIToggle>& f);

 private:
  void Changed(bool on);
  engine::UIEvent<bool>::ListenerId listener_ = 0;
};
