#pragma once
// A world with its own assets folder (a few short WAV effects under resources/Sounds and a track under
// resources/tracks) and its own data folder for the settings store, for the sound manager and music tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Toggle.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

class AudioTestScene : public WorldTest {
 protected:
  AudioTestScene()
      : data_(ScopedFolderOverride::Folder::Data, dataDir_.path()),
        assets_(ScopedFolderOverride::Folder::Assets, assetsDir_.path()) {}

  // A silent clip of that many seconds at 1 kHz, written as resources/<folder>/<name>.wav.
  void WriteClip(const std::string& folder, const std::string& name, float seconds) {
    const int frames = static_cast<int>(seconds * 1000.f);
    engine::AudioClip clip(name, 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(frames), 0));
    ASSERT_TRUE(engine::FileIO::WriteAll(Resource(folder, name + ".wav"), engine::WavReader::Encode(clip)));
  }
  std::string Resource(const std::string& folder, const std::string& file) const {
    return (assetsDir_.path() / "resources" / folder / file).string();
  }

  engine::HeadlessAudioBackend& backend() { return *world->system<engine::AudioSystem>().headless(); }
  std::vector<std::string> played() { return backend().playedClipNames(); }

  engine::Toggle& MakeToggle(const char* name, bool on) {
    engine::Toggle& t = Make(name).AddComponent<engine::Toggle>();
    t.SetIsOn(on, false);
    return t;
  }

  // Frames of 1/60 s with the game clock stopped: sound and its fades run on the real clock.
  void PausedFrames(int n) {
    world->time().SetTimeScale(0.f);
    Frames(n);
  }

 private:
  TempDir dataDir_{"crewfall-audio-data"};
  TempDir assetsDir_{"crewfall-audio-assets"};
  ScopedFolderOverride data_;
  ScopedFolderOverride assets_;
};
