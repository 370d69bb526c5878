/*
 * Drives one audio source through static calls that find the live manager in per-world statics. A
 * track goes from Load or DoPlay through Init, which swaps the current clip, to Play and StartNow,
 * which start it at volume 0; WaitAudioPlay then waits until playback has really advanced before
 * it fades the volume in. Fades, pitch glides and delayed starts share one tween id, so killing
 * that id cancels whichever is pending.
 */
#include "audio/MusicManager.h"

#include "audio/LazySoundClip.h"
#include "audio/SoundTrace.h"
#include "core/GameStateManager.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace {
// Held by the world, not the component: OnDestroy clears only the instance handle, so the clip,
// latency and listeners remain for a later manager in the same world.
struct MusicStatics {
  engine::Handle<MusicManager> instance;
  std::shared_ptr<const engine::AudioClip> audioClip;
  float latency = 0.f;
  ListenerList<const std::string&> onClipChanged;
};
MusicStatics& TheMusicStatics() { return engine::World::Current().statics<MusicStatics>(); }

// Limit in unscaled seconds for each of the two waits in WaitAudioPlay, so a start can take up to
// about ten seconds before it is given up.
constexpr float kStartWatchSeconds = 5.f;

void Trace(SoundTraceOutcome outcome) {
  auto clip = MusicManager::AudioClip();
  SoundTrace::Report(SoundTraceKind::Music, clip ? clip->name() : std::string(), outcome);
}
}  // namespace

MusicManager* MusicManager::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<MusicStatics>().instance.get() : nullptr;
}

std::shared_ptr<const engine::AudioClip> MusicManager::AudioClip() { return TheMusicStatics().audioClip; }

void MusicManager::SetAudioClip(std::shared_ptr<const engine::AudioClip> clip) {
  MusicStatics& s = TheMusicStatics();
  // Names are compared, not pointers, so a second decode of the same track leaves the first clip
  // in place. A null clip passes this test and is announced to the listeners as an empty name.
  if (s.audioClip && clip && s.audioClip->name() == clip->name()) return;
  s.audioClip = std::move(clip);
  s.onClipChanged.Invoke(s.audioClip ? s.audioClip->name() : std::string());
}

float MusicManager::latency() { return TheMusicStatics().latency; }
void MusicManager::SetLatency(float seconds) { TheMusicStatics().latency = seconds; }
ListenerList<const std::string&>& MusicManager::OnClipChanged() { return TheMusicStatics().onClipChanged; }

float MusicManager::MaxVolume() {
  MusicManager* self = instance();
  return self ? self->maxVolume : 1.f;
}

bool MusicManager::IsOn() {
  MusicManager* self = instance();
  return !self || !self->musicToggle || self->musicToggle->isOn();
}

bool MusicManager::IsPlaying() {
  MusicManager* self = instance();
  return self && self->source() && self->source()->isPlaying();
}

void MusicManager::DescribeFields(engine::FieldList<MusicManager>& f) {
  f.Add("maxVolume", &MusicManager::maxVolume)
      .Add("startTrack", &MusicManager::startTrack)
      .Add("playOnStart", &MusicManager::playOnStart);
}

void MusicManager::Awake() {
  TheMusicStatics().instance = engine::Handle<MusicManager>(this);
  if (!audioSourceReal) audioSourceReal = gameObject().GetComponent<engine::AudioSource>();
  if (!audioSourceReal) engine::Log::Error("[MusicManager] " + name() + ": no audio source for the music");
}

void MusicManager::OnDestroy() {
  MusicStatics& s = TheMusicStatics();
  // Another manager may have taken the slot in its own Awake; only the current holder may clear
  // it.
  if (s.instance.get() == this) s.instance.reset();
  world().tweens().KillId(kTweenId);
}

void MusicManager::Start() {
  // The toggle is joined once, here, so it must be assigned before Start for its changes to fade
  // the music.
  if (musicToggle)
    musicToggle->OnChangedAction(this, [](bool on) {
      if (on)
        FadeIn({}, MaxVolume(), 0.125f);
      else
        FadeOut({}, 0.5f);
    });
  // For "music_main" the resource is "tracks/music_main"; DoPlay strips the folder again to get
  // the clip's name.
  if (!startTrack.empty()) StartRoutine(DoPlay("tracks/" + startTrack, playOnStart, {}));
}

