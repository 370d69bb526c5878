#pragma once
// The most memory the process has held resident at once since it started (the operating system's high-water mark),
// in bytes; -1 where the system does not tell.
#include <cstdint>

namespace engine {

std::int64_t PeakResidentBytes();

}  // namespace engine
