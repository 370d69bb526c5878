#pragma once
// Reads a file of the object-graph format into a Document, defensively: it takes only the class names the caller
// allows, checks every length against the bytes that remain, bounds the nesting depth and the object count, and
// allocates only in proportion to the bytes actually read. Any fault ends the read with one message (never a crash).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "data/nrbf/NrbfDocument.h"

namespace nrbf {

struct ReadLimits {
  int maxDepth = 32;  // records written inside records
  std::size_t maxObjects = 1u << 20;
};

struct ReadResult {
  bool ok = false;
  std::string error;  // set when !ok
};

class Reader {
 public:
  using ClassFilter = std::function<bool(const std::string& className)>;

  // Reads one whole stream, from its header to its end record; bytes after the end record are ignored.
  static ReadResult Read(const std::uint8_t* data, std::size_t size, const ClassFilter& allowClass, Document& out,
                         ReadLimits limits = {});
};

}  // namespace nrbf
