#pragma once
// Paces the windowed frame loop to a frame rate: after each frame it says how long to sleep so frames start on an
// even grid of 1/rate seconds. Deadlines advance from the previous deadline, not from when the frame ended, so
// sleeping's coarse granularity does not drift the rate down; a frame that overruns by more than one period
// restarts the grid instead of rushing later frames to catch up. Pure arithmetic on seconds of any steady clock.
namespace engine {

class FramePacer {
 public:
  // `framesPerSecond` 0 or less: uncapped, every wait is zero.
  explicit FramePacer(double framesPerSecond = 0.0) { SetRate(framesPerSecond); }

  // Changes the rate from the next frame on (the grid restarts).
  void SetRate(double framesPerSecond);
  double rate() const { return rate_; }
  bool capped() const { return period_ > 0.0; }

  // Called when a frame is done at `now` (seconds): how long to sleep before the next frame begins.
  double WaitAfterFrame(double now);

 private:
  double rate_ = 0.0;
  double period_ = 0.0;
  double deadline_ = 0.0;
  bool started_ = false;
};

}  // namespace engine
