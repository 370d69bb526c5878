#pragma once
// An on/off switch (music, sound, vibration settings): a press flips it and tells its listeners the new state. Its
// `graphic` object (the check mark) is shown exactly while it is on.
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Handle<GameObject> graphic;

  bool isOn() const { return isOn_; }
  // Sets the state; listeners hear of a change unless `notify` is false (restoring saved settings).
  void SetIsOn(bool on, bool notify = true);
  // A press as a finger makes it: flips the state, unless the toggle is not interactable (false).
  bool Press();
  void OnPointerClick(const PointerEventData& data) override;

  void OnEnable() override;
  void Start() override { ShowGraphic(); }  // the mark is usually assigned after the toggle is added
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Toggle>(*this); }
  static void DescribeFields(FieldList<Toggle>& f);

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
