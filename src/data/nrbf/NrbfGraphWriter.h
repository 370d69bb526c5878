#pragma once
// Writes an object graph in the object-graph format the way its usual writer lays it out: a stream header, then the
// root object and every object it references, one after another in the order they were first referenced (members
// that are objects are written as references and the objects follow later); class descriptions are written once
// and referred to by id afterwards, libraries are named before their first class, equal strings are written once.
// Single-use: construct, write the root, Finish(), take the bytes.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/nrbf/NrbfByteWriter.h"

namespace nrbf {

// The description of a class as written: its name, its library (empty for system classes) and its members. A member
// of kind Class names its library in `memberLibraries` (same position; empty for others).
struct ClassShape {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  std::vector<std::string> memberLibraries;
};

class GraphWriter {
 public:
  static constexpr std::int32_t kRootId = 1;

  GraphWriter();

  std::int32_t NewId() { return nextId_++; }

  // Starts a class instance; its member values follow in shape order.
  void BeginClass(std::int32_t objectId, const ClassShape& shape);
  // A one-dimensional array of instances of a class of `library`; its elements follow (Reference or Null).
  void BeginClassArray(std::int32_t objectId, const std::string& elementClass, const std::string& library,
                       std::int32_t length);

  // Member values of kind Primitive.
  void Int32(std::int32_t v) { out_.I32(v); }
  void Int64(std::int64_t v) { out_.I64(v); }
  void Single(float v) { out_.F32(v); }
  void Bool(bool v) { out_.Bool(v); }
  // Member values given as records.
  void String(const std::optional<std::string>& v);
  void Reference(std::int32_t id) { out_.Reference(id); }
  void Null() { out_.Null(); }
  // An enumeration value: an instance of the enumeration's class with its one member "value__", written in place.
  void Enum(const std::string& enumClass, const std::string& library, std::int32_t value);

  // A referenced object written after the current one (and after those deferred before it).
  void Defer(std::int32_t objectId, std::function<void(GraphWriter&, std::int32_t)> write);

  // Writes the deferred objects and the end record; returns the bytes.
  std::vector<std::uint8_t> Finish();

  static MemberType Primitive(PrimitiveType t) { return MemberType{BinaryType::Primitive, t, {}, 0}; }
  static MemberType StringMember() { return MemberType{BinaryType::String, PrimitiveType::Int32, {}, 0}; }
  static MemberType SystemClassMember(std::string name) {
    return MemberType{BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), 0};
  }
  static MemberType ClassMember(std::string name) {
    return MemberType{BinaryType::Class, PrimitiveType::Int32, std::move(name), 0};
  }

 private:
  std::int32_t LibraryId(const std::string& library);

  ByteWriter out_;
  std::int32_t nextId_ = kRootId;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, std::int32_t> classIds_;  // class name -> the object that first described it
  std::map<std::string, std::int32_t> strings_;
  std::deque<std::pair<std::int32_t, std::function<void(GraphWriter&, std::int32_t)>>> pending_;
};

}  // namespace nrbf
