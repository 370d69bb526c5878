/*
 * Checks the OpenAL voice backend in each of its open modes, first by driving voices directly and
 * then through an AudioSystem in a World. A voice goes through create, start, status checks and
 * destroy, and its state is read back by handle. In the loopback tests playback moves on only as
 * the test steps it, so the expected positions can be worked out from the number of steps.
 */
#include "engine/window/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/World.h"
#include "support/LogCheckedTest.h"

namespace {

using engine::OpenAlAudioBackend;
using engine::VoiceState;

// Builds a mono square wave at 8000 Hz with a period of 20 samples, which makes 400 Hz. The length
// is cut to whole samples: 0.5 s gives 4000.
std::shared_ptr<const engine::AudioClip> Tone(float seconds) {
  const int rate = 8000;
  std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 20) < 10 ? 8000 : -8000);
  return std::make_shared<const engine::AudioClip>("tone", rate, 1, std::move(samples));
}

using OpenAlAudioBackendTest = LogCheckedTest;

TEST_F(OpenAlAudioBackendTest, OpensSomeOutputEvenWithoutASoundCard) {
  std::shared_ptr<OpenAlAudioBackend> al;
  {
    // Without a sound card the backend says so; with one it says nothing: the warning is allowed, not required.
    engine::LogCapture opening;
    opening.ExpectContaining(engine::LogLevel::Warning, "no sound device could be opened");
    al = OpenAlAudioBackend::Open();
    EXPECT_TRUE(opening.Unexpected().empty()) << opening.Problems();
  }
  ASSERT_NE(al, nullptr);
  auto v = al->CreateVoice();
  ASSERT_NE(v, 0u);
  // Starting at 0.5 s of a 2 s clip leaves 1.5 s to play, so the clip should not run out during
  // the state checks.
  al->Start(v, Tone(2.f), {0.5f, 1.f, false}, 0.5f);
  EXPECT_EQ(al->Status(v).state, VoiceState::Playing);
  // A lower bound only, since a real device may already have played on.
  EXPECT_GE(al->Status(v).time, 0.5f);
  al->Pause(v);
  EXPECT_EQ(al->Status(v).state, VoiceState::Paused);
  al->Resume(v);
  EXPECT_EQ(al->Status(v).state, VoiceState::Playing);
  al->Stop(v);
  EXPECT_EQ(al->Status(v).state, VoiceState::Stopped);
  al->DestroyVoice(v);
}

TEST_F(OpenAlAudioBackendTest, WithNoDeviceItFallsBackToASilentOutput) {
  log.ExpectContaining(engine::LogLevel::Warning, "no sound device could be opened");
  auto al = OpenAlAudioBackend::Open(OpenAlAudioBackend::OpenMode::SkipDevice);
  ASSERT_NE(al, nullptr);
  EXPECT_NE(al->output(), OpenAlAudioBackend::Output::Device);
}

TEST_F(OpenAlAudioBackendTest, ALoopbackDeviceAdvancesExactlyAsFarAsItIsRendered) {
  auto al = OpenAlAudioBackend::Open(OpenAlAudioBackend::OpenMode::LoopbackOnly);
  ASSERT_NE(al, nullptr);
  EXPECT_EQ(al->output(), OpenAlAudioBackend::Output::Loopback);
  auto once = al->CreateVoice(), fast = al->CreateVoice(), looped = al->CreateVoice();
  al->Start(once, Tone(0.5f), {1.f, 1.f, false}, 0.f);
  // The second setting is the playback rate and the third is looping.
  al->Start(fast, Tone(0.5f), {1.f, 2.f, false}, 0.f);
  al->Start(looped, Tone(0.5f), {1.f, 1.f, true}, 0.f);
  // At double rate the fast voice has covered 0.4 s of its clip by now.
  for (int i = 0; i < 12; ++i) al->Update(1.f / 60.f);  // 0.2 s
  EXPECT_EQ(al->Status(once).state, VoiceState::Playing);
  EXPECT_NEAR(al->Status(once).time, 0.2f, 0.03f);
  EXPECT_EQ(al->Status(fast).state, VoiceState::Playing);
  EXPECT_NEAR(al->Status(fast).time, 0.4f, 0.05f);
  for (int i = 0; i < 6; ++i) al->Update(1.f / 60.f);  // 0.3 s: the fast one is past its 0.5 s of clip
  EXPECT_EQ(al->Status(fast).state, VoiceState::Stopped);
  EXPECT_EQ(al->Status(once).state, VoiceState::Playing);
  // 39 updates make 0.65 s, so the looped voice has wrapped once and stands at 0.65 - 0.5 = 0.15
  // s.
  for (int i = 0; i < 21; ++i) al->Update(1.f / 60.f);  // 0.65 s in all
  EXPECT_EQ(al->Status(once).state, VoiceState::Stopped);
  EXPECT_EQ(al->Status(looped).state, VoiceState::Playing);
  EXPECT_NEAR(al->Status(looped).time, 0.15f, 0.03f);
}

TEST_F(OpenAlAudioBackendTest, SourcesPlayThroughItInAWorld) {
  engine::World world;
  auto al = OpenAlAudioBackend::Open(OpenAlAudioBackend::OpenMode::LoopbackOnly);
  ASSERT_NE(al, nullptr);
  auto& audio = world.system<engine::AudioSystem>();
  audio.SetBackend(al);
  auto clip = engine::WavReader::Load(std::string(CREWFALL_SOURCE_DIR) + "/assets/resources/Sounds/sfx_click.wav");
  ASSERT_NE(clip, nullptr);
  auto& source = world.CreateGameObject("emitter").AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.SetVolume(0.65f);
  source.Play();
  // The same clip now plays twice, but the one-shot count is 1 because the source's own playback
  // is not part of it.
  audio.PlayOneShot(clip);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.activeOneShots(), 1);
  // Ten frames are about 0.17 s, which has to outlast the click.
  for (int i = 0; i < 10; ++i) world.Frame(1.f / 60.f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.activeOneShots(), 0);
  audio.SetBackend(nullptr);
}

}  // namespace
