/*
 * Builds one output stream through out_: the constructor writes the header, callers write the root
 * and its members, and Finish() writes the deferred objects and the end record. Objects, strings
 * and libraries draw their ids from one counter that starts at kRootId, so the root must take the
 * first id. Three maps from text to id let a repeat be written as an id.
 */
#include "data/nrbf/NrbfGraphWriter.h"

namespace nrbf {

GraphWriter::GraphWriter() { out_.Header(kRootId); }

std::int32_t GraphWriter::LibraryId(const std::string& library) {
  auto it = libraries_.find(library);
  if (it != libraries_.end()) return it->second;
  std::int32_t id = NewId();
  libraries_.emplace(library, id);
  out_.Library(id, library);
  return id;
}

void GraphWriter::BeginClass(std::int32_t objectId, const ClassShape& shape) {
  // The name alone decides, so each later shape of that name must have the members of the first,
  // by whose description its values are read.
  auto known = classIds_.find(shape.name);
  if (known != classIds_.end()) {
    out_.ClassWithId(objectId, known->second);
    return;
  }
  // Libraries are named before the record that first uses them.
  std::vector<MemberType> types = shape.memberTypes;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].type == BinaryType::Class) types[i].libraryId = LibraryId(shape.memberLibraries.at(i));
  if (shape.library.empty()) {
    out_.SystemClassWithMembersAndTypes(objectId, shape.name, shape.memberNames, types);
  } else {
    std::int32_t library = LibraryId(shape.library);
    out_.ClassWithMembersAndTypes(objectId, shape.name, shape.memberNames, types, library);
  }
  classIds_.emplace(shape.name, objectId);
}

void GraphWriter::BeginClassArray(std::int32_t objectId, const std::string& elementClass, const std::string& library,
                                  std::int32_t length) {
  out_.BinaryArrayOfClass(objectId, length, elementClass, LibraryId(library));
}

void GraphWriter::String(const std::optional<std::string>& v) {
  if (!v) {
    out_.Null();
    return;
  }
  auto it = strings_.find(*v);
  if (it != strings_.end()) {
    out_.Reference(it->second);
    return;
  }
  std::int32_t id = NewId();
  strings_.emplace(*v, id);
  out_.ObjectString(id, *v);
}

void GraphWriter::Enum(const std::string& enumClass, const std::string& library, std::int32_t value) {
  ClassShape shape{enumClass, library, {"value__"}, {Primitive(PrimitiveType::Int32)}, {""}};
  BeginClass(NewId(), shape);
  Int32(value);
}

void GraphWriter::Defer(std::int32_t objectId, std::function<void(GraphWriter&, std::int32_t)> write) {
  pending_.emplace_back(objectId, std::move(write));
}

std::vector<std::uint8_t> GraphWriter::Finish() {
  while (!pending_.empty()) {
    // The entry leaves the queue before it runs, because its writer may defer further objects,
    // which this loop then also writes.
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next.second(*this, next.first);
  }
  out_.MessageEnd();
  return out_.take();
}

}  // namespace nrbf
