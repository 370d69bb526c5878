/*
 * Turns the bytes of an object-graph stream into a Document in one forward pass. Reader::Read runs
 * a Parser over the buffer, whose Run() checks the header and then takes records up to the end
 * record. ReadObject handles the kinds of object and calls itself through ReadRecordValue for
 * objects written inside others; these are stored in doc_.objects under their own id and leave
 * only a reference in place. pos_ is the shared cursor, moved only after a bounds check, and
 * metaById_ keeps class descriptions for later instances. A Fault thrown on the way empties the
 * Document and becomes the error text.
 */
#include "data/nrbf/NrbfReader.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace nrbf {
namespace {

// Sign-extends into the 64-bit raw field: an SByte of 0xFE is -2 and is kept as
// 0xFFFFFFFFFFFFFFFE, so the width it had in the file no longer matters.
std::uint64_t Signed(std::int64_t v) { return static_cast<std::uint64_t>(v); }

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Parser {
 public:
  Parser(const std::uint8_t* data, std::size_t size, const Reader::ClassFilter& allow, Document& doc, ReadLimits limits)
      : data_(data), size_(size), allow_(allow), doc_(doc), limits_(limits) {}

  void Run() {
    if (size_ == 0) throw Fault("the file is empty");
    if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      throw Fault("the file does not start with a stream header");
    doc_.rootId = I32();
    I32();  // header id: not used
    std::int32_t major = I32();
    std::int32_t minor = I32();
    if (major != 1 || minor != 0)
      throw Fault("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    // Only the end record leaves this loop normally; if the bytes run out first, U8() throws.
    // References and nulls are refused at this level, as they stand only for values inside an
    // object.
    for (;;) {
      std::size_t at = pos_;
      std::uint8_t type = U8();
      switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd:
          return;
        case RecordType::BinaryLibrary:
          ReadLibrary();
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          ReadObject(type, 0);
          break;
        default:
          throw Fault(std::string("unexpected ") + RecordTypeName(type) + " record at byte " + std::to_string(at));
      }
    }
  }

 private:
  // ---- bytes ----
  std::size_t Left() const { return size_ - pos_; }
  // Compares with the bytes left instead of adding n to pos_, since that sum could overflow for a
  // huge n. As pos_ never passes size_, Left() cannot wrap.
  void Need(std::size_t n) {
    if (n > Left())
      throw Fault("the file ends early (byte " + std::to_string(pos_) + " of " + std::to_string(size_) + ")");
  }
  std::uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  // Lowest byte first, whatever the byte order of the machine: 01 02 gives 0x01 | 0x02 << 8 = 513.
  // All n bytes are checked before the first is read.
  std::uint64_t Little(int n) {
    Need(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
    pos_ += static_cast<std::size_t>(n);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4))); }
  // The length comes first in groups of seven bits, lowest first, with the top bit set while more
  // follow: AC 02 gives 0x2C + (2 << 7) = 300. The group at shift 28 is the fifth and last
  // allowed. The length is checked against the bytes left before the string is allocated.
  std::string Text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw Fault("a string length at byte " + std::to_string(pos_) + " is malformed");
      std::uint8_t b = U8();
      length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      throw Fault("a string length at byte " + std::to_string(pos_) + " is malformed");
    if (length > Left())
      throw Fault("a string of " + std::to_string(length) + " bytes is longer than the " + std::to_string(Left()) +
                  " bytes left");
    std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return s;
  }
  // A count read from the file: not negative and, since each counted item takes at least `bytesEach`, not more than
  // the bytes left can hold.
  std::int32_t Count(const char* what, std::size_t bytesEach) {
    std::int32_t n = I32();
    if (n < 0) throw Fault(std::string("a negative ") + what + " (" + std::to_string(n) + ")");
    // The product is formed in 64 bits so a large count cannot wrap past the check; a bytesEach of
    // 0 skips it.
    if (bytesEach > 0 && static_cast<std::uint64_t>(n) * bytesEach > Left())
      throw Fault(std::string("a ") + what + " of " + std::to_string(n) + " is more than the " +
                  std::to_string(Left()) + " bytes left can hold");
    return n;
  }

  // ---- values ----
  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    switch (type) {
      case PrimitiveType::Boolean:
        p.raw = U8() != 0;
        break;
      case PrimitiveType::Byte:
        p.raw = U8();
        break;
      case PrimitiveType::SByte:
        p.raw = Signed(static_cast<std::int8_t>(U8()));
        break;
      case PrimitiveType::Int16:
        p.raw = Signed(static_cast<std::int16_t>(Little(2)));
        break;
      case PrimitiveType::UInt16:
        p.raw = Little(2);
        break;
      case PrimitiveType::Int32:
        p.raw = Signed(I32());
        break;
      case PrimitiveType::UInt32:
        p.raw = Little(4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        p.raw = Little(8);
        break;
      case PrimitiveType::UInt64:
        p.raw = Little(8);
        break;
      case PrimitiveType::Single: {
        std::uint32_t bits = static_cast<std::uint32_t>(Little(4));
        float f;
        std::memcpy(&f, &bits, 4);
        // Widened to double so that AsDouble() can read Single and Double alike; a float converts
        // to double exactly.
        double d = f;
        std::memcpy(&p.raw, &d, 8);
        break;
      }
      case PrimitiveType::Double: {
        p.raw = Little(8);
        break;
      }
      case PrimitiveType::Char:
        p.raw = Signed(ReadUtf8Char());
        break;
      case PrimitiveType::Decimal:
        Text();
        break;  // its text is not kept: no record of the game has one
      default:
        throw Fault(std::string("a primitive of kind ") + PrimitiveTypeName(type) + " cannot be read here");
    }
    return p;
  }
  std::int64_t ReadUtf8Char() {
    std::uint8_t lead = U8();
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) throw Fault("a malformed character at byte " + std::to_string(pos_ - 1));
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three further
    // bytes. E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the
    // third.
    std::int64_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b = U8();
      if ((b & 0xc0) != 0x80) throw Fault("a malformed character at byte " + std::to_string(pos_ - 1));
      cp = (cp << 6) | (b & 0x3f);
    }
    return cp;
  }
  PrimitiveType ReadPrimitiveKind(bool forArray) {
    std::uint8_t t = U8();
    if (!IsKnownPrimitive(t)) throw Fault("unknown primitive kind " + std::to_string(t));
    auto type = static_cast<PrimitiveType>(t);
    // Null and String are not primitives that carry a value here; Decimal and Char arrays are refused as well,
    // as their elements have no fixed size to check the length against.
    if (type == PrimitiveType::Null || type == PrimitiveType::String || (forArray && PrimitiveSize(type) == 0))
      throw Fault(std::string("a primitive of kind ") + PrimitiveTypeName(type) + " is not allowed here");
    return type;
  }

  // A member value given as a record: null, a reference, a typed primitive or an object written in place.
  Value ReadRecordValue(int depth, bool inArray, std::int32_t* nullRun) {
    // Loops because a library record may stand before the value it serves; it is stored and the
    // next record is tried.
    for (;;) {
      std::size_t at = pos_;
      std::uint8_t type = U8();
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return Value::MakeNull();
        case RecordType::MemberReference: {
          std::int32_t id = I32();
          if (id == 0) throw Fault("a reference to object 0 at byte " + std::to_string(at));
          return Value::MakeReference(id);
        }
        case RecordType::MemberPrimitiveTyped: {
          Value v;
          v.kind = Value::Kind::Primitive;
          v.primitive = ReadPrimitive(ReadPrimitiveKind(false));
          return v;
        }
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // This check also guards the write to nullRun below, as ReadMember passes a null pointer
          // together with inArray false.
          if (!inArray) throw Fault("a run of nulls outside an array at byte " + std::to_string(at));
          std::int32_t n = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ? U8() : I32();
          // A run of zero would look to ReadElements like a single null, since it tells the two
          // apart by nullRun > 0.
          if (n <= 0) throw Fault("an empty or negative run of nulls at byte " + std::to_string(at));
          *nullRun = n;
          return Value::MakeNull();
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          return Value::MakeReference(ReadObject(type, depth + 1));
        default:
          throw Fault(std::string("unexpected ") + RecordTypeName(type) + " record at byte " + std::to_string(at));
      }
    }
  }
  // A declared primitive has no record byte, just its value, so it must be told from the others by
  // type. A null type means the class was written without member types; its members then all come
  // as records.
  Value ReadMember(const MemberType* type, int depth) {
    if (type && type->type == BinaryType::Primitive) {
      Value v;
      v.kind = Value::Kind::Primitive;
      v.primitive = ReadPrimitive(type->primitive);
      return v;
    }
    return ReadRecordValue(depth, false, nullptr);
  }

  // ---- records ----
  void ReadLibrary() {
    std::int32_t id = I32();
    std::string name = Text();
    if (!doc_.libraries.emplace(id, std::move(name)).second)
      throw Fault("library id " + std::to_string(id) + " appears twice");
  }
  void CheckLibrary(std::int32_t id) {
    if (doc_.libraries.find(id) == doc_.libraries.end())
      throw Fault("a class refers to library " + std::to_string(id) + ", which the file has not named");
  }
  // Checks the id but does not claim it: the caller adds the object to doc_.objects. The size test
  // comes before that addition, so the Document holds at most limits_.maxObjects objects.
  std::int32_t NewObjectId() {
    std::int32_t id = I32();
    if (id == 0) throw Fault("an object with id 0 at byte " + std::to_string(pos_ - 4));
    if (doc_.objects.count(id) != 0) throw Fault("object id " + std::to_string(id) + " appears twice");
    if (doc_.objects.size() >= limits_.maxObjects) throw Fault("the file holds too many objects");
    return id;
  }
  std::shared_ptr<ClassMeta> ReadClassInfo(std::int32_t& id) {
    id = NewObjectId();
    auto meta = std::make_shared<ClassMeta>();
    meta->name = Text();
    // Asked before the members are read, so a refused class costs no more than its name.
    // ClassWithId needs no second test, since it can only reuse a description that passed here.
    if (!allow_(meta->name))
      throw Fault("the file holds a record of type '" + meta->name + "', which is not part of a saved game");
    // Each member name takes at least its one length byte, which bounds the reserve below by the
    // bytes left.
    std::int32_t count = Count("member count", 1);
    meta->memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) meta->memberNames.push_back(Text());
    return meta;
  }
  void ReadMemberTypes(ClassMeta& meta) {
    const std::size_t count = meta.memberNames.size();
    Need(count);
    meta.memberTypes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t t = U8();
      if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        throw Fault("unknown member kind " + std::to_string(t));
      meta.memberTypes[i].type = static_cast<BinaryType>(t);
    }
    // The extra data needs a second pass because the file lists all kind bytes first: for a
    // primitive and a class member it holds two kind bytes, then the primitive kind, then the
    // class name and library id.
    for (MemberType& m : meta.memberTypes) {
      switch (m.type) {
        case BinaryType::Primitive:
          m.primitive = ReadPrimitiveKind(false);
          break;
        case BinaryType::PrimitiveArray:
          m.primitive = ReadPrimitiveKind(true);
          break;
        case BinaryType::SystemClass:
          m.className = Text();
          break;
        case BinaryType::Class:
          m.className = Text();
          m.libraryId = I32();
          break;
        default:
          break;
      }
    }
    meta.hasTypes = true;
  }

  std::int32_t ReadObject(std::uint8_t type, int depth) {
    // Each level of nesting is a level of recursion, so the limit bounds the call stack. Top-level
    // records have depth 0; with the default limit of 32, depth 32 is still read and 33 is
    // refused.
    if (depth > limits_.maxDepth) throw Fault("records are nested too deeply");
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryObjectString: {
        std::int32_t id = NewObjectId();
        Object o;
        o.kind = Object::Kind::String;
        o.text = Text();
        doc_.objects.emplace(id, std::move(o));
        return id;
      }
      case RecordType::ClassWithId: {
        std::int32_t id = NewObjectId();
        std::int32_t metaId = I32();
        auto it = metaById_.find(metaId);
        if (it == metaById_.end())
          throw Fault("a class record refers to class " + std::to_string(metaId) + ", which came before it nowhere");
        // The reference into metaById_ holds while nested records add classes, because
        // unordered_map does not move its elements when it grows.
        return ReadClassValues(id, it->second, depth);
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembers: {
        std::int32_t id = 0;
        auto meta = ReadClassInfo(id);
        const bool typed = type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes) ||
                           type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes);
        const bool system = type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes) ||
                            type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembers);
        // The member types stand before the library id in the record, so these two reads cannot be
        // swapped.
        if (typed) ReadMemberTypes(*meta);
        meta->system = system;
        if (!system) {
          meta->libraryId = I32();
          CheckLibrary(meta->libraryId);
        }
        // Registered before the values are read, so an object nested in this one can already be of
        // the same class through ClassWithId.
        metaById_[id] = meta;
        return ReadClassValues(id, meta, depth);
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(depth);
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::int32_t id = NewObjectId();
        // No check against the bytes left: a short null run can stand for many elements.
        // ReadElements reserves nothing for the length, so a large one alone costs no memory.
        std::int32_t length = Count("array length", 0);
        return ReadElements(id, length, nullptr, depth);
      }
      case RecordType::ArraySinglePrimitive: {
        std::int32_t id = NewObjectId();
        std::int32_t length = I32();
        PrimitiveType element = ReadPrimitiveKind(true);
        return ReadPrimitiveElements(id, length, element);
      }
      default:
        throw Fault(std::string("unexpected ") + RecordTypeName(type) + " record");
    }
  }

  std::int32_t ReadClassValues(std::int32_t id, const std::shared_ptr<const ClassMeta>& meta, int depth) {
    // Reserve the id first, so that a record inside this one cannot take it.
    doc_.objects[id].kind = Object::Kind::Class;
    std::vector<Value> values;
    // A ClassWithId record can name a class of many members in a few bytes; since each member
    // takes at least one byte, the bytes left cap the reservation.
    values.reserve(meta->memberNames.size() < Left() ? meta->memberNames.size() : Left());
    for (std::size_t i = 0; i < meta->memberNames.size(); ++i)
      values.push_back(ReadMember(meta->hasTypes ? &meta->memberTypes[i] : nullptr, depth));
    // Looked up again because reading the members may have added objects to the same container.
    Object& o = doc_.objects[id];
    o.meta = meta;
    o.members = std::move(values);
    return id;
  }

  std::int32_t ReadBinaryArray(int depth) {
    std::int32_t id = NewObjectId();
    std::uint8_t shape = U8();
    if (shape != static_cast<std::uint8_t>(BinaryArrayType::Single) &&
        shape != static_cast<std::uint8_t>(BinaryArrayType::SingleOffset))
      throw Fault("only one-dimensional arrays are supported (array shape " + std::to_string(shape) + ")");
    std::int32_t rank = I32();
    if (rank != 1) throw Fault("only one-dimensional arrays are supported (rank " + std::to_string(rank) + ")");
    std::int32_t length = I32();
    if (length < 0) throw Fault("a negative array length (" + std::to_string(length) + ")");
    if (shape == static_cast<std::uint8_t>(BinaryArrayType::SingleOffset))
      I32();  // lower bound: positions count from 0
    MemberType element;
    std::uint8_t t = U8();
    if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      throw Fault("unknown member kind " + std::to_string(t));
    element.type = static_cast<BinaryType>(t);
    switch (element.type) {
      case BinaryType::Primitive:
        element.primitive = ReadPrimitiveKind(true);
        break;
      case BinaryType::PrimitiveArray:
        element.primitive = ReadPrimitiveKind(true);
        break;
      case BinaryType::SystemClass:
        element.className = Text();
        break;
      case BinaryType::Class:
        element.className = Text();
        element.libraryId = I32();
        break;
      default:
        break;
    }
    // Primitive elements lie back to back as bare values, while the other kinds give a record for
    // each element or run of nulls.
    if (element.type == BinaryType::Primitive) return ReadPrimitiveElements(id, length, element.primitive);
    return ReadElements(id, length, &element, depth);
  }

  std::int32_t ReadPrimitiveElements(std::int32_t id, std::int32_t length, PrimitiveType type) {
    if (length < 0) throw Fault("a negative array length (" + std::to_string(length) + ")");
    const std::size_t each = static_cast<std::size_t>(PrimitiveSize(type));
    // PrimitiveSize is not 0 here, as ReadPrimitiveKind(true) refuses such kinds, so the test
    // limits the length before the reserve: 1000 Int32 values need 4000 bytes left.
    if (static_cast<std::uint64_t>(length) * each > Left())
      throw Fault("an array of " + std::to_string(length) + " values is longer than the " + std::to_string(Left()) +
                  " bytes left");
    Object o;
    o.kind = Object::Kind::PrimitiveArray;
    o.length = length;
    o.primitives.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) o.primitives.push_back(ReadPrimitive(type));
    doc_.objects.emplace(id, std::move(o));
    return id;
  }

  // Keeps only non-null elements, each with its position. For length 5, a value, a run of three
  // nulls and a value give entries at 0 and 4, while o.length still tells 5.
  std::int32_t ReadElements(std::int32_t id, std::int32_t length, const MemberType* /*element*/, int depth) {
    doc_.objects[id].kind = Object::Kind::Array;
    std::vector<std::pair<std::int32_t, Value>> elements;
    std::int32_t position = 0;
    while (position < length) {
      std::int32_t nullRun = 0;
      Value v = ReadRecordValue(depth, true, &nullRun);
      if (nullRun > 0) {
        // Compared with the room left, because position + nullRun could overflow; a run may end
        // exactly at the array's end.
        if (nullRun > length - position) throw Fault("a run of nulls goes past the end of its array");
        position += nullRun;
        continue;
      }
      if (v.kind != Value::Kind::Null) elements.emplace_back(position, std::move(v));
      ++position;
    }
    Object& o = doc_.objects[id];
    o.length = length;
    o.elements = std::move(elements);
    return id;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const Reader::ClassFilter& allow_;
  Document& doc_;
  ReadLimits limits_;
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> metaById_;
};

}  // namespace

