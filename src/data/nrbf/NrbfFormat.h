#pragma once
// The record layout of the object-graph format of the save file: record kinds, member kinds and primitive kinds with
// their fixed byte values. Shared by the reader, the writer and the tests that build byte fixtures by hand.
#include <cstdint>
#include <string>

namespace nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The declared kind of one class member; className and libraryId are used by SystemClass and Class members,
// primitive by Primitive and PrimitiveArray members.
struct MemberType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
  std::int32_t libraryId = 0;
};

const char* RecordTypeName(std::uint8_t type);
const char* PrimitiveTypeName(PrimitiveType type);
// Bytes of a fixed-size primitive; 0 for the variable-size ones (Char, Decimal) and for Null and String.
int PrimitiveSize(PrimitiveType type);
bool IsKnownPrimitive(std::uint8_t type);

}  // namespace nrbf
