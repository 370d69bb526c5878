/*
 * Drives MusicManager's static calls in a test world and reads the results back from the audio
 * source: volume, pitch, position and play state. SetUp writes two silent tracks; most tests then
 * build the music object with MakeMusic, run one frame so that the manager starts, and call
 * StartTheme before acting. Loading and starting are routines, so a test starts them on the
 * manager component and steps frames until they finish. One frame is 1/60 s, and fades are timed
 * with PausedFrames, which holds the game clock at zero, so a volume that still moves shows that
 * the fade uses real time.
 */
#include "audio/MusicManager.h"

#include "AudioTestScene.h"
#include "audio/UIToggle.h"
#include "core/GameStateManager.h"
#include "engine/storage/SettingsStore.h"

namespace {

class MusicManagerTest : public AudioTestScene {
 protected:
  void SetUp() override {
    // Both tracks last 2 s, so the 40 frames (about 0.67 s) of StartTheme end well before the
    // first loop.
    WriteClip("tracks", "theme", 2.f);
    WriteClip("tracks", "boss", 2.f);
  }

  // The music object with its source and, optionally, the music switch; the manager starts on the first frame.
  MusicManager& MakeMusic(bool withToggle = true, bool on = true) {
    engine::GameObject& go = Make("MusicManager");
    source = &go.AddComponent<engine::AudioSource>();
    MusicManager& m = go.AddComponent<MusicManager>();
    if (withToggle) {
      MakeToggle("musicToggle", on);
      // UIToggle sits on the same object as its Toggle and takes over a stored state when created,
      // so the value passed as "on" holds only while the settings store has none for this name.
      toggle = &world->Find("musicToggle")->AddComponent<UIToggle>();
      m.musicToggle = toggle;
    }
    return m;
  }
  // Loads and starts "theme" and lets its start-up watch finish.
  void StartTheme() {
    // The callback writes to a fixture member, not a local, because it runs in later frames, while
    // this function is stepping them.
    world->Find("MusicManager")
        ->GetComponent<MusicManager>()
        ->StartRoutine(MusicManager::DoPlay("tracks/theme", true, [this](bool ok) { started = ok; }));
    // The 0.5 s fade takes 30 frames; the other 10 leave room for loading and the start-up watch.
    Frames(40);
  }

  // Both pointers are borrowed from objects the world owns. They are null until MakeMusic runs,
  // and toggle stays null when it is called without a switch.
  engine::AudioSource* source = nullptr;
  UIToggle* toggle = nullptr;
  bool started = false;
};

TEST_F(MusicManagerTest, ATrackStartsSilentlyAndFadesUpOnceItIsReallyPlaying) {
  MakeMusic();
  Frames(1);
  StartTheme();
  EXPECT_TRUE(started);
  EXPECT_TRUE(MusicManager::IsPlaying());
  EXPECT_TRUE(source->loop());
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);  // faded up over 0.5 s
  EXPECT_EQ(MusicManager::AudioClip()->name(), "theme");
}

TEST_F(MusicManagerTest, AStartThatNeverPassesTheLatencyPointReportsFailure) {
  log.Expect(engine::LogLevel::Error, "Play Music -> wait latency failed!");
  MakeMusic();
  Frames(1);
  MusicManager::SetLatency(100.f);  // past the end of the clip: never reached
  // result begins as true, so the false expected below can only have come from the callback.
  bool reported = false, result = true;
  world->Find("MusicManager")
      ->GetComponent<MusicManager>()
      ->StartRoutine(MusicManager::DoPlay("tracks/theme", true, [&](bool ok) { reported = true, result = ok; }));
  // 290 frames are 4.83 s and 310 are 5.17 s, so the two checks close in on the five-second limit
  // from both sides.
  PausedFrames(290);
  EXPECT_FALSE(reported);
  PausedFrames(20);  // five seconds of real time, with the game clock stopped
  EXPECT_TRUE(reported);
  EXPECT_FALSE(result);
}

TEST_F(MusicManagerTest, StopWithPitchDropEndsStoppedAtFullVolumeAndPitch) {
  MakeMusic();
  Frames(1);
  StartTheme();
  bool done = false;
  // The fade lasts 1.5 s, or 90 frames: 45 frames land in its middle, near half of 0.75, and the
  // 50 after them carry it past the end.
  MusicManager::Stop([&] { done = true; }, true, 1.5f);
  PausedFrames(45);  // halfway, on the real clock
  EXPECT_GT(source->volume(), 0.05f);
  EXPECT_LT(source->volume(), 0.7f);
  EXPECT_NEAR(source->pitch(), source->volume(), 1e-4f) << "the pitch follows the volume while fading";
  PausedFrames(50);
  EXPECT_TRUE(done);
  EXPECT_FALSE(source->isPlaying());
  // Pitch and volume return to their normal values once the source has stopped; otherwise the next
  // start would inherit the faded ones.
  EXPECT_FLOAT_EQ(source->pitch(), 1.f);
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
}

