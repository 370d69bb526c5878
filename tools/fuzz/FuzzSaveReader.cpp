// Fuzz target of the save-file reader: any input is read or refused with a message, never crashes, never trips a
// sanitizer, and whatever is read writes back to bytes that read back to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/GameDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeResult<GameData> read = GameDataCodec::Decode(data, size);
  if (read.ok() != read.error.empty()) __builtin_trap();
  if (!read.ok() || !read.value) return 0;
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(*read.value);
  DecodeResult<GameData> again = GameDataCodec::Decode(bytes.data(), bytes.size());
  if (!again.ok() || !again.value) __builtin_trap();
  if (GameDataCodec::Encode(*again.value) != bytes) __builtin_trap();
  return 0;
}
