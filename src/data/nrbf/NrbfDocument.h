#pragma once
// The object graph read from a file of the object-graph format, before it is turned into the game's records: class
// instances with named member values, strings and arrays, all by object id; member values are primitives, nulls or
// references to objects (records written inline are registered under their own id too). Owned by the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/nrbf/NrbfFormat.h"

namespace nrbf {

// One primitive value in 16 bytes (the reader keeps millions of them in the worst case, so it stays small).
struct Primitive {
  PrimitiveType type = PrimitiveType::Null;
  std::uint64_t raw = 0;  // signed kinds, TimeSpan, DateTime, Boolean, Char: the signed value's bits; unsigned kinds:
                          // the value; Single and Double: the bits of the value as a double. Decimal keeps nothing.

  std::int64_t AsSigned() const { return static_cast<std::int64_t>(raw); }
  double AsDouble() const;
  bool IsInteger() const;
  // The value as a signed 64-bit integer when it is an integer kind that fits.
  bool ToInt64(std::int64_t& out) const;
};

struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  Primitive primitive;
  std::int32_t reference = 0;

  static Value MakeNull() { return Value{}; }
  static Value MakeReference(std::int32_t id) {
    Value v;
    v.kind = Kind::Reference;
    v.reference = id;
    return v;
  }
};

struct ClassMeta {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when the record carried no types
  bool hasTypes = false;
  bool system = false;
  std::int32_t libraryId = 0;
};

struct Object {
  enum class Kind : std::uint8_t { Class, String, Array, PrimitiveArray };
  Kind kind = Kind::Class;
  std::shared_ptr<const ClassMeta> meta;                 // Class
  std::vector<Value> members;                            // Class, in the order of meta->memberNames
  std::string text;                                      // String
  std::int32_t length = 0;                               // Array, PrimitiveArray
  std::vector<std::pair<std::int32_t, Value>> elements;  // Array: the elements that are not null, by position
  std::vector<Primitive> primitives;                     // PrimitiveArray
};

struct Document {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, Object> objects;
  std::unordered_map<std::int32_t, std::string> libraries;

  const Object* Find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
};

}  // namespace nrbf
