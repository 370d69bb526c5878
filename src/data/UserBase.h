#pragma once
// The account part of the player record: identity texts nothing reads yet. Saved as the last members of UserData.
#include <optional>
#include <string>

struct UserBase {
  std::optional<std::string> id;
  std::optional<std::string> email;
  std::optional<std::string> name;

  bool operator==(const UserBase&) const = default;
};
