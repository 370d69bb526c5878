#pragma once
// Text names of enumeration values, for log lines and for texts shown to the player. An enumeration opts in by
// declaring, next to itself (found by argument-dependent lookup, so a friend inside a class works for nested enums):
//   constexpr std::array<engine::EnumName<Orientation>, 3> EnumNames(Orientation) {
//     return {{{Orientation::Landscape, "Landscape"}, {Orientation::Portrait, "Portrait"}, ...}};
//   }
// Values without a name print as their number, as the game's tooling expects.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
  EnumNames(e);
};

template <class E>
std::string EnumToString(E value) {
  if constexpr (HasEnumNames<E>) {
    for (const auto& entry : EnumNames(value))
      if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// Exact, case-sensitive name lookup; false (and `out` untouched) when no value has that name.
template <class E>
bool TryParseEnum(std::string_view name, E& out) {
  static_assert(HasEnumNames<E>, "declare EnumNames(E) next to the enumeration");
  for (const auto& entry : EnumNames(E{}))
    if (entry.name == name) {
      out = entry.value;
      return true;
    }
  return false;
}

}  // namespace engine
