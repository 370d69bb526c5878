/*
 * Converts a GameData record to and from the .NET binary object format. One field table per record
 * type serves both directions: Encode passes the tables to WriteRecord, and Decode has FillRecord
 * match the members of a parsed document against them. Lists are class records around an array and
 * have their own pair of functions. Decode first lets nrbf::Reader parse the bytes with
 * IsAllowedClass as the class filter, then checks each value through a Decoder. A value that does
 * not fit throws DecodeFault, which Decode turns into an error text.
 */
#include "data/GameDataCodec.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "data/nrbf/NrbfGraphWriter.h"
#include "data/nrbf/NrbfReader.h"

namespace {

using nrbf::GraphWriter;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// ListClassName completes this prefix with the element, the library and the closing brackets;
// BareClass recognises a list by it.
const char* const kListPrefix = "System.Collections.Generic.List`1[[";

// Thrown by the reading helpers at whatever depth they find a mismatch and caught in Decode, so
// callers of the codec see an error text instead.
class DecodeFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value sits, for messages only: the text is built when a fault is reported, not for every value read.
struct Where {
  // Both parts are borrowed, so a Where must not outlive the strings it was built from; it is
  // meant as a temporary for one call.
  const std::string& record;
  std::string_view member;
  std::string Text() const { return member.empty() ? record : record + "." + std::string(member); }
};

// ---- names ----

// A member name without the "DeclaringType+" some writers put in front of inherited members.
std::string_view BareMember(const std::string& name) {
  // Taking the part after the last plus makes "SaveData+id" and "id" both give "id". The result
  // points into name and is valid only as long as that string is.
  auto plus = name.rfind('+');
  return plus == std::string::npos ? std::string_view(name) : std::string_view(name).substr(plus + 1);
}

// A class name without namespace or assembly; lists become "List<Element>".
std::string BareClass(const std::string& name) {
  auto strip = [](std::string n) {
    auto cut = n.find_first_of(",[");
    if (cut != std::string::npos) n.resize(cut);
    auto dot = n.find_last_of(".+");
    return dot == std::string::npos ? n : n.substr(dot + 1);
  };
  // Once the prefix is gone, the rest starts with the element name, and strip cuts it at the
  // comma: a list of "StageData, crewfall, ..." becomes "List<StageData>".
  if (name.compare(0, std::char_traits<char>::length(kListPrefix), kListPrefix) == 0) {
    std::string element = name.substr(std::char_traits<char>::length(kListPrefix));
    return "List<" + strip(element) + ">";
  }
  return strip(name);
}

std::string KindText(const Value& v) {
  if (v.kind == Value::Kind::Null) return "null";
  if (v.kind == Value::Kind::Reference) return "an object";
  return std::string("a ") + nrbf::PrimitiveTypeName(v.primitive.type);
}

// ---- reading typed values out of the document ----

class Decoder {
 public:
  // Records and texts can be referenced many times from a few bytes; the budgets keep what is built in proportion to
  // the file: each record object is built about once, and texts add up to a few times the file's size at most.
  Decoder(const nrbf::Document& doc, std::size_t fileBytes)
      : doc_(doc), recordsLeft_(doc.objects.size() + 16), textBytesLeft_(8 * fileBytes + 65536) {}

  // FillRecord calls this once for each record it fills, so a record referenced twice counts
  // twice. A document of 10 objects allows 26 records, and the 27th throws.
  void CountRecord() const {
    if (recordsLeft_ == 0) throw DecodeFault("the file refers to its records more often than a saved game does");
    --recordsLeft_;
  }

