// Writes the seed corpus of the save reader's fuzz target into a folder: saves made by the game's writer (empty,
// typical, with absent parts) and the other layouts of the format the reader accepts, built record by record.
// Usage: crewfall_fuzz_make_seeds OUTPUT_FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "data/GameDataCodec.h"
#include "data/nrbf/NrbfByteWriter.h"
#include "engine/storage/FileIO.h"

namespace {

// Writes through user, stages, skins and weapons without creating them, so it relies on a default
// GameData having all four present.
GameData Typical() {
  GameData g;
  g.user->coin = 1250;
  g.user->session = 4;
  // 8589934592, too large for 32 bits, so a reader or writer that narrows the value would lose it.
  g.user->totalPlay = 1LL << 33;
  // Four bytes for three characters, as the last one takes two in UTF-8.
  g.user->name = "Zo\xC3\xAB";
  g.user->winStreak = -2;
  // The last round gives Stage_02, "Stage 3", 2 stars and a time of 25.
  for (int i = 0; i < 3; ++i) {
    StageData s;
    s.id = "Stage_0" + std::to_string(i);
    s.name = "Stage " + std::to_string(i + 1);
    s.isUnlocked = true;
    s.star = i;
    s.time = 12.5f * static_cast<float>(i);
    g.stages->push_back(s);
  }
  SaveData skin;
  skin.id = "Normal";
  skin.isUnlocked = skin.isSelected = true;
  g.skins->push_back(skin);
  g.weapons->push_back(skin);
  return g;
}

// Library, untyped class record, typed primitives, class by id, references, a primitive array, an object array.
std::vector<std::uint8_t> OtherLayouts() {
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  // Ids tie the records together: 1 is the root, 2 the library, and 3, 4 and 5 are the root's
  // members, referenced before their records appear. Values follow a class record in the order of
  // its member names.
  nrbf::ByteWriter w;
  w.Header(1);
  w.Library(2, "Other, Version=1.0.0.0");
  const std::string list = "System.Collections.Generic.List`1[[SaveData, Other]]";
  w.ClassWithMembersAndTypes(1, "GameData", {"user", "skins", "extra"},
                             {{BinaryType::Class, PrimitiveType::Int32, "UserData", 2},
                              {BinaryType::SystemClass, PrimitiveType::Int32, list, 0},
                              {BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0}},
                             2);
  w.Reference(3);
  w.Reference(4);
  w.Reference(5);
  // This record names its members but not their types, so each value has to bring its own: a typed
  // primitive, then a string record.
  w.ClassWithMembers(3, "UserData", {"coin", "UserBase+name"}, 2);
  w.PrimitiveTypedInt32(7);
  w.ObjectString(6, "Ana");
  w.SystemClassWithMembersAndTypes(4, list, {"_items", "_size", "_version"},
                                   {{BinaryType::ObjectArray, PrimitiveType::Int32, "", 0},
                                    {BinaryType::Primitive, PrimitiveType::Int32, "", 0},
                                    {BinaryType::Primitive, PrimitiveType::Int32, "", 0}});
  // _items points ahead to array 7; _size and _version are both 2.
  w.Reference(7);
  w.I32(2);
  w.I32(2);
  w.ArraySinglePrimitive(5, 2, PrimitiveType::Int32);
  w.I32(1);
  w.I32(2);
  // Four slots: objects 8 and 10, then two nulls from NullMultiple(2), so the array is longer than
  // the list's _size of 2.
  w.ArraySingleObject(7, 4);
  w.ClassWithMembersAndTypes(8, "SaveData", {"id", "isUnlocked", "unlockType"},
                             {{BinaryType::String, PrimitiveType::Int32, "", 0},
                              {BinaryType::Primitive, PrimitiveType::Boolean, "", 0},
                              {BinaryType::Class, PrimitiveType::Int32, "UnlockType", 2}},
                             2);
  // Reuses string 6, first written as the user's name.
  w.Reference(6);
  w.Bool(true);
  w.ClassWithMembersAndTypes(9, "UnlockType", {"value__"}, {{BinaryType::Primitive, PrimitiveType::Int32, "", 0}}, 2);
  w.I32(1);
  // Object 10 takes its member names and types from object 8, so just the values follow; object 12
  // borrows from 9 in the same way.
  w.ClassWithId(10, 8);
  w.ObjectString(11, "Chef");
  w.Bool(false);
  w.ClassWithId(12, 9);
  w.I32(4);
  w.NullMultiple(2);
  w.MessageEnd();
  return w.take();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // This one keeps the default parts, while absent drops user and stages altogether.
  GameData empty;
  GameData absent;
  absent.user = nullptr;
  absent.stages = std::nullopt;
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds = {
      {"empty.gd", GameDataCodec::Encode(empty)},
      {"typical.gd", GameDataCodec::Encode(Typical())},
      {"absent.gd", GameDataCodec::Encode(absent)},
      {"other-layouts.gd", OtherLayouts()},
  };
  // Stops at the first failed write with exit code 1; seeds already written stay in the folder.
  for (const auto& [name, bytes] : seeds) {
    std::string error;
    if (!engine::FileIO::WriteAll(engine::FileIO::Join(folder, name), bytes, &error)) {
      std::fprintf(stderr, "cannot write %s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
