#pragma once
// The backend of runs without sound: nothing is heard, every start is recorded with its clip's name, and voices
// advance on the unscaled frame time fed to Update (pitch honoured, looping wraps, others stop at the clip's end),
// so playing state and positions behave as with a device. Installed by default.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend final : public AudioBackend {
 public:
  struct PlayRecord {
    std::string clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    float startTime = 0.f;  // position the clip started from
    double at = 0.0;        // the backend's clock (seconds of Update) when it started
  };

  std::string_view name() const override { return "headless"; }
  Voice CreateVoice() override;
  void DestroyVoice(Voice voice) override;
  void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
             float startTime) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void Apply(Voice voice, const VoiceSettings& settings) override;
  void Seek(Voice voice, float time) override;
  VoiceStatus Status(Voice voice) const override;
  void Update(float unscaledDt) override;

  // Every start so far, in order.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  std::vector<std::string> playedClipNames() const;
  void ClearRecords() { plays_.clear(); }
  int liveVoices() const { return static_cast<int>(voices_.size()); }
  double clock() const { return clock_; }

 private:
  struct VoiceData {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    VoiceStatus status;
  };
  std::unordered_map<Voice, VoiceData> voices_;
  std::vector<PlayRecord> plays_;
  Voice next_ = 1;
  double clock_ = 0.0;
};

}  // namespace engine
