#pragma once
// Sound through OpenAL (OpenAL Soft on the desktop; the phone build's toolchain provides the same API). Each voice
// is one AL source; each clip becomes one AL buffer the first time it plays. Sound is 2D: sources sit on the
// listener. A missing sound device never stops the game: Open falls back to OpenAL Soft's null output
// (ALSOFT_DRIVERS=null), and when the library has already settled on its drivers, to a loopback device that this
// backend renders and discards in Update, so sources still play and end on time. One backend at a time per process
// (OpenAL has one current context).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  enum class Output { Device, NullDriver, Loopback };
  enum class OpenMode {
    Auto,          // the default device, else the null driver, else a loopback device
    SkipDevice,    // straight to the fallbacks (tests of the no-device path)
    LoopbackOnly,  // a loopback device only (timing driven by Update)
  };

  // nullptr (with a warning) only when OpenAL cannot open anything at all.
  static std::shared_ptr<OpenAlAudioBackend> Open(OpenMode mode = OpenMode::Auto);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  Output output() const { return output_; }
  const std::string& deviceName() const { return deviceName_; }

  std::string_view name() const override { return "openal"; }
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

 private:
  struct Device;
  OpenAlAudioBackend() = default;
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void ReleaseUnusedBuffers();

  std::unique_ptr<Device> device_;
  Output output_ = Output::Device;
  std::string deviceName_;
  struct Buffer {
    unsigned id = 0;
    std::weak_ptr<const AudioClip> clip;
  };
  std::unordered_map<std::uint64_t, Buffer> buffers_;   // by clip id
  std::unordered_map<Voice, unsigned> sources_;         // voice -> AL source
  std::unordered_map<Voice, std::uint64_t> voiceClip_;  // voice -> clip id on it
  Voice next_ = 1;
  double pendingFrames_ = 0.0;  // loopback: fraction of a sample frame carried to the next Update
  std::vector<short> scratch_;
  int updates_ = 0;
};

}  // namespace engine
