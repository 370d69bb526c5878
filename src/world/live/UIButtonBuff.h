#pragma once
// The buff display on an item button: while the item's buff runs the button cannot be pressed and its process image
// empties from full as the time runs out; when the buff starts or ends, and back at the menu, the button is free again
// with an empty image. The stage screen builds the buttons and puts one of these on each item button.
#include "core/EventID.h"
#include "core/EventParam.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UIButtonBuff : public engine::ComponentT<UIButtonBuff> {
 public:
  EventID activeByEventId = EventID::None;  // the item click whose buff this shows
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> imgProcess;  // fill = the share of the buff's time left
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Image> imgAdsIcon;  // the advert marker

  // Shows `sprite` as the icon; an empty sprite changes nothing.
  void ChangeSprite(const engine::Sprite& sprite);

  void Awake() override;
  void OnEnable() override;

  static void DescribeFields(engine::FieldList<UIButtonBuff>& f);

 private:
  bool Mine(const EventParam& param) const;
  void Free();
  void OnBuffStartOrEnd(const EventParam& param);
  void OnBuffUpdate(const EventParam& param);
};
