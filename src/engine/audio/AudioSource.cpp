/*
 * Drives at most one backend voice for the source's clip. The first Play creates the voice, later
 * ones reuse it, and OnDisable destroys it. Settings are held here and handed to the voice at
 * Start and on each change, so they can be set before a voice exists. While enabled, the source is
 * registered with the audio system, which reaches its voice through MoveVoice when the backend
 * changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

// A start time left by SetTime is not copied either, so the copy's first Play begins at 0.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip(other.clip),
      clipName(other.clipName),
      playOnAwake(other.playOnAwake),
      settings_(other.settings_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() = default;  // the voice went with OnDisable

void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
  f.Add("clipName", &AudioSource::clipName).Add("playOnAwake", &AudioSource::playOnAwake);
}

// Looked up on each call and not stored, because the system can swap its backend at any time. Null
// when the world has no audio system.
AudioBackend* AudioSource::Backend() const {
  AudioSystem* sys = world().findSystem<AudioSystem>();
  return sys ? &sys->backend() : nullptr;
}

// Mute only zeroes the volume given to the backend; settings_.volume keeps its value, so unmuting
// restores it.
VoiceSettings AudioSource::Effective() const {
  VoiceSettings s = settings_;
  if (mute_) s.volume = 0.f;
  return s;
}

void AudioSource::Awake() {
  if (!clip && !clipName.empty()) {
    clip = world().system<AudioSystem>().FindClip(clipName);
    if (!clip) Log::Warning("[Audio] " + gameObject().name() + ": no sound named \"" + clipName + "\"");
  }
}

void AudioSource::OnEnable() {
  world().system<AudioSystem>().Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  ReleaseVoice();
  pendingStart_ = 0.f;
  if (AudioSystem* sys = world().findSystem<AudioSystem>()) sys->Unregister(*this);
}

void AudioSource::ReleaseVoice() {
  if (voice_ == 0) return;
  if (AudioBackend* b = Backend()) b->DestroyVoice(voice_);
  voice_ = 0;
  playing_.reset();
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioBackend& b = world().system<AudioSystem>().backend();
  if (voice_ == 0) voice_ = b.CreateVoice();
  // Remembered apart from clip, which callers may reassign while the voice still plays the old
  // one; MoveVoice needs the clip actually on the voice.
  playing_ = clip;
  b.Start(voice_, clip, Effective(), pendingStart_);
  // The start time serves one Play: after SetTime(3) on a stopped source, the next Play begins at
  // 3 s and the one after it at 0.
  pendingStart_ = 0.f;
}

void AudioSource::Pause() {
  if (AudioBackend* b = Backend(); b && voice_) b->Pause(voice_);
}

void AudioSource::UnPause() {
  if (AudioBackend* b = Backend(); b && voice_) b->Resume(voice_);
}

void AudioSource::Stop() {
  if (AudioBackend* b = Backend(); b && voice_) b->Stop(voice_);
  pendingStart_ = 0.f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // The system clamps the product to 0..1, so volume 0.5 with scale 3 plays at 1. Later changes to
  // this source's volume, pitch or mute do not reach the one-shot.
  world().system<AudioSystem>().PlayOneShot(oneShot, mute_ ? 0.f : settings_.volume * volumeScale, settings_.pitch);
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = Backend();
  return b && voice_ && b->Status(voice_).state == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
  AudioBackend* b = Backend();
  return b && voice_ && b->Status(voice_).state == VoiceState::Paused;
}

float AudioSource::time() const {
  AudioBackend* b = Backend();
  if (b && voice_) {
    VoiceStatus s = b->Status(voice_);
    if (s.state != VoiceState::Stopped) return s.time;
  }
  // A stopped or finished voice reports the time the next Play will start from, normally 0.
  return pendingStart_;
}

void AudioSource::SetTime(float seconds) {
  seconds = std::max(seconds, 0.f);
  AudioBackend* b = Backend();
  // A paused voice counts as live here, so it is moved directly and nothing is left pending.
  if (b && voice_ && b->Status(voice_).state != VoiceState::Stopped)
    b->Seek(voice_, seconds);
  else
    pendingStart_ = seconds;
}

void AudioSource::SetVolume(float v) {
  settings_.volume = std::clamp(v, 0.f, 1.f);
  if (AudioBackend* b = Backend(); b && voice_) b->Apply(voice_, Effective());
}

void AudioSource::SetPitch(float p) {
  settings_.pitch = std::max(p, 0.01f);
  if (AudioBackend* b = Backend(); b && voice_) b->Apply(voice_, Effective());
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  if (AudioBackend* b = Backend(); b && voice_) b->Apply(voice_, Effective());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioBackend* b = Backend(); b && voice_) b->Apply(voice_, Effective());
}

void AudioSource::MoveVoice(AudioBackend& from, AudioBackend& to) {
  if (voice_ == 0) return;
  // Read before the voice is destroyed, as the position and state are lost with it.
  VoiceStatus status = from.Status(voice_);
  from.DestroyVoice(voice_);
  voice_ = to.CreateVoice();
  if (status.state != VoiceState::Stopped && playing_) {
    to.Start(voice_, playing_, Effective(), status.time);
    // Start sets the voice playing, so a paused source has to be paused again on the new backend.
    if (status.state == VoiceState::Paused) to.Pause(voice_);
  }
}

}  // namespace engine
