/*
 * Appends records to one growing byte buffer, each starting with its kind byte and followed by its
 * fields in a fixed order. The class records share ClassInfo and MemberTypeInfo for their common
 * parts. Class and array methods write only the head of the record, so the caller must append the
 * member values or elements next, matching the declared count and order. Output order is call
 * order, and nothing is patched afterwards.
 */
#include "data/nrbf/NrbfByteWriter.h"

#include <cstring>

namespace nrbf {

void ByteWriter::F32(float v) {
  std::uint32_t bits;
  // Copies the bit pattern without converting the number: 1.0f becomes 0x3F800000 and is written
  // as 00 00 80 3F.
  std::memcpy(&bits, &v, 4);
  U32(bits);
}

void ByteWriter::F64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  U64(bits);
}

void ByteWriter::Text(std::string_view v) {
  std::uint32_t length = static_cast<std::uint32_t>(v.size());
  // The high bit says another group follows. A length of 300 gives AC 02: the low seven bits 0x2C
  // with the high bit set, then 300 >> 7 = 2. The loop runs at least once, so an empty string
  // still writes a zero length byte.
  do {
    std::uint8_t group = length & 0x7f;
    length >>= 7;
    U8(length ? static_cast<std::uint8_t>(group | 0x80) : group);
  } while (length);
  bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void ByteWriter::Header(std::int32_t rootId, std::int32_t headerId, std::int32_t major, std::int32_t minor) {
  Record(RecordType::SerializedStreamHeader);
  I32(rootId);
  I32(headerId);
  I32(major);
  I32(minor);
}

void ByteWriter::Library(std::int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  I32(libraryId);
  Text(name);
}

// Writes no kind byte; the calling record method must have written it already.
void ByteWriter::ClassInfo(std::int32_t objectId, std::string_view name, const std::vector<std::string>& memberNames) {
  I32(objectId);
  Text(name);
  I32(static_cast<std::int32_t>(memberNames.size()));
  for (const std::string& m : memberNames) Text(m);
}

void ByteWriter::MemberTypeInfo(const std::vector<MemberType>& types) {
  // All kind bytes come before any extra information, hence two passes. For an Int32, a String and
  // a Class member this writes 0, 1, 4, then 8 for Int32, nothing for the String, and the class
  // name with its library id.
  for (const MemberType& t : types) U8(static_cast<std::uint8_t>(t.type));
  for (const MemberType& t : types) {
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(static_cast<std::uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        Text(t.className);
        break;
      case BinaryType::Class:
        Text(t.className);
        I32(t.libraryId);
        break;
      default:
        break;
    }
  }
}

void ByteWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                          const std::vector<std::string>& names, const std::vector<MemberType>& types,
                                          std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  ClassInfo(objectId, name, names);
  MemberTypeInfo(types);
  I32(libraryId);
}

void ByteWriter::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                                const std::vector<std::string>& names,
                                                const std::vector<MemberType>& types) {
  Record(RecordType::SystemClassWithMembersAndTypes);
  ClassInfo(objectId, name, names);
  MemberTypeInfo(types);
}

// Carries names but no member types, so a reader has to know the types from elsewhere.
void ByteWriter::ClassWithMembers(std::int32_t objectId, std::string_view name, const std::vector<std::string>& names,
                                  std::int32_t libraryId) {
  Record(RecordType::ClassWithMembers);
  ClassInfo(objectId, name, names);
  I32(libraryId);
}

// Repeats neither names nor types: metadataId must be the id of an object whose class description
// was written earlier.
void ByteWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  Record(RecordType::ClassWithId);
  I32(objectId);
  I32(metadataId);
}

void ByteWriter::ObjectString(std::int32_t objectId, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  I32(objectId);
  Text(value);
}

void ByteWriter::Reference(std::int32_t idRef) {
  Record(RecordType::MemberReference);
  I32(idRef);
}

void ByteWriter::NullMultiple(std::int32_t count) {
  // The short form has one byte for the count, so 255 still fits and 256 needs the four-byte form.
  if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    U8(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    I32(count);
  }
}

// The value 5 is written as 08 08 05 00 00 00: record kind, primitive kind, then the number.
void ByteWriter::PrimitiveTypedInt32(std::int32_t v) {
  Record(RecordType::MemberPrimitiveTyped);
  U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
  I32(v);
}

void ByteWriter::BinaryArrayOfClass(std::int32_t objectId, std::int32_t length, std::string_view className,
                                    std::int32_t libraryId) {
  Record(RecordType::BinaryArray);
  I32(objectId);
  U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
  // With rank 1 exactly one length follows, and the Single layout has no lower bound to write.
  I32(1);  // rank
  I32(length);
  U8(static_cast<std::uint8_t>(BinaryType::Class));
  Text(className);
  I32(libraryId);
}

void ByteWriter::ArraySingleObject(std::int32_t objectId, std::int32_t length) {
  Record(RecordType::ArraySingleObject);
  I32(objectId);
  I32(length);
}

void ByteWriter::ArraySingleString(std::int32_t objectId, std::int32_t length) {
  Record(RecordType::ArraySingleString);
  I32(objectId);
  I32(length);
}

// The element type is written once here, so the elements need no kind bytes of their own.
void ByteWriter::ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  I32(objectId);
  I32(length);
  U8(static_cast<std::uint8_t>(type));
}

}  // namespace nrbf
