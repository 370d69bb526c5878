/*
 * Turns a stream of frame times into running totals and a histogram, then reads percentiles back
 * by counting up from the shortest bin. AddFrame does all the counting. The queries derive their
 * numbers from it and change nothing, so Summary can be asked for mid-run.
 */
#include "engine/window/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

FrameStats::FrameStats(double startUpSeconds) : startUp_(std::max(startUpSeconds, 0.0)), bins_(kBins, 0u) {}

void FrameStats::AddFrame(double seconds) {
  seconds = std::max(seconds, 0.0);
  ++frames_;
  seconds_ += seconds;
  // The test uses the total with this frame included, so the frame that crosses the limit is
  // measured in full: with a 1 s start-up, a 20 ms frame ending at 1.01 s counts as 20 ms.
  if (seconds_ <= startUp_) return;
  ++measuredFrames_;
  measuredSeconds_ += seconds;
  longest_ = std::max(longest_, seconds);
  // Whole bins from a rounded count of microseconds: 5 ms lands in the bin that starts at 5 ms, not the one below.
  const long long micros = std::llround(seconds * 1e6);
  const long long bin = micros / std::llround(kBinSeconds * 1e6);
  ++bins_[static_cast<size_t>(std::min<long long>(bin, kBins - 1))];
}

double FrameStats::framesPerSecond() const {
  return measuredSeconds_ > 0.0 ? static_cast<double>(measuredFrames_) / measuredSeconds_ : 0.0;
}

double FrameStats::Percentile(double share) const {
  if (measuredFrames_ == 0) return 0.0;
  share = std::clamp(share, 0.0, 1.0);
  // Five frames and share 0.5 give ceil(2.5), rank 3. The small subtraction keeps rounding error
  // from lifting a whole product to the next rank.
  const auto rank = std::max<long long>(1, static_cast<long long>(std::ceil(share * measuredFrames_ - 1e-9)));
  long long seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[static_cast<size_t>(bin)];
    if (seen >= rank) return bin == kBins - 1 ? longest_ : bin * kBinSeconds;
  }
  return longest_;
}

std::string FrameStats::Summary() const {
  char text[200];
  if (measuredFrames_ == 0) {
    std::snprintf(text, sizeof text, "%d frame%s in %.1f s, all of them within the first %.1f s of start-up", frames_,
                  frames_ == 1 ? "" : "s", seconds_, startUp_);
  } else {
    std::snprintf(text, sizeof text,
                  "%d frames in %.1f s: median %.1f ms, 95th percentile %.1f ms, %.0f frames a second after start-up",
                  frames_, seconds_, Percentile(0.5) * 1e3, Percentile(0.95) * 1e3, framesPerSecond());
  }
  return text;
}

}  // namespace engine
