#pragma once
// Owns the one background-music source: pauses, resumes, fades, stops (optionally letting the pitch sink with the
// volume), changes the clip and loads tracks ("tracks/<id>") from the built-in resources. Every fade, pitch glide and
// delayed start carries the tween id "AudioSourceReal", so a new one cancels the old. Sound runs on the real clock, so
// fades do too: they work while the game is paused. The music toggle (a UIToggle) fades music in and out.
// Operations are static and do nothing without an instance. Main thread; OnClipChanged may be joined from any thread.
#include <functional>
#include <memory>
#include <string>

#include "audio/UIToggle.h"
#include "data/FileStatus.h"
#include "data/ListenerList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class MusicManager : public engine::ComponentT<MusicManager> {
 public:
  static constexpr const char* kTweenId = "AudioSourceReal";

  engine::Handle<engine::AudioSource> audioSourceReal;  // the AudioSource on this object when unset
  std::shared_ptr<const engine::AudioClip> defaultClip;
  engine::Handle<UIToggle> musicToggle;  // may be absent
  float maxVolume = 0.75f;
  // The track the scene starts with ("tracks/" + startTrack), decoded when the scene starts; empty: none.
  std::string startTrack;
  bool playOnStart = true;

  using ClipChangedDelegate = std::function<void(const std::string& clipName)>;
  using Done = std::function<void()>;
  using Result = std::function<void(bool)>;
  using Loaded = std::function<void(std::shared_ptr<const engine::AudioClip>, FileStatus)>;

  static MusicManager* instance();
  static std::shared_ptr<const engine::AudioClip> AudioClip();
  // Makes `clip` current; a clip of the same name as the current one changes nothing and tells nobody.
  static void SetAudioClip(std::shared_ptr<const engine::AudioClip> clip);
  static float latency();
  static void SetLatency(float seconds);
  static ListenerList<const std::string&>& OnClipChanged();

  // maxVolume, or 1 without an instance.
  static float MaxVolume();
  // The music toggle's state; true without a toggle (or without an instance).
  static bool IsOn();
  static bool IsPlaying();

  static void Pause();
  // Resumes (or, when stopped, starts) the source; with fadeTime > 0 from volume 0 up to MaxVolume over fadeTime.
  static void UnPause(float fadeTime = 1.f);
  static void Stop(Done actionOnDone = {}, bool pitch = false, float fadeTime = 0.5f);
  static void FadeIn(Done actionOnDone, float volume, float fadeTime);
  static void FadeOut(Done actionOnDone, float fadeTime);
  static void SetPitch(float pitch, float timeAnim, Done actionOnDone = {}, std::function<void(float)> onUpdate = {});
  static void Init(Result actionOnDone, std::shared_ptr<const engine::AudioClip> clip, bool autoPlay = true,
                   float fadeTime = 0.5f);
  static void Play(Result actionOnDone = {}, float time = 0.f, bool loop = true, float fadeTime = 0.5f,
                   float audioSourceRealDelay = 0.f);
  static engine::Routine Load(Loaded actionOnDone, std::string fileId, std::string fileUrl = "", bool autoPlay = true,
                              bool downloadToPlay = false);
  static engine::Routine DoPlay(std::string fileName, bool autoPlay, Result onDone);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<MusicManager>& f);

 private:
  engine::AudioSource* source() const { return audioSourceReal.get(); }
  void StartNow(Result actionOnDone, float time, bool loop, float fadeTime);
  engine::Routine WaitAudioPlay(Result actionOnDone, float time, float fadeTime);
  void FadeVolume(float to, float duration, Done onDone, bool pitchFollows = false);

  engine::RoutineHandle waitAudioPlayRoutine_;
};
