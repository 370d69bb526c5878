/*
 * Builds a clip whose rate is positive, whose channel count is 1 or 2 and whose id is unique
 * within the process.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      id_(nextClipId++),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  // Drops a trailing partial frame: 7 stereo samples become 6, which is 3 whole frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

}  // namespace engine
