#pragma once
// Keeps the CPU at most a few frames ahead of the GPU. Drivers queue the work of a swapped frame and return at once
// when nothing paces the swap (no vsync, as with the offscreen driver), and every queued frame keeps its command
// stream and the orphaned storage of its streamed vertex buffers alive: without a bound, memory grows as long as the
// game runs faster than the GPU draws. After each swap a fence is set; once more than `maxInFlight` are pending,
// the oldest is waited for. Owned by the Window; needs its GL context current.
#include <cstddef>
#include <deque>

#include <epoxy/gl.h>

namespace engine {

class FrameFences {
 public:
  static constexpr std::size_t kDefaultInFlight = 2;

  explicit FrameFences(std::size_t maxInFlight = kDefaultInFlight) : max_(maxInFlight < 1 ? 1 : maxInFlight) {}
  ~FrameFences();
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  // Marks the end of a frame's GL work; blocks while more than maxInFlight frames are still being drawn.
  void FrameSubmitted();

  std::size_t pending() const { return fences_.size(); }
  std::size_t maxInFlight() const { return max_; }
  // How many times FrameSubmitted had to wait for the GPU (for tests and benchmarks).
  long waits() const { return waits_; }

 private:
  void WaitOldest();

  std::size_t max_;
  std::deque<GLsync> fences_;
  long waits_ = 0;
};

}  // namespace engine
