/*
 * Checks sound effects against real WAV files in a temporary folder. SetUp writes three clips and
 * subscribes to SoundTrace before a manager exists; MakeManager then sets one up, and its Start
 * lists the folder on the first frame. After that the static Play is called, and its effect is
 * read from the backend's record of plays, the traced outcomes in "heard", the log and the number
 * of audio sources in the world. Fields that Start reads must therefore be set before the first
 * Frames call.
 */
#include "audio/SoundManager.h"

#include "AudioTestScene.h"
#include "audio/SoundTrace.h"

namespace {

class SoundManagerTest : public AudioTestScene {
 protected:
  void SetUp() override {
    WriteClip("Sounds", "sfx_click", 0.2f);
    WriteClip("Sounds", "sfx_intro", 0.5f);
    WriteClip("Sounds", "sfx_vent", 0.3f);
    // Outcomes are appended in call order as "name:outcome", for instance "sfx_click:muted", so
    // one comparison checks names, results and order together.
    SoundTrace::listeners().Subscribe(&scope, "test", [this](const SoundTraceEvent& e) {
      heard.push_back(e.name + ":" + engine::EnumToString(e.outcome));
    });
  }

  // A manager with a sound toggle; Start runs on the first frame.
  SoundManager& MakeManager(bool withToggle = true, bool toggleOn = true) {
    SoundManager& m = Make("SoundManager").AddComponent<SoundManager>();
    m.soundIntro = "";
    if (withToggle) m.soundToggle = &MakeToggle("soundToggle", toggleOn);
    return m;
  }
  // Counts listed clips whose samples are in memory. Asking does not decode them, so the count can
  // be taken before and after a play.
  int Decoded() {
    int n = 0;
    for (auto& [name, clip] : SoundManager::allSounds()) n += clip->decoded() ? 1 : 0;
    return n;
  }

  engine::ListenerScope scope;
  std::vector<std::string> heard;
};

TEST_F(SoundManagerTest, StartListsTheFolderAndDecodesAClipOnlyWhenFirstPlayed) {
  MakeManager();
  Frames(1);
  EXPECT_EQ(SoundManager::allSounds().size(), 3u);
  EXPECT_EQ(Decoded(), 0) << "listing the folder must not decode the clips";

  SoundManager::Play("sfx_vent");
  // Only the clip that was played is decoded; the other two stay as listed.
  EXPECT_EQ(Decoded(), 1);
  EXPECT_TRUE(SoundManager::allSounds().at("sfx_vent")->decoded());
  ASSERT_EQ(backend().plays().size(), 1u);
  EXPECT_EQ(backend().plays()[0].clip, "sfx_vent");
  // 0.65 is the volume used when Play is given none.
  EXPECT_FLOAT_EQ(backend().plays()[0].volume, 0.65f);
  EXPECT_EQ(heard, (std::vector<std::string>{"sfx_vent:played"}));
}

TEST_F(SoundManagerTest, WithTheToggleOffNothingIsLoadedPlayedOrLogged) {
  engine::Toggle& toggle = MakeToggle("soundToggle", false);
  SoundManager& m = Make("SoundManager").AddComponent<SoundManager>();
  m.soundToggle = &toggle;
  m.loadAllSoundsAtStart = false;
  Frames(1);
  SoundManager::Play("sfx_click");
  // An unknown name is reported as muted, not missing: the switch is consulted before the name is
  // looked up.
  SoundManager::Play("no_such_sound");
  EXPECT_TRUE(SoundManager::allSounds().empty());
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"sfx_click:muted", "no_such_sound:muted"}));

  // Switching effects back on answers with the click.
  toggle.SetIsOn(true);
  // The click sounds within SetIsOn, without a frame. The single entry also shows that effects
  // muted earlier are not played afterwards.
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx_click"}));
}

TEST_F(SoundManagerTest, WithoutAToggleEffectsPlayAndTheIntroSounds) {
  log.Expect(engine::LogLevel::Warning, "[SoundManager]  soundToggle NULL");
  SoundManager& m = MakeManager(false);
  // Set after MakeManager but before the first frame, still in time for Start, which is why the
  // intro comes before the click.
  m.soundIntro = "sfx_intro";
  Frames(1);
  SoundManager::Play("sfx_click");
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx_intro", "sfx_click"}));
}

