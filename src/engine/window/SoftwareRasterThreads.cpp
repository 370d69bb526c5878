#include "engine/window/SoftwareRasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {
// The software rasteriser refuses counts past this many threads.
constexpr int kSoftwareRasterMaxThreads = 16;
constexpr const char* kSoftwareRasterThreadsVariable = "LP_NUM_THREADS";

int UsableCores() {
#if defined(__linux__)
  // Pinned to a few cores (taskset, a phone's big cluster), the process has fewer than the machine.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}
}  // namespace

int SoftwareRasterThreadsFor(int cores) { return std::clamp(cores + 1, 1, kSoftwareRasterMaxThreads); }

std::optional<std::string> SoftwareRasterThreadsSetting(const char* current, int cores) {
  if (current || cores <= 0) return std::nullopt;
  return std::to_string(SoftwareRasterThreadsFor(cores));
}

void ConfigureSoftwareRasterThreads() {
  auto setting = SoftwareRasterThreadsSetting(std::getenv(kSoftwareRasterThreadsVariable), UsableCores());
  if (setting) setenv(kSoftwareRasterThreadsVariable, setting->c_str(), 0);
}

}  // namespace engine