  // First step of Class, Text and ReadList: null gives nullptr, which the caller has to handle,
  // while a value held inline or a reference to an unknown id is a fault.
  const nrbf::Object* Object(const Value& v, const Where& where) const {
    if (v.kind == Value::Kind::Null) return nullptr;
    if (v.kind != Value::Kind::Reference)
      throw DecodeFault(where.Text() + ": expected an object, found " + KindText(v));
    const nrbf::Object* o = doc_.Find(v.reference);
    if (!o)
      throw DecodeFault(where.Text() + ": refers to object " + std::to_string(v.reference) +
                        ", which is not in the file");
    return o;
  }
  // A class instance of the given bare name, or nullptr for null.
  const nrbf::Object* Class(const Value& v, const std::string& bare, const Where& where) const {
    const nrbf::Object* o = Object(v, where);
    if (!o) return nullptr;
    // meta is tested here so that a caller can use o->meta without a further test once it has a
    // non-null result.
    if (o->kind != nrbf::Object::Kind::Class || !o->meta)
      throw DecodeFault(where.Text() + ": expected a " + bare + " record, found " + ObjectKind(*o));
    if (BareName(*o->meta) != bare)
      throw DecodeFault(where.Text() + ": expected a " + bare + " record, found a " + BareName(*o->meta) + " record");
    return o;
  }
  // Class names are turned into their bare form once per class description.
  const std::string& BareName(const nrbf::ClassMeta& meta) const {
    // The key is the address of the description, so the document must stay unchanged while the
    // Decoder is in use. The returned reference stays valid when the map grows, because an
    // unordered_map does not move its elements.
    auto it = bareNames_.find(&meta);
    if (it == bareNames_.end()) it = bareNames_.emplace(&meta, BareClass(meta.name)).first;
    return it->second;
  }
  static std::string ObjectKind(const nrbf::Object& o) {
    switch (o.kind) {
      case nrbf::Object::Kind::Class:
        // This is also called for objects that may have failed the test for meta, so a class
        // without one is named "?".
        return "a " + (o.meta ? BareClass(o.meta->name) : std::string("?")) + " record";
      case nrbf::Object::Kind::String:
        return "a text";
      case nrbf::Object::Kind::Array:
        return "an array";
      case nrbf::Object::Kind::PrimitiveArray:
        return "an array of primitives";
    }
    return "an object";
  }

  // The number goes through 64 bits and is then tested against the range, so the width used in the
  // file need not match the member: a 64-bit 7 reads into an int, while 3000000000 is a fault.
  std::int64_t Integer(const Value& v, std::int64_t low, std::int64_t high, const char* what,
                       const Where& where) const {
    std::int64_t x = 0;
    if (v.kind != Value::Kind::Primitive || !v.primitive.ToInt64(x))
      throw DecodeFault(where.Text() + ": expected " + what + ", found " + KindText(v));
    if (x < low || x > high) throw DecodeFault(where.Text() + ": " + std::to_string(x) + " does not fit " + what);
    return x;
  }
  int Int(const Value& v, const Where& where) const {
    return static_cast<int>(Integer(v, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max(), "a 32-bit whole number", where));
  }
  std::int64_t Long(const Value& v, const Where& where) const {
    return Integer(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                   "a 64-bit whole number", where);
  }
  // Accepts other number types than the one the writer uses: a Double is narrowed to float and a
  // whole number is converted, so a large one is rounded to float precision.
  float Float(const Value& v, const Where& where) const {
    if (v.kind == Value::Kind::Primitive &&
        (v.primitive.type == PrimitiveType::Single || v.primitive.type == PrimitiveType::Double))
      return static_cast<float>(v.primitive.AsDouble());
    std::int64_t x = 0;
    if (v.kind == Value::Kind::Primitive && v.primitive.ToInt64(x)) return static_cast<float>(x);
    throw DecodeFault(where.Text() + ": expected a decimal number, found " + KindText(v));
  }
  // Unlike Float, this converts nothing: a 0 or 1 stored as an integer is a fault.
  bool Bool(const Value& v, const Where& where) const {
    if (v.kind != Value::Kind::Primitive || v.primitive.type != PrimitiveType::Boolean)
      throw DecodeFault(where.Text() + ": expected true or false, found " + KindText(v));
    return v.primitive.raw != 0;
  }
  std::optional<std::string> Text(const Value& v, const Where& where) const {
    const nrbf::Object* o = Object(v, where);
    if (!o) return std::nullopt;
    if (o->kind != nrbf::Object::Kind::String)
      throw DecodeFault(where.Text() + ": expected a text, found " + ObjectKind(*o));
    // The test has to come before the subtraction, since the unsigned budget would wrap round to a
    // huge number. A file of 1000 bytes allows 8 x 1000 + 65536 = 73536 bytes of text, and a text
    // referenced twice is charged twice.
    if (o->text.size() > textBytesLeft_)
      throw DecodeFault(where.Text() + ": the file repeats its texts more often than a saved game does");
    textBytesLeft_ -= o->text.size();
    return o->text;
  }
  // Accepts two shapes: a plain whole number, or an enum object that holds its number in the
  // member value__. Only the 32-bit range is checked, so a number without a named constant is cast
  // as well.
  UnlockType Unlock(const Value& v, const Where& where) const {
    static const std::string kUnlockType = "UnlockType";
    if (v.kind == Value::Kind::Primitive) return static_cast<UnlockType>(Int(v, where));
    const nrbf::Object* o = Class(v, kUnlockType, where);
    if (!o) throw DecodeFault(where.Text() + ": expected an UnlockType, found null");
    for (size_t i = 0; i < o->members.size() && i < o->meta->memberNames.size(); ++i)
      if (BareMember(o->meta->memberNames[i]) == "value__") return static_cast<UnlockType>(Int(o->members[i], where));
    throw DecodeFault(where.Text() + ": the UnlockType record has no value");
  }