// Meaningful for Single and Double only, whose raw field holds the bits of a double; memcpy
// reinterprets the bits without converting.
double Primitive::AsDouble() const {
  double d;
  std::memcpy(&d, &raw, 8);
  return d;
}

bool Primitive::IsInteger() const {
  switch (type) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

// Returns false and leaves out untouched for other kinds and for unsigned values above the signed
// range: 9223372036854775807 fits, one more does not.
bool Primitive::ToInt64(std::int64_t& out) const {
  switch (type) {
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
      out = AsSigned();
      return true;
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
      out = static_cast<std::int64_t>(raw);
      return true;
    default:
      return false;
  }
}

ReadResult Reader::Read(const std::uint8_t* data, std::size_t size, const ClassFilter& allowClass, Document& out,
                        ReadLimits limits) {
  ReadResult result;
  out = Document{};
  try {
    Parser(data, size, allowClass, out, limits).Run();
    // A root id of 0 is let through without a root object; otherwise the root must be among the
    // objects read, which is known only once the pass is over.
    if (out.rootId != 0 && !out.Find(out.rootId))
      throw Fault("the root object " + std::to_string(out.rootId) + " is not in the file");
    result.ok = true;
  } catch (const Fault& fault) {
    result.error = fault.what();
    // Drops the objects read before the fault, so a failed read leaves an empty Document.
    out = Document{};
  } catch (const std::bad_alloc&) {
    result.error = "the file needs more memory than it can justify";
    out = Document{};
  }
  return result;
}

}  // namespace nrbf
