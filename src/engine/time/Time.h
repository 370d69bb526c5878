#pragma once
// The world's clocks, advanced once per frame by World::Frame. All values in seconds. The game clock follows the time
// scale; the unscaled clock does not. The wall clock is virtual in headless runs (a fixed start plus unscaled time),
// so runs are reproducible; the window uses the real one.
#include <functional>

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float timeScale() const { return timeScale_; }
  // Applies from the next frame on; negative values are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // The most game time one frame may advance; the unscaled clock always advances by the whole frame.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  int frameCount() const { return frameCount_; }
  // Seconds since 1970-01-01 00:00 local time.
  double wallClockSeconds() const { return wallClock_ ? wallClock_() : virtualWallStart_ + unscaledTime_; }

  // Used by the world.
  void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
  void SetVirtualWallStart(double seconds) { virtualWallStart_ = seconds; }
  void BeginFrame(float unscaledDt);
  void AdvanceFixed() { fixedTime_ += fixedDeltaTime_; }

 private:
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.f;
  float maximumDeltaTime_ = 1.f / 3.f;
  int frameCount_ = 0;
  double virtualWallStart_ = 0.0;
  std::function<double()> wallClock_;
};

}  // namespace engine