// Moves the volume from its present value to `to` on unscaled time. It kills no earlier tween
// itself; FadeIn, FadeOut and Play kill kTweenId before a fade of theirs gets here.
void MusicManager::FadeVolume(float to, float duration, Done onDone, bool pitchFollows) {
  engine::AudioSource* src = source();
  if (!src) return;
  // The tween keeps a handle instead of the raw pointer, because the source may be destroyed
  // during the fade; the getter then reads 0 and the setter does nothing.
  engine::Handle<engine::AudioSource> link = audioSourceReal;
  auto tween = world().tweens().To([link] { return link ? link->volume() : 0.f; },
                                   [link](float v) {
                                     if (link) link->SetVolume(v);
                                   },
                                   to, duration);
  tween.SetId(kTweenId).SetUpdate(true).SetLink(link);
  // The music slows down as it fades: the pitch follows the volume.
  if (pitchFollows)
    tween.OnUpdate([link] {
      if (link) link->SetPitch(link->volume());
    });
  if (onDone) tween.OnComplete(std::move(onDone));
}

void MusicManager::Pause() {
  MusicManager* self = instance();
  if (!self || !self->source()) return;
  self->source()->Pause();
  Trace(SoundTraceOutcome::Pause);
}

void MusicManager::UnPause(float fadeTime) {
  MusicManager* self = instance();
  if (!self || !self->source()) return;
  engine::AudioSource& src = *self->source();
  if (fadeTime > 0.f) {
    src.SetVolume(0.f);
    // With the music switched off the source goes on silently, so that switching it on fades it in.
    self->FadeVolume(IsOn() ? MaxVolume() : 0.f, fadeTime, {});
  }
  // A paused source continues from where it was; one already playing is left running and only its
  // volume fades.
  if (src.isPaused())
    src.UnPause();
  else if (!src.isPlaying() && src.clip)
    src.Play();  // a source the stage preparation stopped starts again from the top
  Trace(SoundTraceOutcome::UnPause);
}

// Without a source, when silent or when nothing plays, the callback runs at once; otherwise it
// runs when the fade completes, after the source has stopped. Init relies on this to bring in the
// next clip.
void MusicManager::Stop(Done actionOnDone, bool pitch, float fadeTime) {
  MusicManager* self = instance();
  engine::AudioSource* src = self ? self->source() : nullptr;
  if (!src) {
    if (actionOnDone) actionOnDone();
    return;
  }
  Trace(SoundTraceOutcome::Stop);
  if (fadeTime <= 0.f || src->volume() <= 0.f) {
    src->Stop();
    if (actionOnDone) actionOnDone();
    return;
  }
  if (!src->isPlaying()) {
    if (actionOnDone) actionOnDone();
    return;
  }
  engine::Handle<engine::AudioSource> link = self->audioSourceReal;
  self->FadeVolume(
      0.f, fadeTime,
      [link, actionOnDone] {
        if (link) {
          // The fade ends at volume 0, and with `pitch` set the pitch has sunk too. Both are
          // restored so that a later UnPause without a fade is heard normally.
          link->SetPitch(1.f);
          link->SetVolume(MaxVolume());
          link->Stop();
        }
        if (actionOnDone) actionOnDone();
      },
      pitch);
}

void MusicManager::FadeIn(Done actionOnDone, float volume, float fadeTime) {
  MusicManager* self = instance();
  if (!self) return;
  // Killed before the toggle is checked, so a call made with the music off still ends a running
  // fade although it starts none.
  self->world().tweens().KillId(kTweenId);
  if (!self->musicToggle || !self->musicToggle->isOn()) return;
  Trace(SoundTraceOutcome::Fade);
  self->FadeVolume(volume, fadeTime, std::move(actionOnDone));
}

void MusicManager::FadeOut(Done actionOnDone, float fadeTime) {
  MusicManager* self = instance();
  if (!self) return;
  // The source keeps playing at volume 0 after the fade, so a later FadeIn comes back further on
  // in the track, not at its start.
  self->world().tweens().KillId(kTweenId);
  Trace(SoundTraceOutcome::Fade);
  self->FadeVolume(0.f, fadeTime, std::move(actionOnDone));
}

