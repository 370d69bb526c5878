#pragma once
#include <array>

#include "engine/util/EnumNames.h"

// The kinds of small toast; each has its own icon and (except loading) its own sound.
enum class ToastType { Loading = 0, Notification = 1, Error = 2, Unlock = 3 };

constexpr std::array<engine::EnumName<ToastType>, 4> EnumNames(ToastType) {
  return {{{ToastType::Loading, "Loading"},
           {ToastType::Notification, "Notification"},
           {ToastType::Error, "Error"},
           {ToastType::Unlock, "Unlock"}}};
}
