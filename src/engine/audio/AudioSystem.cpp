/*
 * Holds the clips by name, the current backend and the voices of one-shot sounds. Enabled sources
 * register here but manage their own voices; one-shots have no such owner, so BeginFrame polls
 * them and destroys those that have stopped. The headless backend lives as long as the system and
 * takes over whenever no other is set.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : System(world), headless_(std::make_shared<HeadlessAudioBackend>()) {
  backend_ = headless_;
}

AudioSystem::~AudioSystem() {
  for (AudioBackend::Voice v : oneShots_) backend_->DestroyVoice(v);
}

AudioSystem& AudioSystem::Current() { return World::Current().system<AudioSystem>(); }

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  std::shared_ptr<AudioBackend> next = backend ? std::move(backend) : std::shared_ptr<AudioBackend>(headless_);
  // Setting the current backend again must change nothing; going on would restart the sources'
  // voices and cut off the one-shots.
  if (next == backend_) return;
  // Each source reads its position from the old backend and starts on the new one, so both must be
  // alive here and backend_ is replaced last.
  for (AudioSource* s : sources_) s->MoveVoice(*backend_, *next);
  for (AudioBackend::Voice v : oneShots_) backend_->DestroyVoice(v);  // short effects are not worth carrying over
  oneShots_.clear();
  backend_ = std::move(next);
}

HeadlessAudioBackend* AudioSystem::headless() { return backend_ == headless_ ? headless_.get() : nullptr; }

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Copied out first, since clip is empty once moved. A clip with a name already present replaces
  // the entry, while sources holding the old clip keep it through their shared pointer.
  std::string name = clip->name();
  clips_[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::optional<int> AudioSystem::LoadFolder(const std::string& folder) {
  std::vector<std::string> errors;
  auto clips = WavReader::LoadFolder(folder, &errors);
  for (const std::string& e : errors) Log::Error("[Audio] " + e);
  if (!clips) {
    Log::Error("[Audio] " + folder + ": not a readable folder");
    return std::nullopt;
  }
  for (auto& c : *clips) AddClip(std::move(c));
  // Counts the clips loaded, so two that share a name count as 2 though only the later one stays
  // findable.
  return static_cast<int>(clips->size());
}

void AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
  if (!clip) return;
  AudioBackend::Voice v = backend_->CreateVoice();
  VoiceSettings s;
  s.volume = std::clamp(volume, 0.f, 1.f);
  s.pitch = std::max(pitch, 0.01f);
  backend_->Start(v, clip, s, 0.f);
  // Kept so that BeginFrame can destroy the voice once it stops.
  oneShots_.push_back(v);
}

bool AudioSystem::PlayOneShot(std::string_view name, float volume) {
  auto clip = FindClip(name);
  if (!clip) return false;
  PlayOneShot(clip, volume);
  return true;
}

void AudioSystem::BeginFrame() {
  // Runs before the sweep, so a one-shot that ends during this update can be destroyed in the same
  // call.
  backend_->Update(world().time().unscaledDeltaTime());
  auto finished = [this](AudioBackend::Voice v) {
    if (backend_->Status(v).state != VoiceState::Stopped) return false;
    backend_->DestroyVoice(v);
    return true;
  };
  // The predicate destroys voices as a side effect, which works because remove_if tests each
  // element exactly once.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), finished), oneShots_.end());
}

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would have its voice moved twice in SetBackend, the second time asking
  // the old backend about a voice of the new one.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace engine
