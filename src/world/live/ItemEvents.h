#pragma once
// The item clicks of the stage screen, by the names content files use for them ("OnUIHideClick"). Each item is known
// by its click's id: the buffs, their buttons and the stage controller all key on it.
#include <array>
#include <string>
#include <string_view>

#include "core/EventID.h"

struct ItemEvents {
  static constexpr std::array<EventID, 7> kAll{
      EventID::OnUICleanClick, EventID::OnUIVentClick,    EventID::OnUILightOffClick, EventID::OnUIMapClick,
      EventID::OnUIHideClick,  EventID::OnUIAddTimeClick, EventID::OnUIMoneyX3Click};

  // False, with `out` untouched, when the name is not one of the item clicks.
  static bool TryParse(std::string_view name, EventID& out) {
    for (EventID id : kAll)
      if (name == EventIDName(id)) {
        out = id;
        return true;
      }
    return false;
  }
  // The field-reading form: "" or what is wrong.
  static std::string Read(const std::string& text, EventID& out) {
    return TryParse(text, out) ? "" : "expected an item click such as \"OnUIHideClick\", got \"" + text + "\"";
  }
};
