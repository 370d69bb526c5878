#pragma once
// Frame times of a windowed run, summed up for the report at its end: the median and 95th percentile frame time and
// the frame rate, counted only once start-up is over (the first `startUpSeconds` of the run, while the first frames
// upload meshes, build glyphs and load the stage, say little about how the game runs). Frames go into a fixed
// histogram of 10 microsecond bins, so a run of any length costs the same small memory and the percentiles are exact
// to a bin. Pure arithmetic on seconds; the window feeds it the time between frame starts.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  static constexpr double kBinSeconds = 1e-5;
  static constexpr int kBins = 25000;  // up to a quarter of a second; longer frames count in the last bin

  explicit FrameStats(double startUpSeconds = 1.0);

  // One frame that took `seconds`; frames that end within the start-up only count towards the totals.
  void AddFrame(double seconds);

  int frames() const { return frames_; }                  // every frame
  double seconds() const { return seconds_; }             // of every frame
  int measuredFrames() const { return measuredFrames_; }  // after start-up
  double measuredSeconds() const { return measuredSeconds_; }
  // Frames a second after start-up; 0 before any frame was measured.
  double framesPerSecond() const;
  // The frame time (seconds) that `share` (0..1) of the frames after start-up took at most, by nearest rank: the
  // lower edge of the bin holding the ceil(share * n)-th shortest frame (a frame past the histogram reads as the
  // longest frame seen). 0 before any frame was measured.
  double Percentile(double share) const;
  double longestSeconds() const { return longest_; }

  // "3000 frames in 24.1 s: median 7.9 ms, 95th percentile 10.2 ms, 124 frames a second after start-up", or a note
  // that the run ended inside its start-up.
  std::string Summary() const;

 private:
  double startUp_;
  int frames_ = 0;
  double seconds_ = 0.0;
  int measuredFrames_ = 0;
  double measuredSeconds_ = 0.0;
  double longest_ = 0.0;
  std::vector<std::uint32_t> bins_;
};

}  // namespace engine
