/*
 * Checks that a saved game survives encoding and decoding, that the bytes follow the .NET binary
 * record format, and that damaged or oversized input ends in an error instead of a crash. Valid
 * saves come from RichGame and pass through GameDataCodec::Encode, while foreign and broken
 * streams are put together record by record with nrbf::ByteWriter. Both kinds go through Decode,
 * and ExpectRefused states what a refusal looks like. In the handmade streams the order of writes
 * matters: the values after a class record must follow its member names one for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "data/DateText.h"
#include "data/GameDataCodec.h"
#include "data/GameDataJson.h"
#include "data/nrbf/NrbfByteWriter.h"
#include "data/nrbf/NrbfReader.h"
#include "engine/util/Random.h"

namespace {

// A saved game that touches every kind of member: absent and empty texts, non-ASCII names, 64-bit counters at
// their limits, negative numbers, repeated texts and all three lists.
GameData RichGame() {
  GameData g;
  // A new GameData already owns a user record, and its lists are present and empty, so they can be
  // filled without creating them first.
  UserData& u = *g.user;
  u.buffHideIndex = 2;
  u._stage = 17;
  u.rewardStep = -4;
  u.rewardCount = 9;
  u._lastTimeUpdate = DateText::Format(DateText::FromCivil(2024, 3, 5, 14, 7, 9));
  u._fistTimeOpen = "3/5/2024 2:07:09 PM";
  u.coin = -30;
  u.totalCoinEarn = std::numeric_limits<int>::max();
  u.totalCoinSpend = std::numeric_limits<int>::min();
  u.diamond = 5;
  u.star = 41;
  u.totalStageUnlocked = 12;
  u.versionInstall = 100000;
  u.versionCurrent = 100042;
  u.session = 77;
  // 2^40 + 7 needs more than 32 bits, so a codec that narrowed this counter would bring back 7.
  u.totalPlay = (std::int64_t{1} << 40) + 7;
  u.totalWin = 33;
  u.winStreak = -1;
  u.loseStreak = 3;
  u.totalTimePlay = 9'000'000'000LL;
  u.totalAdInterstitial = std::numeric_limits<std::int64_t>::max();
  u.totalAdRewarded = std::numeric_limits<std::int64_t>::min();
  u.totalAdBanner = -2;
  u.abTesting = "B";
  u.source = "";  // empty, which is not the same as absent
  u.id = std::nullopt;
  u.email = std::nullopt;
  u.name = "Zo\xC3\xAB \xF0\x9F\x9A\x80 \xE6\xB8\xAC\xE8\xA9\xA6";
  for (int i = 0; i < 3; ++i) {
    StageData s;
    s.id = "Stage_0" + std::to_string(i);
    // The middle stage has the same text as id and name, which gives the layout test a repeated
    // text that must be written only once.
    s.name = i == 1 ? s.id : std::optional<std::string>("Stage " + std::to_string(i + 1));
    s.description = i == 2 ? std::optional<std::string>("Caf\xC3\xA9") : std::nullopt;
    s.index = i;
    s.unlockType = i == 0 ? UnlockType::Gold : UnlockType::Star;
    // The prices come out as 0, 2 and -1, so zero, positive and negative values are all covered.
    s.unlockPrice = i == 2 ? -1 : 2 * i;
    s.isUnlocked = i != 2;
    s.isSelected = i == 1;
    s.count = 100 + i;
    s.countHit = -i;
    s.unlockPay = i == 2 ? 1 : 0;
    s.totalPlay = 10 * i;
    s.star = 3 - i;
    s.process = 50;
    s.score = 123456;
    s.combo = -7;
    s.time = i == 0 ? 12.5f : -0.125f;
    s.totalTimePlay = std::numeric_limits<std::int64_t>::max() - i;
    s.totalRestart = 1;
    s.totalReborn = 2;
    s.totalPass = 3;
    s.totalFail = 4;
    s.totalComplete = 5;
    s.unlockBy = i == 0 ? UnlockType::Ads : UnlockType::All;
    g.stages->push_back(s);
  }
  SaveData skin;
  skin.id = "Normal";
  skin.isUnlocked = true;
  skin.isSelected = true;
  skin.count = 4;
  g.skins->push_back(skin);
  // The list took a copy, so the same object is reused: this second skin keeps isUnlocked and
  // count 4 from the first and differs only in the members set here.
  skin.id = "\xE5\xBF\x8D\xE8\x80\x85";  // a non-ASCII id
  skin.isSelected = false;
  skin.unlockPay = 2;
  g.skins->push_back(skin);
  return g;  // weapons: an empty list
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

size_t Occurrences(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count too. The layout
  // test relies on a result of 1 meaning that the text is nowhere else in the file.
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

DecodeResult<GameData> Decode(const std::vector<std::uint8_t>& bytes) {
  return GameDataCodec::Decode(bytes.data(), bytes.size());
}

TEST(GameDataCodecTest, RoundTripKeepsEveryMember) {
  const GameData original = RichGame();
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(original);
  DecodeResult<GameData> back = Decode(bytes);
  ASSERT_TRUE(back.ok()) << back.error;
  ASSERT_TRUE(back.value);
  EXPECT_TRUE(back.value->SameAs(original)) << GameDataJson::ToJson(*back.value).dump(1) << "\nwas\n"
                                            << GameDataJson::ToJson(original).dump(1);
  EXPECT_EQ(back.value->user->source, std::optional<std::string>(""));
  EXPECT_FALSE(back.value->user->email.has_value());
  // Equal bytes are a stronger check than equal members: object ids, the sharing of texts and the
  // record order must also depend on nothing but the content.
  EXPECT_EQ(GameDataCodec::Encode(*back.value), bytes) << "writing what was read gives the same bytes";
}

TEST(GameDataCodecTest, AbsentUserAndListsStayAbsent) {
  GameData g;
  // Null and an empty list are different states in the file. The user and two lists are absent
  // here while weapons is present but empty, and none of them may turn into the other on the way
  // back.
  g.user = nullptr;
  g.stages = std::nullopt;
  g.skins = std::nullopt;
  g.weapons = std::vector<SaveData>{};
  DecodeResult<GameData> back = Decode(GameDataCodec::Encode(g));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.value->user, nullptr);
  EXPECT_FALSE(back.value->stages.has_value());
  EXPECT_FALSE(back.value->skins.has_value());
  ASSERT_TRUE(back.value->weapons.has_value());
  EXPECT_TRUE(back.value->weapons->empty());
}

TEST(GameDataCodecTest, WritesTheStandardRecordLayout) {
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(RichGame());
  // Stream header: record 0, root id 1, header id -1, version 1.0; the last record closes the stream.
  const std::uint8_t header[] = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  // The header is one record type byte and four little-endian 32-bit numbers, 1 + 4 * 4 = 17
  // bytes. The size is asserted first because memcmp reads that many.
  ASSERT_GT(bytes.size(), sizeof header);
  EXPECT_EQ(std::memcmp(bytes.data(), header, sizeof header), 0);
  EXPECT_EQ(bytes.back(), static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd));

  const std::string text = Text(bytes);
  // Class descriptions once, later instances by id; equal texts once.
  EXPECT_EQ(Occurrences(text, "totalComplete"), 1u);
  // "value__" is the single member of an enum record. Three stages hold two enum values each, yet
  // the description that names the member may appear only once.
  EXPECT_EQ(Occurrences(text, "value__"), 1u);
  EXPECT_EQ(Occurrences(text, "Stage_01"), 1u) << "a stage whose name equals its id writes the text once";

  // Reading with nrbf::Reader alone gives the raw records, before the codec maps them to game
  // types, so names, order and libraries can be checked as written. IsAllowedClass is the filter
  // for class names.
  nrbf::Document doc;
  ASSERT_TRUE(nrbf::Reader::Read(bytes.data(), bytes.size(), GameDataCodec::IsAllowedClass, doc).ok);
  const nrbf::Object* root = doc.Find(doc.rootId);
  ASSERT_TRUE(root && root->meta);
  EXPECT_EQ(root->meta->name, "GameData");
  EXPECT_EQ(root->meta->memberNames, (std::vector<std::string>{"user", "stages", "skins", "weapons"}));
  EXPECT_EQ(doc.libraries.size(), 1u) << "the library is named once";
  EXPECT_EQ(doc.libraries.at(root->meta->libraryId), GameDataCodec::kLibrary);

  // The members vector runs parallel to memberNames, so index 0 is "user" here and index 1 below
  // is "stages". An object member holds only the id of its record, which Find looks up.
  const nrbf::Object* user = doc.Find(root->members[0].reference);
  ASSERT_TRUE(user && user->meta);
  EXPECT_EQ(user->meta->name, "UserData");
  // Own members first, then those of the bases.
  EXPECT_EQ(user->meta->memberNames.front(), "buffHideIndex");
  EXPECT_EQ(user->meta->memberNames[16], "versionInstall");
  EXPECT_EQ(user->meta->memberNames.back(), "name");
  EXPECT_EQ(user->meta->memberTypes[19].primitive, nrbf::PrimitiveType::Int64);  // totalPlay

  const nrbf::Object* stages = doc.Find(root->members[1].reference);
  ASSERT_TRUE(stages && stages->meta);
  EXPECT_TRUE(stages->meta->system);
  EXPECT_EQ(stages->meta->name, GameDataCodec::ListClassName("StageData"));
  EXPECT_EQ(stages->meta->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
  // Index 1 is "_size", the number of used items. The length of the "_items" array is its
  // capacity, and the writer makes both 3.
  EXPECT_EQ(stages->members[1].primitive.AsSigned(), 3);
  const nrbf::Object* items = doc.Find(stages->members[0].reference);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->length, 3);
  const nrbf::Object* first = doc.Find(items->elements[0].second.reference);
  ASSERT_TRUE(first && first->meta);
  EXPECT_EQ(first->meta->memberNames.front(), "totalPlay");
  EXPECT_EQ(first->meta->memberNames.back(), "id");
}

// ---- the forms other writers of the format produce, built from the documented record layout ----

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

MemberType Prim(PrimitiveType t) { return {BinaryType::Primitive, t, "", 0}; }
// The primitive kind has a meaning only for Primitive and PrimitiveArray, so Int32 is mere filler
// in this helper and the next two.
MemberType Str() { return {BinaryType::String, PrimitiveType::Int32, "", 0}; }
MemberType Cls(std::string name, std::int32_t lib) {
  return {BinaryType::Class, PrimitiveType::Int32, std::move(name), lib};
}
// System classes belong to no named library, so the library id stays 0.
MemberType Sys(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), 0}; }

const char* const kOther = "Other.Game, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";

// Builds one valid save with record forms that differ from those the layout test finds in Encode's
// output: class names with a "Game." prefix, values without declared types, base members with a
// class prefix, spare list capacity and a member the game does not know. Ids tie the records
// together, and a reference may come before the record it names, so the root can be written first.
// Changing an id here means changing each reference to it.
std::vector<std::uint8_t> OtherWritersFile() {
  nrbf::ByteWriter w;
  w.Header(1);
  w.Library(2, kOther);
  // A generic list's class name contains its element type and that type's library in double
  // brackets, so the reader has to find the element name inside this longer text.
  const std::string stageList = std::string("System.Collections.Generic.List`1[[Game.StageData, ") + kOther + "]]";
  const std::string saveList = std::string("System.Collections.Generic.List`1[[Game.SaveData, ") + kOther + "]]";
  // "extraNumbers" is no member of the game's data. Its array must still be read in full so that
  // the records after it stay aligned, and then be left out.
  w.ClassWithMembersAndTypes(1, "Game.GameData", {"user", "stages", "skins", "weapons", "extraNumbers"},
                             {Cls("Game.UserData", 2),
                              Sys(stageList),
                              Sys(saveList),
                              Sys(saveList),
                              {BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0}},
                             2);
  // These five records are the root's values in member order: user is object 3, stages 4, skins
  // null, weapons 5 and extraNumbers 6.
  w.Reference(3);
  w.Reference(4);
  w.Null();
  w.Reference(5);
  w.Reference(6);
  // A class record without member types: values come as typed primitives; base members carry their class name.
  w.ClassWithMembers(3, "Game.UserData",
                     {"coin", "UserBase+name", "session", "UserAnalysic+totalPlay", "_lastTimeUpdate"}, 2);
  w.PrimitiveTypedInt32(42);
  // Id 10 matters beyond this record, because the weapon at the end takes its id text from here.
  w.ObjectString(10, "Ana");
  w.PrimitiveTypedInt32(7);
  // The 64-bit value is spelled out by hand: the record type, the primitive kind, then eight
  // bytes. The kind has to be in the stream because this class record declared no member types.
  w.Record(nrbf::RecordType::MemberPrimitiveTyped);
  w.U8(static_cast<std::uint8_t>(PrimitiveType::Int64));
  w.I64(std::int64_t{1} << 50);
  w.ObjectString(18, "3/5/2024 2:07:09 PM");
  // The stage list: capacity 4, two items.
  w.SystemClassWithMembersAndTypes(
      4, stageList, {"_items", "_size", "_version"},
      {Cls("Game.StageData[]", 2), Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
  // The list's own three values: the items are object 7, the size is 2 and the version is 9. Only
  // the first two of the four array slots count as items.
  w.Reference(7);
  w.I32(2);
  w.I32(9);
  w.SystemClassWithMembersAndTypes(
      5, saveList, {"_items", "_size", "_version"},
      {{BinaryType::ObjectArray, PrimitiveType::Int32, "", 0}, Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
  w.Reference(8);
  w.I32(1);
  w.I32(1);
  w.ArraySinglePrimitive(6, 3, PrimitiveType::Int32);
  w.I32(1);
  w.I32(2);
  w.I32(3);
  // Stage items written in place inside the array; the second refers to the first one's class by id.
  w.BinaryArrayOfClass(7, 4, "Game.StageData", 2);
  // A name such as "SaveData+id" marks a member inherited from a base class, so the part up to the
  // plus sign has to be dropped before it can match "id".
  const std::vector<std::string> stageMembers = {"star",        "time",          "unlockBy",
                                                 "SaveData+id", "ItemData+name", "SaveData+isUnlocked"};
  w.ClassWithMembersAndTypes(11, "Game.StageData", stageMembers,
                             {Prim(PrimitiveType::Int32), Prim(PrimitiveType::Single), Cls("Game.UnlockType", 2), Str(),
                              Str(), Prim(PrimitiveType::Boolean)},
                             2);
  w.I32(3);
  w.F32(1.5f);
  // An enum is stored as a small class record with one 32-bit member. This first one carries the
  // description under id 13; the value 1 below is read as UnlockType::Gold.
  w.ClassWithMembersAndTypes(13, "Game.UnlockType", {"value__"}, {Prim(PrimitiveType::Int32)}, 2);
  w.I32(1);
  w.ObjectString(14, "Stage_A");
  w.Reference(14);  // the same text again
  w.Bool(true);
  // Object 12 takes its member names and types from object 11, so only its values follow, in the
  // same order as above.
  w.ClassWithId(12, 11);
  w.I32(1);
  w.F32(0.25f);
  // The same shortcut for the enum: the layout comes from object 13, and the value 4 is read as
  // UnlockType::Star.
  w.ClassWithId(15, 13);
  w.I32(4);
  w.ObjectString(16, "Stage_B");
  w.Null();
  w.Bool(false);
  // One record fills the two remaining slots: 2 stages + 2 nulls = the 4 declared for array 7.
  w.NullMultiple(2);
  // The weapon list's items as an array of objects, with spare capacity.
  w.ArraySingleObject(8, 3);
  // Again the slots must add up: one reference and two nulls make the 3 declared for array 8.
  w.Reference(17);
  w.NullMultiple(2);
  w.ClassWithMembersAndTypes(
      17, "Game.SaveData", {"isUnlocked", "count", "id", "unlockPay"},
      {Prim(PrimitiveType::Boolean), Prim(PrimitiveType::Int32), Str(), Prim(PrimitiveType::Int32)}, 2);
  w.Bool(true);
  w.I32(9);
  w.Reference(10);  // a text first written inside another object
  w.I32(0);
  w.MessageEnd();
  return w.take();
}

TEST(GameDataCodecTest, ReadsTheFormsOtherWritersProduce) {
  DecodeResult<GameData> r = Decode(OtherWritersFile());
  ASSERT_TRUE(r.ok()) << r.error;
  const GameData& g = *r.value;
  EXPECT_EQ(g.user->coin, 42);
  EXPECT_EQ(g.user->name, std::optional<std::string>("Ana"));
  EXPECT_EQ(g.user->session, 7);
  EXPECT_EQ(g.user->totalPlay, std::int64_t{1} << 50);
  // The text has the month first and a 12-hour clock, so "3/5/2024 2:07:09 PM" is 5 March at
  // 14:07:09.
  EXPECT_EQ(g.user->lastTimeUpdate(), DateText::FromCivil(2024, 3, 5, 14, 7, 9));
  ASSERT_TRUE(g.stages.has_value());
  ASSERT_EQ(g.stages->size(), 2u);
  EXPECT_EQ((*g.stages)[0].star, 3);
  EXPECT_EQ((*g.stages)[0].time, 1.5f);
  EXPECT_EQ((*g.stages)[0].unlockBy, UnlockType::Gold);
  EXPECT_EQ((*g.stages)[0].id, std::optional<std::string>("Stage_A"));
  EXPECT_EQ((*g.stages)[0].name, std::optional<std::string>("Stage_A"));
  EXPECT_TRUE((*g.stages)[0].isUnlocked);
  EXPECT_EQ((*g.stages)[1].unlockBy, UnlockType::Star);
  EXPECT_EQ((*g.stages)[1].id, std::optional<std::string>("Stage_B"));
  EXPECT_FALSE((*g.stages)[1].name.has_value());
  // The null written for skins must come back as an absent list, not as an empty one.
  EXPECT_FALSE(g.skins.has_value());
  ASSERT_TRUE(g.weapons.has_value());
  ASSERT_EQ(g.weapons->size(), 1u);
  EXPECT_EQ((*g.weapons)[0].count, 9);
  EXPECT_EQ((*g.weapons)[0].id, std::optional<std::string>("Ana"));
}

// ---- hostile files ----

void ExpectRefused(const std::vector<std::uint8_t>& bytes, const std::string& part) {
  // A refusal must leave no partly filled value behind. The message is matched by a fragment only,
  // which also proves that the input failed for the intended reason and not for an earlier one.
  DecodeResult<GameData> r = Decode(bytes);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.value, nullptr);
  EXPECT_NE(r.error.find(part), std::string::npos) << "error was: " << r.error;
}

TEST(GameDataCodecTest, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(RichGame());
  // Runs from an empty input up to a file that lacks only its last byte. Even that one is refused,
  // because the closing record is required although all the data before it is complete.
  for (size_t length = 0; length < bytes.size(); ++length) {
    DecodeResult<GameData> r = GameDataCodec::Decode(bytes.data(), length);
    ASSERT_FALSE(r.ok()) << "a file cut to " << length << " bytes was accepted";
    ASSERT_FALSE(r.error.empty());
  }
  // Ten bytes end inside the 17-byte stream header.
  ExpectRefused(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), "ends early");
}

TEST(GameDataCodecTest, HugeLengthsAreRefusedWithoutAllocating) {
  {  // a string claiming two gigabytes
    nrbf::ByteWriter w;
    w.Header(1);
    w.Record(nrbf::RecordType::BinaryObjectString);
    w.I32(1);
    // Lengths are stored in groups of seven bits, lowest first, and a set top bit means that more
    // follow. Four groups of ones give 28 bits and the final 7 adds three more: 2^31 - 1 =
    // 2147483647.
    for (std::uint8_t b : {0xff, 0xff, 0xff, 0xff, 0x07}) w.U8(b);
    w.Text("tiny");
    ExpectRefused(w.take(), "longer than");
  }
  {  // a length prefix that never ends
    nrbf::ByteWriter w;
    w.Header(1);
    w.Record(nrbf::RecordType::BinaryObjectString);
    w.I32(1);
    // Each 0xff announces another byte. A 32-bit length needs at most five, so the reader has to
    // give up there instead of following the chain.
    for (int i = 0; i < 8; ++i) w.U8(0xff);
    ExpectRefused(w.take(), "malformed");
  }
  {  // a billion members
    nrbf::ByteWriter w;
    w.Header(1);
    w.Library(2, "x");
    w.Record(nrbf::RecordType::ClassWithMembersAndTypes);
    w.I32(1);
    w.Text("GameData");
    // 2^30 is 1073741824 members, with no names after it. The count has to be judged against the
    // input before room is made for that many.
    w.I32(1 << 30);
    ExpectRefused(w.take(), "member count");
  }
  {  // an array of two billion primitives
    nrbf::ByteWriter w;
    w.Header(1);
    // 2147483647 numbers of 8 bytes would take about 17 GB, a product that overflows 32 bits,
    // while just 8 bytes follow.
    w.ArraySinglePrimitive(1, std::numeric_limits<std::int32_t>::max(), PrimitiveType::Int64);
    w.I64(1);
    ExpectRefused(w.take(), "bytes left");
  }
  {  // a list claiming more items than its array holds
    nrbf::ByteWriter w;
    w.Header(1);
    w.Library(2, kOther);
    const std::string list = std::string("System.Collections.Generic.List`1[[StageData, x]]");
    w.ClassWithMembersAndTypes(1, "GameData", {"stages"}, {Sys(list)}, 2);
    w.Reference(3);
    w.SystemClassWithMembersAndTypes(3, list, {"_items", "_size"}, {Cls("StageData[]", 2), Prim(PrimitiveType::Int32)});
    w.Reference(4);
    // The size says 1073741825, but array 4 below has one slot. The size is therefore no basis for
    // reserving memory or for indexing the items.
    w.I32(0x40000001);
    w.BinaryArrayOfClass(4, 1, "StageData", 2);
    w.Null();
    w.MessageEnd();
    ExpectRefused(w.take(), "more than the 1 items");
  }
}

TEST(GameDataCodecTest, ALongRunOfNullsCostsNothing) {
  // Spare capacity of two billion nulls in ten bytes: read without allocating for them.
  nrbf::ByteWriter w;
  w.Header(1);
  w.Library(2, kOther);
  const std::string saveList = std::string("System.Collections.Generic.List`1[[SaveData, ") + kOther + "]]";
  w.ClassWithMembersAndTypes(1, "GameData", {"skins"}, {Sys(saveList)}, 2);
  w.Reference(3);
  w.SystemClassWithMembersAndTypes(3, saveList, {"_items", "_size", "_version"},
                                   {Cls("SaveData[]", 2), Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
  w.Reference(4);
  w.I32(std::numeric_limits<std::int32_t>::max());
  w.I32(0);
  w.BinaryArrayOfClass(4, std::numeric_limits<std::int32_t>::max(), "SaveData", 2);
  // A single record covers all 2147483647 slots. The list's size claims the same number, yet null
  // items produce no records, so the result is an empty list.
  w.NullMultiple(std::numeric_limits<std::int32_t>::max());
  w.MessageEnd();
  DecodeResult<GameData> r = Decode(w.take());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value->skins->empty());
}

TEST(GameDataCodecTest, RepeatedReferencesCannotMultiplyTheFile) {
  const std::string saveList = std::string("System.Collections.Generic.List`1[[SaveData, ") + kOther + "]]";
  // Writes everything up to the array header and stops there. The caller must go on with exactly
  // the announced number of items, starting with the first.
  auto start = [&](nrbf::ByteWriter& w, std::int32_t items) {
    w.Header(1);
    w.Library(2, kOther);
    w.ClassWithMembersAndTypes(1, "GameData", {"skins"}, {Sys(saveList)}, 2);
    w.Reference(3);
    w.SystemClassWithMembersAndTypes(3, saveList, {"_items", "_size", "_version"},
                                     {Cls("SaveData[]", 2), Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
    w.Reference(4);
    w.I32(items);
    w.I32(0);
    w.BinaryArrayOfClass(4, items, "SaveData", 2);
  };
  {  // one record, referenced ten thousand times
    nrbf::ByteWriter w;
    start(w, 10000);
    // A reference takes 5 bytes, so about 50 KB of them would unfold into 10,000 copies of a
    // record with a 1,000-character id, some 10 million characters.
    for (int i = 0; i < 10000; ++i) w.Reference(5);
    w.ClassWithMembersAndTypes(5, "SaveData", {"id"}, {Str()}, 2);
    w.ObjectString(6, std::string(1000, 'x'));
    w.MessageEnd();
    ExpectRefused(w.take(), "refers to its records more often");
  }
  {  // two thousand records sharing one long text
    nrbf::ByteWriter w;
    start(w, 2000);
    w.ClassWithMembersAndTypes(10, "SaveData", {"id"}, {Str()}, 2);
    w.ObjectString(9, std::string(60000, 'y'));
    // Starts at 1 because the first record was written in full above. Its 1,999 followers get ids
    // from 11 on, clear of text 9, and each repeats the 60,000-character text: 120 million
    // characters once copied.
    for (int i = 1; i < 2000; ++i) {
      w.ClassWithId(10 + i, 10);
      w.Reference(9);
    }
    w.MessageEnd();
    ExpectRefused(w.take(), "repeats its texts more often");
  }
}

TEST(GameDataCodecTest, ARootOfAnotherTypeIsRefused) {
  {  // a stage record as root
    nrbf::ByteWriter w;
    w.Header(1);
    w.Library(2, kOther);
    // StageData is a class the codec knows, so the name filter lets it pass; it is refused because
    // the root has to be GameData.
    w.ClassWithMembersAndTypes(1, "StageData", {"star"}, {Prim(PrimitiveType::Int32)}, 2);
    w.I32(3);
    w.MessageEnd();
    ExpectRefused(w.take(), "not a saved game");
  }
  {  // a text as root
    nrbf::ByteWriter w;
    w.Header(1);
    w.ObjectString(1, "hello");
    w.MessageEnd();
    ExpectRefused(w.take(), "holds a text, not a saved game");
  }
  {  // a type that is no part of the game at all is never built
    nrbf::ByteWriter w;
    w.Header(1);
    w.Library(2, "System.Diagnostics");
    // The message quotes the full class name, which shows that the refusal comes from the name and
    // not from the member or its text.
    w.ClassWithMembersAndTypes(1, "System.Diagnostics.Process", {"StartInfo"}, {Str()}, 2);
    w.ObjectString(3, "/bin/sh");
    w.MessageEnd();
    ExpectRefused(w.take(), "'System.Diagnostics.Process', which is not part of a saved game");
  }
  {  // a user record where a list belongs
    nrbf::ByteWriter w;
    w.Header(1);
    w.Library(2, kOther);
    w.ClassWithMembersAndTypes(1, "GameData", {"user", "stages"}, {Cls("UserData", 2), Cls("UserData", 2)}, 2);
    // Both members point to the same record. It is right for "user" and wrong for "stages", and
    // the expected message has to name the second member together with both types.
    w.Reference(3);
    w.Reference(3);
    w.ClassWithMembersAndTypes(3, "UserData", {"coin"}, {Prim(PrimitiveType::Int32)}, 2);
    w.I32(1);
    w.MessageEnd();
    ExpectRefused(w.take(), "GameData.stages: expected a List<StageData> record, found a UserData record");
  }
}

TEST(GameDataCodecTest, StructuralFaultsAreRefused) {
  // One broken stream per entry: build writes it into a fresh writer, error is the fragment the
  // message must contain, and name labels the failure output.
  struct Case {
    const char* name;
    std::function<void(nrbf::ByteWriter&)> build;
    const char* error;
  };
  const Case cases[] = {
      {"no header", [](nrbf::ByteWriter& w) { w.MessageEnd(); }, "stream header"},
      {"wrong version",
       [](nrbf::ByteWriter& w) {
         // The arguments are root id, header id, major and minor version. Only the version differs
         // from the normal header.
         w.Header(1, -1, 2, 0);
         w.MessageEnd();
       },
       "version 2.0"},
      {"missing root",
       [](nrbf::ByteWriter& w) {
         w.Header(5);
         w.ObjectString(1, "x");
         w.MessageEnd();
       },
       "root object 5"},
      {"dangling reference",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         w.ClassWithMembersAndTypes(1, "GameData", {"user"}, {Cls("UserData", 2)}, 2);
         // No record has id 99. A reference may point forward, so this can only be settled once
         // the whole stream has been read.
         w.Reference(99);
         w.MessageEnd();
       },
       "object 99"},
      {"id twice",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.ObjectString(1, "a");
         w.ObjectString(1, "b");
         w.MessageEnd();
       },
       "appears twice"},
      {"class by unknown id",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.ClassWithId(1, 7);
         w.MessageEnd();
       },
       "class 7"},
      {"unnamed library",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.ClassWithMembersAndTypes(1, "GameData", {}, {}, 3);
         w.MessageEnd();
       },
       "library 3"},
      {"nulls outside an array",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         w.ClassWithMembersAndTypes(1, "GameData", {"user"}, {Cls("UserData", 2)}, 2);
         // A run of nulls stands for several array slots. A class member takes exactly one value,
         // so even a run would not fit here.
         w.NullMultiple(3);
         w.MessageEnd();
       },
       "outside an array"},
      {"nulls past the end",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.ArraySingleObject(1, 2);
         w.NullMultiple(3);
         w.MessageEnd();
       },
       "past the end"},
      {"method call",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Record(nrbf::RecordType::MethodCall);
       },
       "method call"},
      {"unknown primitive",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         // The cast produces a kind number that the format leaves unassigned. Without a known kind
         // the reader cannot tell how many bytes a value takes, so it must stop at the
         // description.
         w.ClassWithMembersAndTypes(1, "GameData", {"user"}, {{BinaryType::Primitive, PrimitiveType(4), "", 0}}, 2);
         w.MessageEnd();
       },
       "unknown primitive kind 4"},
      {"a text where a number belongs",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         w.ClassWithMembersAndTypes(1, "GameData", {"user"}, {Cls("UserData", 2)}, 2);
         w.Reference(3);
         w.ClassWithMembersAndTypes(3, "UserData", {"coin"}, {Str()}, 2);
         w.ObjectString(4, "lots");
         w.MessageEnd();
       },
       "UserData.coin: expected a 32-bit whole number"},
      {"a number too large for its member",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         w.ClassWithMembersAndTypes(1, "GameData", {"user"}, {Cls("UserData", 2)}, 2);
         w.Reference(3);
         w.ClassWithMembersAndTypes(3, "UserData", {"coin"}, {Prim(PrimitiveType::Int64)}, 2);
         // The 64-bit type alone is not what fails here; 2^40 is. Cutting it to 32 bits would
         // silently turn the coins into 0.
         w.I64(std::int64_t{1} << 40);
         w.MessageEnd();
       },
       "does not fit a 32-bit whole number"},
      {"a list that contains itself",
       [](nrbf::ByteWriter& w) {
         w.Header(1);
         w.Library(2, kOther);
         const std::string list = std::string("System.Collections.Generic.List`1[[StageData, x]]");
         w.ClassWithMembersAndTypes(1, "GameData", {"stages"}, {Sys(list)}, 2);
         w.Reference(3);
         w.SystemClassWithMembersAndTypes(3, list, {"_items", "_size"}, {Str(), Prim(PrimitiveType::Int32)});
         // Object 3 names itself as its own "_items". The decoder checks that the target is an
         // array before going into it, so the cycle ends in an error instead of endless recursion.
         w.Reference(3);
         w.I32(1);
         w.MessageEnd();
       },
       "expected an array of StageData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nrbf::ByteWriter w;
    c.build(w);
    ExpectRefused(w.take(), c.error);
  }
}

TEST(GameDataCodecTest, DeepNestingIsRefused) {
  nrbf::ByteWriter w;
  w.Header(1);
  w.Library(2, kOther);
  w.ClassWithMembersAndTypes(1, "UserData", {"name"}, {{BinaryType::Object, PrimitiveType::Int32, "", 0}}, 2);
  // Each record's only member is the next record, so 200 of them stay open inside the first. The
  // stream then simply stops, which means the depth limit has to trigger before the end of the
  // input does.
  for (int i = 0; i < 200; ++i) w.ClassWithId(10 + i, 1);
  ExpectRefused(w.take(), "nested too deeply");
}

TEST(GameDataCodecTest, MutatedFilesNeverCrash) {
  // Random byte changes of a real save: each one is read or refused, never crashes (the sanitizer builds and the
  // fuzzer go further).
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(RichGame());
  // The fixed seed makes each run try the same mutations, so a failing round can be repeated.
  engine::Random random(7);
  int refused = 0;
  for (int round = 0; round < 1500; ++round) {
    std::vector<std::uint8_t> mutated = bytes;
    // The upper bound of Range is exclusive, as its use as an index below also requires, so each
    // round changes 1 to 4 bytes.
    const int changes = 1 + random.Range(0, 4);
    for (int i = 0; i < changes; ++i)
      mutated[static_cast<size_t>(random.Range(0, static_cast<int>(mutated.size())))] =
          static_cast<std::uint8_t>(random.Range(0, 256));
    DecodeResult<GameData> r = Decode(mutated);
    // A result is either good, with a value or an empty root, or refused with neither. Mutated
    // bytes may well decode to a different game, so acceptance itself is no failure.
    EXPECT_EQ(r.ok(), r.value != nullptr || r.emptyRoot);
    if (!r.ok()) ++refused;
  }
  // Guards the test itself: if no round were refused, the changes would not be reaching the
  // parser's checks.
  EXPECT_GT(refused, 0);
}

TEST(GameDataCodecTest, AnEmptyRootReadsAsNothing) {
  nrbf::ByteWriter w;
  // Root id 0 stands for a null root. Decoding succeeds but yields no value, so a caller must
  // check value or emptyRoot before using the result, even when ok() is true.
  w.Header(0);
  w.MessageEnd();
  DecodeResult<GameData> r = Decode(w.take());
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.emptyRoot);
  EXPECT_EQ(r.value, nullptr);
}

}  // namespace
