#pragma once
// Reads RIFF/WAVE sound files into AudioClips: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or
// stereo (WAVE_FORMAT_EXTENSIBLE included), converted to 16-bit samples. Pure file work, no audio device, so sound
// names and lengths are known headless. A clip is named after its file without the extension.
// Errors name the file and the part that is wrong, e.g. "sfx_click.wav: fmt: 3 channels are not supported".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
 public:
  static std::shared_ptr<const AudioClip> Parse(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                                std::string* error = nullptr, const std::string& fileName = {});
  static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string* error = nullptr);
  // Every ".wav" file directly in the folder (not below), sorted by name. Files that fail are skipped, each with
  // its message appended to `errors`. Empty optional when the folder cannot be listed.
  static std::optional<std::vector<std::shared_ptr<const AudioClip>>> LoadFolder(
      const std::string& folder, std::vector<std::string>* errors = nullptr);
  // A 16-bit PCM WAV file of the clip (tools and tests).
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
};

}  // namespace engine
