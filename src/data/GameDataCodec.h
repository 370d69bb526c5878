#pragma once
// The save file's bytes for the saved game: GameData and everything under it as an object graph of the object-graph
// format (class records with class and member names and types, own members before base members, lists in the
// standard generic list form with _items, _size and _version). Decoding accepts the other layouts writers of that
// format produce and only the game's record types; any fault gives one message. Pure: no files, no logging.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SaveCodec.h"

class GameDataCodec {
 public:
  // The library (assembly) name the game's classes are written under.
  static const char* const kLibrary;
  // "System.Collections.Generic.List`1[[<element>, <library>]]"
  static std::string ListClassName(const std::string& element);
  // The class names a save file may hold: the game's records, UnlockType and the two list kinds.
  static bool IsAllowedClass(const std::string& className);

  static std::vector<std::uint8_t> Encode(const GameData& data);
  static DecodeResult<GameData> Decode(const std::uint8_t* data, std::size_t size);

  // Size limit of a save file this build reads (far above any real save).
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
};

template <>
struct SaveCodec<GameData> {
  static std::vector<std::uint8_t> Encode(const GameData& data) { return GameDataCodec::Encode(data); }
  static DecodeResult<GameData> Decode(const std::uint8_t* data, std::size_t size) {
    return GameDataCodec::Decode(data, size);
  }
  static constexpr std::size_t kMaxFileBytes = GameDataCodec::kMaxFileBytes;
};