TEST_F(SoundManagerTest, AMissingEffectWarnsEveryTimeAndANewFileIsFoundOnFirstUse) {
  log.ExpectContaining(engine::LogLevel::Warning, "There is no sound file with the name [sfx_unlock]");
  MakeManager();
  Frames(1);
  SoundManager::Play("sfx_unlock");
  SoundManager::Play("sfx_unlock");
  // Two calls give two warnings, so a failed lookup is not remembered; that is also what lets the
  // file written below be found.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);

  // Not in the listing made at start, but a later call looks again.
  WriteClip("Sounds", "sfx_unlock", 0.1f);
  SoundManager::Play("sfx_unlock");
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx_unlock"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"sfx_unlock:missing", "sfx_unlock:missing", "sfx_unlock:played"}));
}

TEST_F(SoundManagerTest, AnUnreadableClipNamesItsFileAndIsTriedAgain) {
  // Four bytes are enough for the file to be listed by name but too few for a WAV header, so the
  // failure appears only when the clip is first decoded.
  ASSERT_TRUE(engine::FileIO::WriteAll(Resource("Sounds", "sfx_report.wav"), {'R', 'I', 'F', 'F'}));
  log.ExpectContaining(engine::LogLevel::Error, "sfx_report.wav");
  log.ExpectContaining(engine::LogLevel::Warning, "[sfx_report]");
  MakeManager();
  Frames(1);
  SoundManager::Play("sfx_report");
  SoundManager::Play("sfx_report");
  // One error for each call: a failed decode is not kept, and the next play reads the file again.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(played().empty());
}

TEST_F(SoundManagerTest, ATemporaryEmitterGoesWhenItsClipEndsOnTheRealClock) {
  MakeManager();
  Frames(1);
  SoundManager::Play("sfx_click");  // 0.2 s
  SoundManager::Play("sfx_click");  // overlapping effects each get an emitter
  EXPECT_EQ(world->FindComponents<engine::AudioSource>().size(), 2u);
  EXPECT_NE(world->Find("TempAudio - sfx_click"), nullptr);
  // The clip lasts 12 frames. After 11 (0.183 s) both emitters must still exist; after 14 (0.233
  // s) both must be gone.
  PausedFrames(11);
  EXPECT_EQ(world->FindComponents<engine::AudioSource>().size(), 2u);
  PausedFrames(3);
  EXPECT_EQ(world->FindComponents<engine::AudioSource>().size(), 0u) << "emitters must go even at time scale 0";
}

TEST_F(SoundManagerTest, PooledEmittersAreReusedWhenFree) {
  SoundManager& m = MakeManager();
  // The pool is sized and built before the first frame, so both emitters exist when the first
  // effect asks for one.
  m.soundObjTempList = 2;
  m.InitSoundObjTempList();
  Frames(1);
  SoundManager::Play("sfx_click");
  SoundManager::Play("sfx_vent");
  SoundManager::Play("sfx_vent");  // both busy: a temporary one
  // Two pooled sources plus the temporary one for the third, overlapping play.
  EXPECT_EQ(world->FindComponents<engine::AudioSource>().size(), 3u);
  // 20 frames (0.33 s) outlast the longest clip used here, 0.3 s: the temporary emitter is removed
  // and the pooled pair falls idle.
  PausedFrames(20);
  SoundManager::Play("sfx_vent");  // the emitter that last held it is free again
  EXPECT_EQ(SoundManager::soundObjList()[1].aSource->clip->name(), "sfx_vent");
  // Still two sources, so the last play took a pooled emitter and created none.
  EXPECT_EQ(world->FindComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(SoundManagerTest, AFolderThatIsNotThereIsReported) {
  log.Expect(engine::LogLevel::Error, "[LoadAllSounds] Effects is not correct!?");
  MakeManager();
  Frames(1);
  SoundManager::LoadAllSounds("Effects");
  // A failed load leaves the earlier listing untouched, so the three known effects remain
  // playable.
  EXPECT_EQ(SoundManager::allSounds().size(), 3u);
}

}  // namespace
