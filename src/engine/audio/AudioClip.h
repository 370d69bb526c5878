#pragma once
// A sound held in memory: 16-bit PCM samples, mono or stereo, interleaved. Immutable once made; shared by every
// source that plays it (std::shared_ptr). Backends upload it once, keyed by id(). Made from WAV files by WavReader.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  int frequency() const { return frequency_; }  // frames per second
  int channels() const { return channels_; }
  int frames() const { return static_cast<int>(samples_.size() / static_cast<size_t>(channels_)); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }  // seconds
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  std::uint64_t id_;
  int frequency_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