TEST_F(MusicManagerTest, UnPauseRestartsAStoppedSourceAndFadesItIn) {
  MakeMusic();
  Frames(1);
  StartTheme();
  // A zero duration stops the source within the call, so the next check needs no frame. The empty
  // callback is accepted.
  MusicManager::Stop({}, false, 0.f);  // the stage preparation stops the music
  EXPECT_FALSE(MusicManager::IsPlaying());
  MusicManager::UnPause(1.f);
  EXPECT_TRUE(MusicManager::IsPlaying());
  // The volume drops to zero inside UnPause itself, before any frame, so the restarted track is
  // not heard at full level first.
  EXPECT_FLOAT_EQ(source->volume(), 0.f);
  PausedFrames(30);  // halfway through the fade, on the real clock
  EXPECT_GT(source->volume(), 0.3f);
  EXPECT_LT(source->volume(), 0.7f);
  PausedFrames(32);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, UnPauseWithoutFadeResumesAtTheCurrentVolume) {
  MakeMusic();
  Frames(1);
  StartTheme();
  MusicManager::Pause();
  EXPECT_TRUE(source->isPaused());
  // No frame runs between here and the resume, so the position must match: a resume continues the
  // track, whereas a restart would go back to zero.
  const float position = source->time();
  MusicManager::UnPause(0.f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), position, 1e-4f);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, TheMusicSwitchFadesOutAndInAndIsRemembered) {
  MakeMusic();
  Frames(1);
  StartTheme();
  toggle->SetIsOn(false);
  PausedFrames(31);  // 0.5 s
  EXPECT_NEAR(source->volume(), 0.f, 1e-4f);
  // The default of -1 tells a missing entry apart from a stored 0 or 1.
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("musicToggle", -1), 0);

  // Switched off, a callback-carrying fade in is refused and the game's resume stays silent.
  bool called = false;
  MusicManager::FadeIn([&] { called = true; }, 0.75f, 0.1f);
  MusicManager::UnPause(1.f);
  // 70 frames (1.17 s) outlast both the 0.1 s fade in and the 1 s resume, so a fade wrongly let
  // through would have raised the volume by now.
  PausedFrames(70);
  EXPECT_FALSE(called);
  EXPECT_NEAR(source->volume(), 0.f, 1e-4f);

  toggle->SetIsOn(true);
  PausedFrames(9);  // 0.125 s
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("musicToggle", -1), 1);
}

TEST_F(MusicManagerTest, ASwitchRestoresItsStoredStateWhenCreated) {
  // The stored value is written before UIToggle exists and contradicts the control's own state, so
  // the off state can only come from the store.
  engine::SettingsStore::Shared().SetInt("soundToggle", 0);
  engine::Toggle& control = MakeToggle("soundToggle", true);
  UIToggle& remembered = world->Find("soundToggle")->AddComponent<UIToggle>();
  EXPECT_FALSE(control.isOn());
  EXPECT_FALSE(remembered.isOn());
  EXPECT_TRUE(MusicManager::IsOn()) << "no music manager: music counts as on";
}

TEST_F(MusicManagerTest, ChangingTheClipFadesTheOldOneOutAndTellsListenersOnce) {
  MakeMusic();
  Frames(1);
  std::vector<std::string> changes;
  engine::ListenerScope scope;
  // Subscribed before the first track loads, so that the change from no clip to "theme" is counted
  // too.
  MusicManager::OnClipChanged().Subscribe(&scope, "test", [&](const std::string& name) { changes.push_back(name); });
  StartTheme();
  world->Find("MusicManager")->GetComponent<MusicManager>()->StartRoutine(MusicManager::Load({}, "theme"));
  Frames(2);
  EXPECT_EQ(changes, (std::vector<std::string>{"theme"})) << "the same track changes nothing";

  Make("GameManager").AddComponent<GameStateManager>();
  GameStateManager::Idle();  // tracks start by themselves only on the main menu
  std::shared_ptr<const engine::AudioClip> loaded;
  FileStatus status = FileStatus::Fail;
  world->Find("MusicManager")
      ->GetComponent<MusicManager>()
      ->StartRoutine(MusicManager::Load([&](auto clip, FileStatus s) { loaded = clip, status = s; }, "boss"));
  // One second leaves time for the old track to fade out before the new clip is set and started.
  Frames(60);
  EXPECT_EQ(changes, (std::vector<std::string>{"theme", "boss"}));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "boss");
  EXPECT_EQ(status, FileStatus::Success);
  EXPECT_TRUE(MusicManager::IsPlaying());
}

TEST_F(MusicManagerTest, AMissingTrackIsReportedNotFound) {
  MakeMusic();
  Frames(1);
  // Starts as Success so that NotFound must come from the callback.
  FileStatus status = FileStatus::Success;
  world->Find("MusicManager")
      ->GetComponent<MusicManager>()
      ->StartRoutine(MusicManager::Load([&](auto, FileStatus s) { status = s; }, "nothing"));
  Frames(2);
  EXPECT_EQ(status, FileStatus::NotFound);
}

}  // namespace
