#pragma once
// Writes the records of the object-graph format byte by byte, exactly in their documented layouts (little-endian,
// length-prefixed UTF-8 strings). The graph writer builds on it; tests and the fuzzer's seed maker use it directly
// to produce the forms other writers of the format use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/nrbf/NrbfFormat.h"

namespace nrbf {

class ByteWriter {
 public:
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

  // Plain values.
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I16(std::int16_t v) { Little(static_cast<std::uint16_t>(v), 2); }
  void U16(std::uint16_t v) { Little(v, 2); }
  void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
  void U32(std::uint32_t v) { Little(v, 4); }
  void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v), 8); }
  void U64(std::uint64_t v) { Little(v, 8); }
  void F32(float v);
  void F64(double v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  // A length-prefixed string: the byte length in 7-bit groups, low group first, then the UTF-8 bytes.
  void Text(std::string_view v);
  void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }

  // Whole records.
  void Header(std::int32_t rootId, std::int32_t headerId = -1, std::int32_t major = 1, std::int32_t minor = 0);
  void Library(std::int32_t libraryId, std::string_view name);
  // The class info part: object id, class name, member names.
  void ClassInfo(std::int32_t objectId, std::string_view name, const std::vector<std::string>& memberNames);
  // The member type part: one kind byte per member, then each member's extra information.
  void MemberTypeInfo(const std::vector<MemberType>& types);
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name, const std::vector<std::string>& names,
                                const std::vector<MemberType>& types, std::int32_t libraryId);
  void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                      const std::vector<std::string>& names, const std::vector<MemberType>& types);
  void ClassWithMembers(std::int32_t objectId, std::string_view name, const std::vector<std::string>& names,
                        std::int32_t libraryId);
  void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
  void ObjectString(std::int32_t objectId, std::string_view value);
  void Reference(std::int32_t idRef);
  void Null() { Record(RecordType::ObjectNull); }
  // Runs of nulls inside arrays (the short form for counts below 256).
  void NullMultiple(std::int32_t count);
  void PrimitiveTypedInt32(std::int32_t v);
  void MessageEnd() { Record(RecordType::MessageEnd); }
  // A one-dimensional array of class instances: its elements follow as records.
  void BinaryArrayOfClass(std::int32_t objectId, std::int32_t length, std::string_view className,
                          std::int32_t libraryId);
  void ArraySingleObject(std::int32_t objectId, std::int32_t length);
  void ArraySingleString(std::int32_t objectId, std::int32_t length);
  // The values follow as raw primitives.
  void ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, PrimitiveType type);

 private:
  void Little(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
