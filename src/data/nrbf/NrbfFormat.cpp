/*
 * Translates the format's kind bytes into readable names, fixed sizes and a validity answer. The
 * functions are pure lookups without shared state, and the names are string literals that callers
 * must not free. A kind outside the enums gets a fallback name or a size of 0 rather than an
 * error, so a raw byte should pass IsKnownPrimitive before it is treated as a primitive kind.
 */
#include "data/nrbf/NrbfFormat.h"

namespace nrbf {

const char* RecordTypeName(std::uint8_t type) {
  // The enum has a fixed underlying byte type, so casting any byte is well defined. Values without
  // an enumerator, such as 18 to 20, match no case and reach the fallback below.
  switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader:
      return "stream header";
    case RecordType::ClassWithId:
      return "class (by earlier id)";
    case RecordType::SystemClassWithMembers:
      return "system class";
    case RecordType::ClassWithMembers:
      return "class";
    case RecordType::SystemClassWithMembersAndTypes:
      return "system class with types";
    case RecordType::ClassWithMembersAndTypes:
      return "class with types";
    case RecordType::BinaryObjectString:
      return "string";
    case RecordType::BinaryArray:
      return "array";
    case RecordType::MemberPrimitiveTyped:
      return "typed primitive";
    case RecordType::MemberReference:
      return "reference";
    case RecordType::ObjectNull:
      return "null";
    case RecordType::MessageEnd:
      return "end";
    case RecordType::BinaryLibrary:
      return "library";
    // Both run forms share one name, since they differ only in the width of their count.
    case RecordType::ObjectNullMultiple256:
      return "nulls";
    case RecordType::ObjectNullMultiple:
      return "nulls";
    case RecordType::ArraySinglePrimitive:
      return "array of primitives";
    case RecordType::ArraySingleObject:
      return "array of objects";
    case RecordType::ArraySingleString:
      return "array of strings";
    case RecordType::MethodCall:
      return "method call";
    case RecordType::MethodReturn:
      return "method return";
  }
  return "unknown record";
}

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Here 0 means "no fixed size", not "nothing to read": Char and Decimal still occupy bytes, so
    // a caller cannot skip them by this number.
    default:
      return 0;
  }
}

// The kinds run from 1 to 18 with a gap at 4. Null (17) and String (18) count as known too, so a
// true result does not promise a nonzero PrimitiveSize.
bool IsKnownPrimitive(std::uint8_t type) { return type >= 1 && type <= 18 && type != 4; }

}  // namespace nrbf
