#pragma once
// Where sound goes. The audio system owns one backend; sources drive voices through it. The headless backend
// records and advances on the clock the system feeds it; the window's OpenAL backend plays for real. Only backends
// in src/engine/window touch a sound API. Times in seconds of the clip (pitch 2 plays a 1 s clip in 0.5 s).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceSettings {
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback speed, > 0
  bool loop = false;
};

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceStatus {
  VoiceState state = VoiceState::Stopped;
  float time = 0.f;  // position in the clip
};

class AudioBackend {
 public:
  using Voice = std::uint32_t;  // 0 is no voice
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  virtual Voice CreateVoice() = 0;
  virtual void DestroyVoice(Voice voice) = 0;
  // Starts the clip from `startTime`, replacing whatever the voice played.
  virtual void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                     float startTime) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;  // a paused voice goes on; others are left alone
  virtual void Stop(Voice voice) = 0;
  virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
  virtual void Seek(Voice voice, float time) = 0;
  virtual VoiceStatus Status(Voice voice) const = 0;
  // Once per frame with the unscaled frame time (sound does not follow the game's time scale).
  virtual void Update(float unscaledDt) = 0;
};

}  // namespace engine
