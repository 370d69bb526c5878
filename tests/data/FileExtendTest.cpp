/*
 * Tests the file services beneath the game's data: saving and loading by name, raw writes with a
 * status, network state, built-in resources, and pictures from the network or disk. The
 * asynchronous loads are routines that need a component to run on, so the fixture adds one and
 * starts them there. Resources and local pictures answer before StartRoutine returns, while a
 * download advances frame by frame against a scripted request. Results come back through
 * callbacks, which the tests copy into local variables or fixture fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/DataTestSupport.h"
#include "data/FileExtend.h"
#include "data/GameDataCodec.h"
#include "engine/audio/WavReader.h"
#include "engine/render/Texture.h"
#include "engine/storage/TextureRequest.h"

namespace {

class FileExtendTest : public DataWorldTest {
 protected:
  engine::GameObject& host = Make("FileExtend");
  // Uses host, so it has to be declared after it.
  FileExtend& files = host.AddComponent<FileExtend>();
};

// LoadData takes the bare name and finds the .gd file itself, while FileNameToPath expects the
// name with its extension.
TEST_F(FileExtendTest, LoadingAMissingFileWarnsAndGivesNothing) {
  log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
  EXPECT_EQ(FileExtend::LoadData<GameData>("GameData"), nullptr);
  EXPECT_EQ(FileExtend::FileNameToPath("GameData.gd"), SavePath());
}

// Fifty stages make the first file much longer than the second. If the old file were merely
// overwritten from the start, its tail would remain behind the new bytes.
TEST_F(FileExtendTest, ASaveOverALongerFileLeavesExactlyTheNewBytes) {
  GameData big;
  for (int i = 0; i < 50; ++i) big.stages->push_back(StageData{});
  EXPECT_TRUE(FileExtend::SaveData("GameData", big));
  const size_t bigSize = ReadBytes(SavePath()).size();
  GameData small;
  EXPECT_TRUE(FileExtend::SaveData("GameData", small));
  EXPECT_EQ(ReadBytes(SavePath()), GameDataCodec::Encode(small));
  EXPECT_LT(ReadBytes(SavePath()).size(), bigSize);
  EXPECT_EQ(ReadBytes(SavePath() + ".bak"), GameDataCodec::Encode(big)) << "the replaced save is the backup";
  auto back = FileExtend::LoadData<GameData>("GameData");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->SameAs(small));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[SaveData] Done: GameData\n" + SavePath()));
  // The time in this line is the world's default wall clock start, so it does not depend on the
  // machine's clock.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[SaveData] Done: GameData 2025-01-01T12:00:00\n" + SavePath()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[LoadData] Done: GameData"));
}

// Reading leaves a file it cannot decode alone; the next save moves it aside before writing its
// own.
TEST_F(FileExtendTest, AnUnreadableFileIsKeptUntouchedThenMovedAsideByTheNextSave) {
  const std::vector<std::uint8_t> foreign = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0,
                                             0, 0, 0, 0, 0, 0,    6,    1,    0,    0, 0};
  WriteBytes(SavePath(), foreign);
  WriteBytes(SavePath() + ".bad", {1, 2, 3});  // an older one is replaced
  log.ExpectContaining(engine::LogLevel::Error, "[LoadData]: Exception: GameData ");
  log.ExpectContaining(engine::LogLevel::Warning, "the earlier file could not be read");
  EXPECT_EQ(FileExtend::LoadData<GameData>("GameData"), nullptr);
  EXPECT_EQ(ReadBytes(SavePath()), foreign) << "reading never changes the file";
  FileExtend::SaveData("GameData", GameData{});
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), foreign);
  EXPECT_TRUE(FileExtend::LoadData<GameData>("GameData"));
  // What is replaced now is a valid save, so .bad must still hold the foreign bytes and not this
  // file.
  FileExtend::SaveData("GameData", GameData{});  // a readable file is simply replaced
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), foreign);
}

TEST_F(FileExtendTest, AFailedWriteIsLoggedAndNotRaised) {
  // Redirects the data folder once more, on top of the fixture's own redirection, for the length
  // of this test.
  ScopedFolderOverride blocked(ScopedFolderOverride::Folder::Data, folder.File("blocked"));
  // The path is a full one, so this goes to the fixture's folder. With a plain file of that name
  // in place, the data folder cannot be created.
  WriteBytes(folder.File("blocked"), {1});  // a file where the folder should be
  log.ExpectContaining(engine::LogLevel::Error, "[SaveData] Exception: GameData ");
  log.ExpectContaining(engine::LogLevel::Error, "[Storage] Cannot create the data folder");
  EXPECT_FALSE(FileExtend::SaveData("GameData", GameData{})) << "the caller learns that nothing was written";
}

TEST_F(FileExtendTest, SaveWritesBytesAndReportsTheStatus) {
  std::vector<FileStatus> statuses;
  // The folder "out" does not exist yet, so the success below also covers creating it.
  const std::string path = folder.File("out/shot.bin");
  FileExtend::Save([&](FileStatus s) { statuses.push_back(s); }, path, {1, 2, 3});
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
  log.ExpectContaining(engine::LogLevel::Warning, "Failed To Save Data to: ");
  log.ExpectContaining(engine::LogLevel::Warning, "Error: ");
  // Here the earlier file would have to serve as a folder, which makes the write fail on any
  // machine.
  FileExtend::Save([&](FileStatus s) { statuses.push_back(s); }, path + "/inside", {1});
  EXPECT_EQ(statuses, (std::vector<FileStatus>{FileStatus::Success, FileStatus::Fail}));
  FileExtend::Save(nullptr, folder.File("no-status"), {});  // the status may be absent
}

// The state is set by hand, so the answers do not depend on the machine's own connection. "Unknow"
// is the exact text returned when there is no network.
TEST_F(FileExtendTest, ReachabilityAnswers) {
  engine::NetworkReachability::Set(engine::Reachability::NotReachable);
  EXPECT_FALSE(FileExtend::IsConnected());
  EXPECT_EQ(FileExtend::NetworkType(), "Unknow");
  engine::NetworkReachability::Set(engine::Reachability::ViaCarrierDataNetwork);
  EXPECT_TRUE(FileExtend::IsConnected());
  EXPECT_EQ(FileExtend::network(), engine::Reachability::ViaCarrierDataNetwork);
  EXPECT_EQ(FileExtend::NetworkType(), "Mobile");
  engine::NetworkReachability::Set(engine::Reachability::ViaLocalAreaNetwork);
  EXPECT_EQ(FileExtend::NetworkType(), "Wifi");
  EXPECT_EQ(FileExtend::network(), engine::Reachability::ViaLocalAreaNetwork) << "NetworkType records what it saw";
  engine::NetworkReachability::Set(engine::Reachability::NotReachable);
  EXPECT_EQ(FileExtend::NetworkType(), "Unknow");
  EXPECT_FALSE(FileExtend::isConnected());
}

TEST_F(FileExtendTest, BuiltInResourcesLoadByName) {
  TempFolder assets;
  ScopedFolderOverride assetsFolder(ScopedFolderOverride::Folder::Assets, assets.path());
  ASSERT_TRUE(engine::FileIO::WriteAtomic(assets.File("resources/lang/en-US.json"), std::string("{\"items\":[]}")));
  std::shared_ptr<engine::TextAsset> text;
  // Starts as a value that none of the loads here should report, so a callback that is not called
  // cannot pass for a success.
  FileStatus status = FileStatus::Download;
  files.StartRoutine(FileExtend::DOLoadRes<engine::TextAsset>(
      [&](std::shared_ptr<engine::TextAsset> a, FileStatus s) { text = a, status = s; }, "lang/en-US"));
  EXPECT_EQ(status, FileStatus::Success);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "{\"items\":[]}");
  files.StartRoutine(FileExtend::DOLoadRes<engine::TextAsset>(
      [&](std::shared_ptr<engine::TextAsset> a, FileStatus s) { text = a, status = s; }, "lang/xx"));
  EXPECT_EQ(status, FileStatus::NotFound);
  // The resource itself exists, but this type cannot be loaded; that is reported as Fail, unlike a
  // missing name, which gives NotFound.
  struct Unloadable {};
  files.StartRoutine(
      FileExtend::DOLoadRes<Unloadable>([&](std::shared_ptr<Unloadable>, FileStatus s) { status = s; }, "lang/en-US"));
  EXPECT_EQ(status, FileStatus::Fail);

  // Sounds: the music tracks load this way.
  const engine::AudioClip tone("theme", 8000, 1, std::vector<std::int16_t>(4000, 1000));
  ASSERT_TRUE(engine::FileIO::WriteAll(assets.File("resources/tracks/theme.wav"), engine::WavReader::Encode(tone)));
  ASSERT_TRUE(engine::FileIO::WriteAtomic(assets.File("resources/tracks/broken.wav"), std::string("RIFF")));
  std::shared_ptr<const engine::AudioClip> clip;
  // Resets the status before each load so that the previous answer cannot be taken for the new
  // one. The clip is left as it was, so finding it null after a miss shows that the callback
  // passed null.
  auto loadSound = [&](const char* name) {
    status = FileStatus::Download;
    files.StartRoutine(FileExtend::DOLoadRes<const engine::AudioClip>(
        [&](std::shared_ptr<const engine::AudioClip> c, FileStatus s) { clip = c, status = s; }, name));
  };
  loadSound("tracks/theme");
  EXPECT_EQ(status, FileStatus::Success);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "theme");
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  loadSound("tracks/missing");
  EXPECT_EQ(status, FileStatus::NotFound);
  EXPECT_EQ(clip, nullptr);
  // A sound that exists but cannot be read ends as NotFound too; the warning is what tells it from
  // a missing one.
  log.ExpectContaining(engine::LogLevel::Warning, "broken.wav");
  loadSound("tracks/broken");
  EXPECT_EQ(status, FileStatus::NotFound);
  EXPECT_EQ(clip, nullptr);
}

// A download whose progress the test moves by hand.
class ScriptedRequest : public engine::TextureRequest {
 public:
  explicit ScriptedRequest(float* progress, bool* done) : progress_(progress), done_(done) {}
  bool isDone() const override { return *done_; }
  float downloadProgress() const override { return *progress_; }
  std::string error() const override { return ""; }
  void Abort() override { ++aborts; }
  std::shared_ptr<engine::Texture> texture() const override { return engine::Texture::FromRgba(1, 1, {1, 2, 3, 4}); }
  static inline int aborts = 0;

 private:
  float* progress_;
  bool* done_;
};

class DownloadTest : public FileExtendTest {
 protected:
  DownloadTest() {
    // Static, so it would carry over from the previous test.
    ScriptedRequest::aborts = 0;
    engine::TextureRequest::SetFactory(
        [this](const std::string&) { return std::make_unique<ScriptedRequest>(&progress, &done); });
    FileExtend::OnProcessChanged().Subscribe(this, "progress", [this](float p) { reported.push_back(p); });
  }
  // The installed factory refers to this fixture, so it must not stay registered after the fixture
  // is gone.
  ~DownloadTest() override { engine::TextureRequest::SetFactory(nullptr); }

  // The address is just a label here, since the factory ignores it and hands out the scripted
  // request.
  void Start() {
    files.StartRoutine(FileExtend::DOLoadTexture(
        [this](std::shared_ptr<engine::Texture> t, FileStatus s) {
          statuses.push_back(s);
          texture = std::move(t);
        },
        "https://cdn.example.com/a.png"));
  }

  float progress = 0.f;
  bool done = false;
  std::vector<FileStatus> statuses;
  std::vector<float> reported;
  std::shared_ptr<engine::Texture> texture;
};

// At 60 frames a second this runs 305 frames, slightly past the five seconds, with progress stuck
// at 0. The request must be aborted once and the callback called once, without a texture.
TEST_F(DownloadTest, AStallOfFiveSecondsTimesOutOnce) {
  log.Expect(engine::LogLevel::Error, "[FileHelper] DOLoadTexture: https://cdn.example.com/a.png TimeOut");
  Start();
  Frames(60 * 5 + 5);
  EXPECT_EQ(statuses, (std::vector<FileStatus>{FileStatus::TimeOut}));
  EXPECT_EQ(ScriptedRequest::aborts, 1);
  EXPECT_EQ(texture, nullptr);
}

// The download takes 20 seconds in all, but progress moves every fourth second, so it is not still
// for five. The limit therefore applies to a standstill and not to the whole download.
TEST_F(DownloadTest, ASlowDownloadThatKeepsMovingRunsOn) {
  Start();
  for (int second = 1; second <= 20; ++second) {
    Frames(60);
    if (second % 4 == 0) progress += 0.01f;
  }
  EXPECT_TRUE(statuses.empty());
  // The fifth step, to 0.05, was made after the last frame of the loop. The next frame finds the
  // request done, so the last value reported is still 0.04.
  done = true;
  Frames(1);
  EXPECT_EQ(statuses, (std::vector<FileStatus>{FileStatus::Success}));
  EXPECT_TRUE(texture);
  EXPECT_FALSE(reported.empty());
  EXPECT_FLOAT_EQ(reported.back(), 0.04f) << "the progress of the last frame before it finished";
}

TEST_F(FileExtendTest, ALocalPictureBecomesASprite) {
  // Width and height differ, so swapping them would be noticed; four bytes for each of the six
  // pixels.
  auto picture = engine::Texture::FromRgba(2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 200));
  const std::string path = folder.File("shot.png");
  ASSERT_TRUE(picture->SavePng(path));
  std::optional<engine::Sprite> sprite;
  bool called = false;
  files.StartRoutine(FileExtend::DOLoadSprite("file://" + path, [&](std::optional<engine::Sprite> s) {
    sprite = std::move(s);
    called = true;
  }));
  // No frame has run, so this also shows that a local picture is loaded within StartRoutine.
  ASSERT_TRUE(called);
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->texture->width(), 2);
  EXPECT_EQ(sprite->texture->height(), 3);
  log.ExpectContaining(engine::LogLevel::Error, "missing.png");
  files.StartRoutine(FileExtend::DOLoadSprite("file://" + folder.File("missing.png"),
                                              [&](std::optional<engine::Sprite> s) { sprite = std::move(s); }));
  // The variable still held the first picture before this load, so being empty means the callback
  // delivered nothing.
  EXPECT_FALSE(sprite.has_value());
}

}  // namespace