// Glides the pitch on unscaled time, or sets it at once when timeAnim is zero or less, in which
// case neither callback runs.
void MusicManager::SetPitch(float pitch, float timeAnim, Done actionOnDone, std::function<void(float)> onUpdate) {
  MusicManager* self = instance();
  if (!self || !self->source()) return;
  if (timeAnim <= 0.f) {
    self->source()->SetPitch(pitch);
    return;
  }
  engine::Handle<engine::AudioSource> link = self->audioSourceReal;
  engine::Handle<UIToggle> toggle = self->musicToggle;
  auto tween = self->world().tweens().To([link] { return link ? link->pitch() : 1.f; },
                                         [link](float p) {
                                           if (link) link->SetPitch(p);
                                         },
                                         pitch, timeAnim);
  tween.SetId(kTweenId).SetUpdate(true).SetLink(link);
  tween.OnUpdate([link, toggle, onUpdate] {
    // The callback receives the volume, not the pitch, and only while a toggle exists and is on.
    if (onUpdate && link && toggle && toggle->isOn()) onUpdate(link->volume());
  });
  if (actionOnDone) tween.OnComplete(std::move(actionOnDone));
}

// Makes `clip` current in one of three ways: with no current clip at once, with a differently
// named one after a 0.25 second fade-out, and with the same name by keeping what the source holds
// and playing only if it is not playing already. A missing instance, source or clip reports false.
// The fade time argument is unused; playback started here fades in over 0.5 seconds.
void MusicManager::Init(Result actionOnDone, std::shared_ptr<const engine::AudioClip> clip, bool autoPlay,
                        float /*fadeTime*/) {
  MusicManager* self = instance();
  if (!self || !self->source() || !clip) {
    if (actionOnDone) actionOnDone(false);
    return;
  }
  // This may run only after Stop's fade, when the manager could be gone, so the instance is looked
  // up again instead of captured.
  auto adopt = [actionOnDone, clip, autoPlay] {
    MusicManager* m = instance();
    if (!m || !m->source()) {
      if (actionOnDone) actionOnDone(false);
      return;
    }
    SetAudioClip(clip);
    // Must come before Play, which starts whatever clip the source holds.
    m->source()->clip = clip;
    if (autoPlay)
      Play(actionOnDone, 0.f, true, 0.5f, 0.f);
    else if (actionOnDone)
      actionOnDone(true);
  };
  auto current = AudioClip();
  if (!current) {
    adopt();
  } else if (current->name() != clip->name()) {
    // Dropping the old clip's last reference releases its samples.
    Stop(
        [adopt] {
          TheMusicStatics().audioClip.reset();
          adopt();
        },
        false, 0.25f);
  } else if (autoPlay && !self->source()->isPlaying()) {
    Play(actionOnDone, 0.f, true, 0.5f, 0.f);
  } else if (actionOnDone) {
    actionOnDone(true);
  }
}

void MusicManager::Play(Result actionOnDone, float time, bool loop, float fadeTime, float audioSourceRealDelay) {
  MusicManager* self = instance();
  if (!self || !self->source()) return;
  self->world().tweens().KillId(kTweenId);
  // The delayed start carries kTweenId too, so another Play, FadeIn or FadeOut before it fires
  // cancels it. The instance is looked up again when it fires.
  if (audioSourceRealDelay > 0.f) {
    self->world()
        .tweens()
        .DelayedCall(audioSourceRealDelay,
                     [actionOnDone, time, loop, fadeTime] {
                       if (MusicManager* m = instance()) m->StartNow(actionOnDone, time, loop, fadeTime);
                     })
        .SetUpdate(true)
        .SetId(kTweenId);
    return;
  }
  self->StartNow(std::move(actionOnDone), time, loop, fadeTime);
}

