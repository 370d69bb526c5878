/*
 * Checks how an AudioSource plays, pauses, seeks and frees its voices, using silent clips and a
 * headless backend that records the plays it is given. Tests look at two sides: the source's own
 * state, such as time() and isPlaying(), and what reached the backend through recorded(). Playback
 * moves on only when Run() steps the world in frames of 0.1 s, so the expected times are frame
 * counts times 0.1, scaled by pitch.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// Builds a silent mono clip; at 1000 samples per second its length is easy to read off, 0.5 s
// being 500 samples.
std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
  int rate = 1000;
  return std::make_shared<const AudioClip>(name, rate, 1,
                                           std::vector<std::int16_t>(static_cast<size_t>(seconds * rate), 0));
}

class AudioSourceTest : public WorldTest {
 protected:
  // The object is already active when the clip is assigned, so nothing sounds until the test calls
  // Play().
  AudioSource& Source(std::shared_ptr<const AudioClip> clip) {
    auto& s = Make("Music").AddComponent<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }
  AudioSystem& audio() { return world->system<AudioSystem>(); }
  // Valid only while the built-in headless backend is in use: headless() returns null once
  // SetBackend() has installed another one.
  engine::HeadlessAudioBackend& recorded() { return *audio().headless(); }
  // Frames of 0.1 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame(0.1f);
  }
};

TEST_F(AudioSourceTest, PlaysOnTheRealClockAndStopsAtTheEnd) {
  auto& s = Source(Clip("theme", 1.f));
  world->time().SetTimeScale(0.f);  // a paused game does not pause sound
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(recorded().playedClipNames(), std::vector<std::string>{"theme"});
  Run(3);
  EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
  // 1.1 s in all, past the end of the 1 s clip, so the source stops by itself and its time returns
  // to 0.
  Run(8);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchSetsTheSpeed) {
  auto& s = Source(Clip("loop", 1.f));
  s.SetLoop(true);
  s.SetPitch(2.f);
  s.Play();
  Run(6);  // 0.6 s at double speed = 1.2 s of clip
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(recorded().plays().back().pitch, 2.f);
  EXPECT_TRUE(recorded().plays().back().loop);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOnButNotAfterStop) {
  auto& s = Source(Clip("theme", 2.f));
  s.Play();
  Run(2);
  s.Pause();
  // Half a second passes while paused and must not count towards the time.
  Run(5);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
  s.UnPause();
  Run(1);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.f);
  // Stop() gives up the paused place, so there is nothing to go on with; only Play() could start
  // the source again.
  s.UnPause();
  EXPECT_FALSE(s.isPlaying());
  // One recorded play shows that UnPause() went on with the same voice and did not start a new
  // one.
  EXPECT_EQ(recorded().plays().size(), 1u);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStarts) {
  auto& s = Source(Clip("theme", 2.f));
  s.SetTime(1.5f);
  EXPECT_FLOAT_EQ(s.time(), 1.5f);
  s.Play();
  EXPECT_FLOAT_EQ(recorded().plays().back().startTime, 1.5f);
  s.SetTime(0.25f);  // seeking while playing
  // One frame after the seek: 0.25 + 0.1 = 0.35 s.
  Run(1);
  EXPECT_NEAR(s.time(), 0.35f, 1e-4f);
  s.Play();  // restarts from the beginning
  EXPECT_FLOAT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWithoutForgettingIt) {
  auto& s = Source(Clip("theme", 2.f));
  s.SetVolume(1.7f);
  EXPECT_FLOAT_EQ(s.volume(), 1.f);
  s.SetVolume(-1.f);
  EXPECT_FLOAT_EQ(s.volume(), 0.f);
  s.SetVolume(0.65f);
  s.SetMute(true);
  s.Play();
  // Muting changes only the volume handed to the backend; the source's own volume stays at 0.65
  // for when the mute is lifted.
  EXPECT_FLOAT_EQ(recorded().plays().back().volume, 0.f);
  EXPECT_FLOAT_EQ(s.volume(), 0.65f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  auto& s = Source(Clip("theme", 2.f));
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // The voice itself must be released too, not just the source's playing flag.
  EXPECT_EQ(recorded().liveVoices(), 0);
  s.playOnAwake = true;
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  // Waking with playOnAwake set counts as a second play, next to the explicit one above.
  EXPECT_EQ(recorded().plays().size(), 2u);
  s.SetEnabled(false);
  s.Play();  // disabled sources do not play
  EXPECT_EQ(recorded().plays().size(), 2u);
}

TEST_F(AudioSourceTest, AClipNameFromDataIsLookedUpWhenTheSourceWakes) {
  audio().AddClip(Clip("sfx_vent", 0.5f));
  auto& go = Make("Emitter");
  // Inactive while the fields are filled in, because the name is looked up and playOnAwake is
  // acted on at the moment the object wakes.
  go.SetActive(false);
  auto& s = go.AddComponent<AudioSource>();
  s.clipName = "sfx_vent";
  s.playOnAwake = true;
  go.SetActive(true);
  ASSERT_NE(s.clip, nullptr);
  EXPECT_TRUE(s.isPlaying());

  log.Expect(engine::LogLevel::Warning, "[Audio] Other: no sound named \"sfx_none\"");
  auto& other = Make("Other");
  other.SetActive(false);
  other.AddComponent<AudioSource>().clipName = "sfx_none";
  other.SetActive(true);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFreeTheirVoicesWhenDone) {
  audio().AddClip(Clip("sfx_click", 0.15f));
  EXPECT_TRUE(audio().PlayOneShot("sfx_click", 0.65f));
  EXPECT_TRUE(audio().PlayOneShot("sfx_click", 0.65f));
  // An unknown name reports failure and takes no voice, so the count below stays at 2.
  EXPECT_FALSE(audio().PlayOneShot("sfx_missing"));
  EXPECT_EQ(audio().activeOneShots(), 2);
  auto& s = Source(Clip("theme", 2.f));
  s.SetVolume(0.5f);
  s.PlayOneShot(audio().FindClip("sfx_click"), 0.5f);
  // The source's volume scales the one-shot's own: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(recorded().plays().back().volume, 0.25f);
  EXPECT_FALSE(s.isPlaying());  // the source's own clip is untouched
  // 0.3 s outlasts the 0.15 s clip, so all three one-shots have ended and given back their voices.
  Run(3);
  EXPECT_EQ(audio().activeOneShots(), 0);
  EXPECT_EQ(recorded().playedClipNames(), (std::vector<std::string>{"sfx_click", "sfx_click", "sfx_click"}));
}

TEST_F(AudioSourceTest, ChangingBackendsCarriesPlayingSourcesOver) {
  auto& s = Source(Clip("theme", 5.f));
  s.SetLoop(true);
  s.Play();
  Run(4);
  auto next = std::make_shared<engine::HeadlessAudioBackend>();
  audio().SetBackend(next);
  // Null although the new backend is of the headless type too: headless() only hands out the
  // built-in one. The test keeps its own pointer to read the records.
  EXPECT_EQ(audio().headless(), nullptr);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
  ASSERT_EQ(next->plays().size(), 1u);
  // The new backend is asked to start at 0.4 s, the four frames already played, so the sound goes
  // on from its place and not from the beginning.
  EXPECT_NEAR(next->plays()[0].startTime, 0.4f, 1e-4f);
  s.Pause();
  audio().SetBackend(nullptr);  // back to the built-in headless one, still paused
  EXPECT_TRUE(s.isPaused());
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
}

TEST_F(AudioSourceTest, LoadFolderFillsTheClipsByName) {
  auto added = audio().LoadFolder(std::string(CREWFALL_SOURCE_DIR) + "/assets/resources/Sounds");
  ASSERT_TRUE(added.has_value());
  EXPECT_GE(*added, 16);
  EXPECT_NE(audio().FindClip("sfx_intro"), nullptr);
  // An unreadable folder gives both a logged error and an empty optional, which sets it apart from
  // a folder with no sounds.
  log.ExpectContaining(engine::LogLevel::Error, "nowhere: not a readable folder");
  EXPECT_FALSE(audio().LoadFolder("/nowhere").has_value());
}

}  // namespace
