// crewfall_workload N [--offset] [--check layout.json]: runs the shared simulation workload with N agents for 1320
// frames of 1/60 s (physics at 50 steps per second), measures the CPU time of frames 120 to 1319 and prints one
// RESULT line with the timings and the workload's own counts.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "WorkloadMap.h"
#include "WorkloadScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// At 60 frames a second this is 2 s of warm-up and then 20 s of measuring, or about 1000 physics
// steps in the measured part.
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 1200;
constexpr float kFrame = 1.f / 60.f;

// CPU time of the calling thread only: time spent asleep or work done on other threads does not
// show in it.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

int Usage() {
  std::fprintf(stderr, "usage: crewfall_workload N [--offset] [--cell size] [--check peer-workload-layout.json]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  workload::Options options;
  // Text that is not a number becomes 0 here, which the range check after the loop rejects.
  options.agents = std::atoi(argv[1]);
  std::string check;
  // An option that takes a value advances i past it. When the value is missing, as in a trailing
  // --cell, no branch matches and the usage text is shown.
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--offset") == 0)
      options.offset = true;
    else if (std::strcmp(argv[i], "--cell") == 0 && i + 1 < argc)
      options.cellSize = static_cast<float>(std::atof(argv[++i]));
    else if (std::strcmp(argv[i], "--check") == 0 && i + 1 < argc)
      check = argv[++i];
    else
      return Usage();
  }
  if (options.agents < 1 || options.agents > workload::kMaxAgents) return Usage();

  // Declared before the scene, which refers to it, so it is destroyed after the scene.
  const workload::Layout layout = workload::Generate();
  // A layout that differs ends the run with status 1 before anything is simulated; wrong arguments
  // give 2.
  if (!check.empty()) {
    const std::string diff = workload::CompareWithFile(layout, check);
    if (!diff.empty()) {
      std::fprintf(stderr, "layout check failed: %s\n", diff.c_str());
      return 1;
    }
    std::fprintf(stderr, "layout matches %s\n", check.c_str());
  }

  workload::WorkloadScene scene(layout, options);
  engine::World& world = scene.world();
  // Warm-up frames change the world but not the result's counts, which are cleared right after
  // them.
  for (int f = 0; f < kWarmFrames; ++f) world.Frame(kFrame);
  scene.ResetCounts();
  std::vector<double> ms;
  // Reserved up front so that the list does not reallocate between measured frames.
  ms.reserve(kMeasuredFrames);
  for (int f = 0; f < kMeasuredFrames; ++f) {
    const double t0 = ThreadCpuMs();
    world.Frame(kFrame);
    ms.push_back(ThreadCpuMs() - t0);
  }
  double total = 0;
  for (double v : ms) total += v;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // The index is worked out for 1200 frames, 0.95 * 1200 = 1140 and one less from zero, so it must
  // change together with kMeasuredFrames.
  const double p95 = sorted[1139];  // nearest rank: the 1140th smallest of 1200
  // Needed before printing: the ray totals reach the counts only through this call.
  scene.CollectSightCounts();
  const workload::Counts& c = scene.counts();
  const double steps = static_cast<double>(c.steps);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "RESULT n=%d frames=%d steps=%llu avg_ms=%.4f p95_ms=%.4f rays=%llu rays_per_step=%.1f los_clear=%.1f%% "
      "arrivals=%llu paths=%llu stuck=%llu reach_enters=%llu checksum=%.4f\n",
      options.agents, kMeasuredFrames, static_cast<unsigned long long>(c.steps), total / kMeasuredFrames, p95,
      static_cast<unsigned long long>(c.rays), steps > 0 ? static_cast<double>(c.rays) / steps : 0.0,
      c.rays ? 100.0 * static_cast<double>(c.losClear) / static_cast<double>(c.rays) : 0.0,
      static_cast<unsigned long long>(c.arrivals), static_cast<unsigned long long>(c.paths),
      static_cast<unsigned long long>(c.stuck), static_cast<unsigned long long>(c.reachEnters), scene.Checksum());
  // Linux reports ru_maxrss in KiB, hence the division. It goes to stderr, which leaves the RESULT
  // line alone on stdout.
  std::fprintf(stderr, "peak_rss_mib=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