void MusicManager::StartNow(Result actionOnDone, float time, bool loop, float fadeTime) {
  engine::AudioSource* src = source();
  if (!src) return;
  src->Stop();
  src->SetTime(time);
  src->SetLoop(loop);
  src->SetVolume(0.f);
  // A pitch glide or sinking stop that was cancelled midway may have left another pitch behind.
  src->SetPitch(1.f);
  src->Play();
  Trace(SoundTraceOutcome::Play);
  // The watch of an earlier start must end here, or it could report and fade in on behalf of this
  // one.
  if (waitAudioPlayRoutine_) StopRoutine(waitAudioPlayRoutine_);
  waitAudioPlayRoutine_ = StartRoutine(WaitAudioPlay(std::move(actionOnDone), time, fadeTime));
}

// Waits for the source to play, then for its position to pass the latency, and reports success
// before the fade-in begins. Each wait that runs out of time reports false.
engine::Routine MusicManager::WaitAudioPlay(Result actionOnDone, float time, float fadeTime) {
  const engine::Time& clock = world().time();
  double since = clock.unscaledTimeAsDouble();
  while (!source() || !source()->isPlaying()) {
    if (clock.unscaledTimeAsDouble() - since > kStartWatchSeconds) {
      engine::Log::Error("Play Music failed!");
      if (actionOnDone) actionOnDone(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
  since = clock.unscaledTimeAsDouble();
  // With time 10 and latency 0.2 the wait ends once the position exceeds 10.2 seconds. The clock
  // was restarted above, so this wait has its own full limit.
  while (!source() || source()->time() <= time + latency()) {
    if (clock.unscaledTimeAsDouble() - since > kStartWatchSeconds) {
      engine::Log::Error("Play Music -> wait latency failed!");
      if (actionOnDone) actionOnDone(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (actionOnDone) actionOnDone(true);
  // With the music off the track runs on at volume 0, and switching the toggle on fades it in.
  if (IsOn()) FadeVolume(MaxVolume(), fadeTime, {});
}

namespace {
// Decodes at once through a temporary LazySoundClip; the returned pointer keeps the samples alive.
// Null means no playable file or one that could not be read.
std::shared_ptr<const engine::AudioClip> ReadTrack(const std::string& resource, const std::string& name) {
  const std::string file = LazySoundClip::FindResourceFile(resource);
  if (file.empty()) return nullptr;
  return LazySoundClip(name, file).Get();
}
}  // namespace

// Reads built-in tracks only; the URL and the download flag are ignored. An empty id falls back to
// defaultClip.
engine::Routine MusicManager::Load(Loaded actionOnDone, std::string fileId, std::string /*fileUrl*/, bool autoPlay,
                                   bool /*downloadToPlay*/) {
  MusicManager* self = instance();
  if (fileId.empty()) {
    if (self) Init({}, self->defaultClip, true);
    co_return;
  }
  auto current = AudioClip();
  // The current track needs no second read, but with autoPlay it restarts from the beginning.
  if (current && current->name() == fileId) {
    if (autoPlay) Play({}, 0.f, true, 0.5f, 0.f);
    if (actionOnDone) actionOnDone(current, FileStatus::Success);
    co_return;
  }
  auto clip = ReadTrack("tracks/" + fileId, fileId);
  co_await engine::NextFrame{};  // a load finishes no earlier than the next frame, as a resource request would
  if (!clip) {
    if (actionOnDone) actionOnDone(nullptr, FileStatus::NotFound);
    co_return;
  }
  // The state is read after the wait, so it is the one in force when the clip arrives. Outside
  // Idle the clip is made current without being started.
  const bool play = autoPlay && GameStateManager::CurrentState() == GameState::Idle;
  Init(
      [actionOnDone, clip](bool ok) {
        if (actionOnDone) actionOnDone(ok ? clip : nullptr, FileStatus::Success);
      },
      clip, play);
}

engine::Routine MusicManager::DoPlay(std::string fileName, bool autoPlay, Result onDone) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept.
  const std::string name = fileName.substr(fileName.rfind('/') + 1);
  auto clip = ReadTrack(fileName, name);
  if (!clip) {
    engine::Log::Warning("[MusicManager] no music resource \"" + fileName + "\"");
    if (onDone) onDone(false);
    co_return;
  }
  Init(std::move(onDone), clip, autoPlay);
  co_return;
}
