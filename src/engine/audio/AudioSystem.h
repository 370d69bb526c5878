#pragma once
// The world's sound service: owns the audio backend (headless, recording, by default; the window installs OpenAL),
// keeps the clips loaded by name, plays one-shot effects and advances the backend once per frame (BeginFrame,
// unscaled frame time). Sources (AudioSource) play through it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/scene/System.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The current world's audio system (created when first asked for).
  static AudioSystem& Current();

  // Installs a backend (nullptr: the headless one); sources that were playing go on in the new one where they were.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The headless backend while it is the active one, else nullptr.
  HeadlessAudioBackend* headless();

  // Clips by name (a clip with a name already held replaces it).
  void AddClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }
  // Adds every WAV file of the folder; logs one error per unreadable file. The number added, or empty (with an
  // error line) when the folder cannot be listed.
  std::optional<int> LoadFolder(const std::string& folder);

  // Plays a clip once on a voice of its own, freed when it ends.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.f, float pitch = 1.f);
  // The same by clip name; false (nothing plays) when no clip has that name.
  bool PlayOneShot(std::string_view name, float volume = 1.f);
  int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

  void BeginFrame() override;

  // Used by AudioSource.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  std::shared_ptr<AudioBackend> backend_;
  std::shared_ptr<HeadlessAudioBackend> headless_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<AudioBackend::Voice> oneShots_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
