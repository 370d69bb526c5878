/*
 * Reads the process's peak resident size from getrusage and scales it to bytes, giving -1 if the
 * call fails or the platform is unsupported.
 */
#include "engine/window/PeakMemory.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace engine {

std::int64_t PeakResidentBytes() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
#if defined(__APPLE__)
  return static_cast<std::int64_t>(usage.ru_maxrss);  // bytes there
#else
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
#endif
#else
  return -1;
#endif
}

}  // namespace engine