 private:
  // Held by reference, and the object pointers handed out lead into it, so the document has to
  // outlive the Decoder and the use of its results.
  const nrbf::Document& doc_;
  // mutable, as are the two budgets below, because the reading methods are const and still fill
  // the cache and use up the counts. The budgets are not refilled, so each document needs its own
  // Decoder.
  mutable std::unordered_map<const nrbf::ClassMeta*, std::string> bareNames_;
  mutable std::size_t recordsLeft_;
  mutable std::size_t textBytesLeft_;
};

// ---- one table per record type: name, declared kind, writer, reader ----

template <class T>
struct Field {
  // The name is both written to the file and matched on reading. Renaming an entry would make the
  // member unknown in files already saved, so spellings such as "_fistTimeOpen" have to stay.
  const char* name;
  MemberType type;
  // write must emit one value of the kind announced in type: the shape lists names and types
  // first, and the values then follow without either.
  std::function<void(GraphWriter&, const T&)> write;
  std::function<void(const Decoder&, T&, const Value&, const Where&)> read;
};

// Calls name T explicitly because an inherited member's address has the base class's pointer type,
// which converts to a pointer to a member of T only when T is not deduced from it. The pointer is
// captured by value, so the field does not depend on the call that made it.
template <class T>
Field<T> IntField(const char* name, int T::*m) {
  return {name, GraphWriter::Primitive(PrimitiveType::Int32), [m](GraphWriter& w, const T& r) { w.Int32(r.*m); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Int(v, where); }};
}
template <class T>
Field<T> LongField(const char* name, std::int64_t T::*m) {
  return {name, GraphWriter::Primitive(PrimitiveType::Int64), [m](GraphWriter& w, const T& r) { w.Int64(r.*m); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Long(v, where); }};
}
template <class T>
Field<T> FloatField(const char* name, float T::*m) {
  return {name, GraphWriter::Primitive(PrimitiveType::Single), [m](GraphWriter& w, const T& r) { w.Single(r.*m); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Float(v, where); }};
}
template <class T>
Field<T> BoolField(const char* name, bool T::*m) {
  return {name, GraphWriter::Primitive(PrimitiveType::Boolean), [m](GraphWriter& w, const T& r) { w.Bool(r.*m); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Bool(v, where); }};
}
template <class T>
Field<T> TextField(const char* name, std::optional<std::string> T::*m) {
  return {name, GraphWriter::StringMember(), [m](GraphWriter& w, const T& r) { w.String(r.*m); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Text(v, where); }};
}
template <class T>
Field<T> UnlockField(const char* name, UnlockType T::*m) {
  // The member is declared as a class, so the writer emits an enum object and not a bare number;
  // Unlock reads that shape back.
  return {name, GraphWriter::ClassMember("UnlockType"),
          [m](GraphWriter& w, const T& r) { w.Enum("UnlockType", GameDataCodec::kLibrary, static_cast<int>(r.*m)); },
          [m](const Decoder& d, T& r, const Value& v, const Where& where) { r.*m = d.Unlock(v, where); }};
}

// Members in declaration order: own members first, then those of the bases.
template <class T>
void AddSaveDataFields(std::vector<Field<T>>& f) {
  f.push_back(TextField<T>("idThumb", &T::idThumb));
  f.push_back(IntField<T>("index", &T::index));
  f.push_back(TextField<T>("description", &T::description));
  f.push_back(UnlockField<T>("unlockType", &T::unlockType));
  f.push_back(IntField<T>("unlockPrice", &T::unlockPrice));
  f.push_back(BoolField<T>("isUnlocked", &T::isUnlocked));
  f.push_back(BoolField<T>("isSelected", &T::isSelected));
  f.push_back(IntField<T>("count", &T::count));
  f.push_back(IntField<T>("countHit", &T::countHit));
  f.push_back(IntField<T>("unlockPay", &T::unlockPay));
  f.push_back(TextField<T>("name", &T::name));
  f.push_back(TextField<T>("id", &T::id));
}

const std::vector<Field<SaveData>>& SaveDataFields() {
  // Built on first use and kept for the whole run. The deferred writers hold references to the
  // table, which its static lifetime allows.
  static const std::vector<Field<SaveData>> fields = [] {
    std::vector<Field<SaveData>> f;
    AddSaveDataFields(f);
    return f;
  }();
  return fields;
}

const std::vector<Field<StageData>>& StageDataFields() {
  static const std::vector<Field<StageData>> fields = [] {
    using S = StageData;
    std::vector<Field<S>> f = {
        IntField<S>("totalPlay", &S::totalPlay),
        IntField<S>("star", &S::star),
        IntField<S>("process", &S::process),
        IntField<S>("score", &S::score),
        IntField<S>("combo", &S::combo),
        FloatField<S>("time", &S::time),
        LongField<S>("totalTimePlay", &S::totalTimePlay),
        IntField<S>("totalRestart", &S::totalRestart),
        IntField<S>("totalReborn", &S::totalReborn),
        IntField<S>("totalPass", &S::totalPass),
        IntField<S>("totalFail", &S::totalFail),
        IntField<S>("totalComplete", &S::totalComplete),
        UnlockField<S>("unlockBy", &S::unlockBy),
    };
    // The inherited fields are appended after the stage's own. The table's order is also the order
    // of the members in the written file.
    AddSaveDataFields(f);
    return f;
  }();
  return fields;
}

const std::vector<Field<UserData>>& UserDataFields() {
  static const std::vector<Field<UserData>> fields = [] {
    using U = UserData;
    return std::vector<Field<U>>{
        IntField<U>("buffHideIndex", &U::buffHideIndex),
        IntField<U>("_stage", &U::_stage),
        IntField<U>("rewardStep", &U::rewardStep),
        IntField<U>("rewardCount", &U::rewardCount),
        TextField<U>("_lastTimeUpdate", &U::_lastTimeUpdate),
        TextField<U>("_fistTimeOpen", &U::_fistTimeOpen),
        IntField<U>("coin", &U::coin),
        IntField<U>("totalCoinEarn", &U::totalCoinEarn),
        IntField<U>("totalCoinSpend", &U::totalCoinSpend),
        IntField<U>("diamond", &U::diamond),
        IntField<U>("totalDiamondEarn", &U::totalDiamondEarn),
        IntField<U>("totalDiamondSpend", &U::totalDiamondSpend),
        IntField<U>("star", &U::star),
        IntField<U>("totalStarEarn", &U::totalStarEarn),
        IntField<U>("totalStarSpend", &U::totalStarSpend),
        IntField<U>("totalStageUnlocked", &U::totalStageUnlocked),
        // UserAnalysic
        IntField<U>("versionInstall", &U::versionInstall),
        IntField<U>("versionCurrent", &U::versionCurrent),
        IntField<U>("session", &U::session),
        LongField<U>("totalPlay", &U::totalPlay),
        IntField<U>("totalWin", &U::totalWin),
        IntField<U>("winStreak", &U::winStreak),
        IntField<U>("loseStreak", &U::loseStreak),
        LongField<U>("totalTimePlay", &U::totalTimePlay),
        LongField<U>("totalAdInterstitial", &U::totalAdInterstitial),
        LongField<U>("totalAdRewarded", &U::totalAdRewarded),
        LongField<U>("totalAdBanner", &U::totalAdBanner),
        TextField<U>("abTesting", &U::abTesting),
        TextField<U>("source", &U::source),
        // UserBase
        TextField<U>("id", &U::id),
        TextField<U>("email", &U::email),
        TextField<U>("name", &U::name),
    };
  }();
  return fields;
}

template <class T>
nrbf::ClassShape ShapeOf(const std::string& className, const std::vector<Field<T>>& fields) {
  // The member lists of the shape run in parallel, so each field has to add one entry to all
  // three, even where it has no library to name.
  nrbf::ClassShape shape;
  shape.name = className;
  shape.library = GameDataCodec::kLibrary;
  for (const Field<T>& f : fields) {
    shape.memberNames.push_back(f.name);
    shape.memberTypes.push_back(f.type);
    shape.memberLibraries.push_back(f.type.type == nrbf::BinaryType::Class ? GameDataCodec::kLibrary : "");
  }
  return shape;
}

template <class T>
void FillRecord(const Decoder& d, const nrbf::Object& o, T& out, const std::vector<Field<T>>& fields,
                const std::string& where) {
  // Fields without a matching member in the file keep the value out came with, so a file saved
  // before a field existed loads with that field's default.
  d.CountRecord();
  std::vector<bool> seen(fields.size(), false);
  size_t next = 0;  // members usually come in the table's order: look there first
  for (size_t i = 0; i < o.members.size() && i < o.meta->memberNames.size(); ++i) {
    const std::string_view name = BareMember(o.meta->memberNames[i]);
    for (size_t n = 0; n < fields.size(); ++n) {
      // The search starts at the expected field and wraps round. After a match at index 4 of 12 it
      // begins at 5, so a file in table order needs one comparison per member; other orders still
      // match, only with more steps.
      const size_t k = (next + n) % fields.size();
      // A member the game does not know (a newer build's) is passed over; a repeated one counts once.
      if (seen[k] || name != fields[k].name) continue;
      seen[k] = true;
      fields[k].read(d, out, o.members[i], Where{where, name});
      next = k + 1;
      break;
    }
  }
}

// ---- writing ----

template <class T>
void WriteRecord(GraphWriter& w, std::int32_t id, const nrbf::ClassShape& shape, const std::vector<Field<T>>& fields,
                 const T& record) {
  // The shape and the writes below must come from the same table, or the values would land under
  // the wrong names.
  w.BeginClass(id, shape);
  for (const Field<T>& f : fields) f.write(w, record);
}

template <class T>
void WriteList(GraphWriter& w, std::int32_t id, const std::string& element, const nrbf::ClassShape& elementShape,
               const std::vector<Field<T>>& fields, const std::vector<T>& items) {
  // A list becomes three layers: the list object here, its array of references, and the records.
  // Each layer writes only the ids of the next and defers its content, so no object is written in
  // the middle of another.
  nrbf::ClassShape list;
  list.name = GameDataCodec::ListClassName(element);
  list.memberNames = {"_items", "_size", "_version"};
  list.memberTypes = {GraphWriter::ClassMember(element + "[]"), GraphWriter::Primitive(PrimitiveType::Int32),
                      GraphWriter::Primitive(PrimitiveType::Int32)};
  list.memberLibraries = {GameDataCodec::kLibrary, "", ""};
  w.BeginClass(id, list);
  const std::int32_t arrayId = w.NewId();
  w.Reference(arrayId);
  // The size also serves as the array's length, so a written list has no spare slots, although
  // ReadList copes with them.
  const auto size = static_cast<std::int32_t>(items.size());
  w.Int32(size);
  w.Int32(size);  // _version: the list's change counter; any value reads back the same list
  // items, elementShape and fields are captured by reference and have to live until the writer has
  // run this. element is copied, because in Encode it is a temporary string made from a literal.
  w.Defer(arrayId, [&items, element, &elementShape, &fields, size](GraphWriter& g, std::int32_t aid) {
    g.BeginClassArray(aid, element, GameDataCodec::kLibrary, size);
    std::vector<std::int32_t> ids;
    // The ids are handed out and referenced in one run, so the array's elements stay together; the
    // second loop then queues the record that belongs to each id.
    for (std::int32_t i = 0; i < size; ++i) {
      ids.push_back(g.NewId());
      g.Reference(ids.back());
    }
    for (std::int32_t i = 0; i < size; ++i) {
      // This points into items, so the vector must not change before the queued writer has run.
      const T* item = &items[static_cast<size_t>(i)];
      g.Defer(ids[static_cast<size_t>(i)], [item, &elementShape, &fields](GraphWriter& h, std::int32_t eid) {
        WriteRecord(h, eid, elementShape, fields, *item);
      });
    }
  });
}

template <class T>
void ListMember(GraphWriter& w, const std::optional<std::vector<T>>& items, const std::string& element,
                const nrbf::ClassShape& elementShape, const std::vector<Field<T>>& fields) {
  // An absent list is written as null and an empty one as a list object of size 0, so each comes
  // back from ReadList as it was.
  if (!items) {
    w.Null();
    return;
  }
  const std::int32_t id = w.NewId();
  w.Reference(id);
  w.Defer(id, [&items, element, &elementShape, &fields](GraphWriter& g, std::int32_t lid) {
    WriteList(g, lid, element, elementShape, fields, *items);
  });
}

// ---- reading lists ----

template <class T>
std::optional<std::vector<T>> ReadList(const Decoder& d, const Value& v, const std::string& element,
                                       const std::vector<Field<T>>& fields, const std::string& where) {
  // The empty member name keeps messages short, as where already names the list. Null means an
  // absent list, not an empty one.
  const nrbf::Object* list = d.Class(v, "List<" + element + ">", Where{where, ""});
  if (!list) return std::nullopt;
  const Value* items = nullptr;
  const Value* sizeValue = nullptr;
  // Members are found by name, not by position, and the first of each name counts; others, such as
  // _version, are passed over.
  for (size_t i = 0; i < list->members.size(); ++i) {
    const std::string_view name = BareMember(list->meta->memberNames[i]);
    if (name == "_items" && !items) items = &list->members[i];
    if (name == "_size" && !sizeValue) sizeValue = &list->members[i];
  }
  if (!sizeValue) throw DecodeFault(where + ": the list has no _size");
  const int size = d.Int(*sizeValue, Where{where, "_size"});
  if (size < 0) throw DecodeFault(where + "._size: a negative size (" + std::to_string(size) + ")");
  std::vector<T> out;
  const nrbf::Object* array = items ? d.Object(*items, Where{where, "_items"}) : nullptr;
  if (!array) {
    // Without an array the list can only be empty. Accepting a _size of 3 here would drop three
    // items without a word.
    if (size != 0) throw DecodeFault(where + "._items: missing while _size is " + std::to_string(size));
    return out;
  }
  if (array->kind != nrbf::Object::Kind::Array)
    throw DecodeFault(where + "._items: expected an array of " + element + ", found " + Decoder::ObjectKind(*array));
  // _size may lie below the array's length but not above it: 3 used slots of 4 are normal, 5 of 4
  // are a fault.
  if (size > array->length)
    throw DecodeFault(where + ": _size " + std::to_string(size) + " is more than the " + std::to_string(array->length) +
                      " items held");
  for (const auto& [position, value] : array->elements) {
    // Ending the loop here relies on the elements coming in rising position: with a _size of 3,
    // the entry at position 3 stops it.
    if (position >= size) break;  // the spare capacity of the list
    const std::string at = where + "[" + std::to_string(position) + "]";
    const nrbf::Object* record = d.Class(value, element, Where{at, ""});
    // A null entry is left out and later items move up: a record, a null and a record give two
    // items, the last at index 1. The position in a message is therefore the one in the file, not
    // the index in the result.
    if (!record) continue;
    T item;
    FillRecord(d, *record, item, fields, at);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

// Written as the library of the game's classes and inside the list class names. BareClass cuts it
// off, so class names are compared without it.
const char* const GameDataCodec::kLibrary = "crewfall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string GameDataCodec::ListClassName(const std::string& element) {
  return std::string(kListPrefix) + element + ", " + kLibrary + "]]";
}

// Compares bare names, so the namespace and assembly make no difference: "Game.SaveData" passes as
// "SaveData". A record type that Decode is to read has to be listed here as well as having a field
// table.
bool GameDataCodec::IsAllowedClass(const std::string& className) {
  const std::string bare = BareClass(className);
  static const char* const allowed[] = {"GameData",   "UserData",        "StageData",     "SaveData",
                                        "UnlockType", "List<StageData>", "List<SaveData>"};
  for (const char* a : allowed)
    if (bare == a) return true;
  return false;
}

std::vector<std::uint8_t> GameDataCodec::Encode(const GameData& data) {
  GraphWriter w;
  const std::int32_t root = w.NewId();
  // Built once and shared by later calls. Being static, userShape can be used in the lambda below
  // without a capture, and the deferred writers can keep references to the other shapes.
  static const nrbf::ClassShape userShape = ShapeOf("UserData", UserDataFields());
  static const nrbf::ClassShape stageShape = ShapeOf("StageData", StageDataFields());
  static const nrbf::ClassShape saveShape = ShapeOf("SaveData", SaveDataFields());
  // The lists are declared as system classes under their full generic names, so their library
  // entries stay empty; UserData is a class of the game and names kLibrary.
  static const nrbf::ClassShape gameShape{
      "GameData",
      kLibrary,
      {"user", "stages", "skins", "weapons"},
      {GraphWriter::ClassMember("UserData"), GraphWriter::SystemClassMember(ListClassName("StageData")),
       GraphWriter::SystemClassMember(ListClassName("SaveData")),
       GraphWriter::SystemClassMember(ListClassName("SaveData"))},
      {kLibrary, "", "", ""}};

  // The four values must follow in the order of gameShape: user, stages, skins, weapons. Each is
  // only a reference or null at this point.
  w.BeginClass(root, gameShape);
  if (data.user) {
    const std::int32_t userId = w.NewId();
    w.Reference(userId);
    w.Defer(userId,
            [&data](GraphWriter& g, std::int32_t id) { WriteRecord(g, id, userShape, UserDataFields(), *data.user); });
  } else {
    w.Null();
  }
  ListMember(w, data.stages, "StageData", stageShape, StageDataFields());
  ListMember(w, data.skins, "SaveData", saveShape, SaveDataFields());
  ListMember(w, data.weapons, "SaveData", saveShape, SaveDataFields());
  // The queued writers read from data by reference, so the bytes have to be completed before this
  // call returns.
  return w.Finish();
}

// Ends in one of three ways: value set, emptyRoot set, or error filled. The record is moved into
// the result only after its last member was read, so a fault part way through does not hand out a
// half-filled one.
DecodeResult<GameData> GameDataCodec::Decode(const std::uint8_t* bytes, std::size_t size) {
  DecodeResult<GameData> result;
  nrbf::Document doc;
  nrbf::ReadResult read = nrbf::Reader::Read(bytes, size, &GameDataCodec::IsAllowedClass, doc);
  if (!read.ok) {
    result.error = read.error;
    return result;
  }
  // A document without a root object is reported apart from an error, so the caller can tell the
  // two cases from each other.
  if (doc.rootId == 0) {
    result.emptyRoot = true;
    return result;
  }
  try {
    Decoder d(doc, size);
    const nrbf::Object* root = doc.Find(doc.rootId);
    if (root->kind != nrbf::Object::Kind::Class || !root->meta || BareClass(root->meta->name) != "GameData")
      throw DecodeFault("the file holds " + Decoder::ObjectKind(*root) + ", not a saved game (GameData)");
    auto data = std::make_unique<GameData>();
    // The first member of each name counts, and names other than these four are passed over. A
    // member missing from the file keeps the default of a new GameData: a default player record or
    // an empty list.
    bool seen[4] = {false, false, false, false};
    for (size_t i = 0; i < root->members.size(); ++i) {
      const std::string name(BareMember(root->meta->memberNames[i]));
      const Value& v = root->members[i];
      const std::string where = "GameData." + name;
      if (name == "user" && !seen[0]) {
        seen[0] = true;
        const nrbf::Object* user = d.Class(v, "UserData", Where{where, ""});
        if (user) {
          auto record = std::make_shared<UserData>();
          FillRecord(d, *user, *record, UserDataFields(), "UserData");
          data->user = std::move(record);
        } else {
          // An explicit null clears the default player record, so null and a missing member give
          // different results.
          data->user = nullptr;
        }
      } else if (name == "stages" && !seen[1]) {
        seen[1] = true;
        data->stages = ReadList(d, v, "StageData", StageDataFields(), where);
      } else if (name == "skins" && !seen[2]) {
        seen[2] = true;
        data->skins = ReadList(d, v, "SaveData", SaveDataFields(), where);
      } else if (name == "weapons" && !seen[3]) {
        seen[3] = true;
        data->weapons = ReadList(d, v, "SaveData", SaveDataFields(), where);
      }
    }
    result.value = std::move(data);
  } catch (const DecodeFault& fault) {
    result.error = fault.what();
  } catch (const std::bad_alloc&) {
    // Memory running out while the records are built is reported like a fault, and value stays
    // unset.
    result.error = "the file needs more memory than it can justify";
  }
  return result;
}
