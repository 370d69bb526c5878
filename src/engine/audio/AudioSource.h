#pragma once
// A sound player on a scene object: one clip at a time (the music source, an effect emitter), plus fire-and-forget
// one-shots. Playback runs on the audio system's backend in real time (not the game clock: pausing the game does not
// pause sound; call Pause). Disabling the component or its object stops it. Times are seconds of the clip.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // copies settings and clip, never the playing voice
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;  // used by the next Play
  std::string clipName;      // from data: looked up in the audio system's clips at Awake when no clip is set
  bool playOnAwake = false;  // Play when enabled

  static void DescribeFields(FieldList<AudioSource>& f);

  // Starts the clip from the start (or from the time set while stopped); restarts when already playing.
  void Play();
  void Pause();    // keeps the position
  void UnPause();  // goes on after Pause; a stopped source stays stopped
  void Stop();     // position back to 0
  // Plays a clip once on its own voice at volume x volumeScale, without disturbing the source's clip.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.f);

  bool isPlaying() const;  // playing and not paused
  bool isPaused() const;
  float time() const;
  void SetTime(float seconds);

  float volume() const { return settings_.volume; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return settings_.pitch; }
  void SetPitch(float p);  // kept above 0
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Used by the audio system when it changes backends: the voice moves over and goes on where it was.
  void MoveVoice(AudioBackend& from, AudioBackend& to);

 private:
  AudioBackend* Backend() const;
  VoiceSettings Effective() const;
  void ReleaseVoice();

  VoiceSettings settings_;
  bool mute_ = false;
  AudioBackend::Voice voice_ = 0;
  std::shared_ptr<const AudioClip> playing_;  // the clip on the voice
  float pendingStart_ = 0.f;
};

}  // namespace engine
