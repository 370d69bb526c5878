// Saving and loading a well-played game (100 stage records, 50 skins, 10 weapons): the encoding and decoding of the
// save file alone, and the data manager's whole Save and Load with the file on disk (the save is flushed to the
// disk, which dominates its cost).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameDataCodec.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/util/Log.h"

namespace {

// Builds one sizeable game in memory and times what happens to it at two levels. The codec
// benchmarks turn it into bytes and back with no file involved. The manager benchmarks go through
// the static Save and Load, which need a live DataManager, so a scene object sets one up over a
// scratch folder and writes a first save before timing begins. Both levels start from the same
// generated game, which makes their costs comparable.
constexpr int kStages = 100;
constexpr int kSkins = 50;
constexpr int kWeapons = 10;

// Drops every line it is handed. It is a sink for exactly as long as it lives, so whoever holds it
// decides how long that lasts.
class QuietLog : public engine::LogSink {
 public:
  QuietLog() { engine::Log::PushSink(*this); }
  ~QuietLog() override { engine::Log::RemoveSink(*this); }
  void Write(engine::LogLevel, std::string_view) override {}
};

GameData PlayedGame() {
  GameData g;
  g.user->coin = 12345;
  // The value is 17179869184, too large for 32 bits, so the save holds a number that needs the
  // full 64-bit path. The LL suffix matters: shifting a plain int this far is undefined.
  g.user->totalPlay = 1LL << 34;
  g.user->name = "Player";
  for (int i = 0; i < kStages; ++i) {
    StageData s;
    s.id = "Stage_" + std::to_string(i);
    s.name = "Stage " + std::to_string(i + 1);
    s.index = i;
    s.isUnlocked = true;
    // Stars cycle through 0 to 3, so stage 5 gets 1 and stage 7 gets 3.
    s.star = i % 4;
    s.score = 1000 * i;
    s.time = 30.5f;
    s.totalTimePlay = 600 + i;
    g.stages->push_back(s);
  }
  for (int i = 0; i < kSkins; ++i) {
    SaveData s;
    s.id = "Skin_" + std::to_string(i);
    s.isUnlocked = true;
    s.count = i;
    g.skins->push_back(s);
  }
  for (int i = 0; i < kWeapons; ++i) {
    SaveData w;
    w.id = "Weapon_" + std::to_string(i);
    w.isUnlocked = true;
    g.weapons->push_back(w);
  }
  return g;
}

void BM_EncodeSave(benchmark::State& state) {
  const GameData game = PlayedGame();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out = GameDataCodec::Encode(game);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  // The game never changes between iterations, so the size of the last encoding stands for all of
  // them.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(PlayedGame());
  for (auto _ : state) {
    DecodeResult<GameData> r = GameDataCodec::Decode(bytes.data(), bytes.size());
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.value.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSave);

// A world with a data manager whose catalogues hold the played game's items, all unlocked, in a scratch folder.
class ManagerScene {
 public:
  // The process id keeps two runs at the same time from sharing, and deleting, one folder.
  ManagerScene() : folder_(std::filesystem::temp_directory_path() / ("crewfall-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetOverride(folder_.string());
    engine::GameObject& go = world_.CreateGameObject("DataManager");
    // The object stays inactive until the flag and the catalogues are in place, so the manager is
    // switched on fully configured.
    go.SetActive(false);
    manager_ = &go.AddComponent<DataManager>();
    manager_->loadOnStart = false;
    manager_->configAsset = std::make_shared<ConfigAsset>();
    manager_->stagesAsset = std::make_shared<StagesAsset>();
    manager_->skinsAsset = std::make_shared<SkinsAsset>();
    manager_->weaponsAsset = std::make_shared<WeaponsAsset>();
    const GameData game = PlayedGame();
    for (const StageData& s : *game.stages) manager_->stagesAsset->list.push_back(std::make_shared<StageData>(s));
    for (const SaveData& s : *game.skins) {
      auto skin = std::make_shared<SkinData>();
      // Assigns only the SaveData part of the skin; the fields SkinData adds keep their defaults.
      static_cast<SaveData&>(*skin) = s;
      manager_->skinsAsset->list.push_back(skin);
    }
    for (const SaveData& w : *game.weapons) {
      auto weapon = std::make_shared<WeaponData>();
      static_cast<SaveData&>(*weapon) = w;
      manager_->weaponsAsset->list.push_back(weapon);
    }
    go.SetActive(true);
    DataManager::Load();
    // Leaves a file on disk, so the load benchmark reads a real save from its first iteration.
    DataManager::Save(false);
  }
  ~ManagerScene() {
    engine::DataFolder::SetOverride("");
    // With an error code remove_all reports a failure instead of throwing, and a throw from a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  // Declared first, so it is listening before the world is built and is destroyed after the world.
  QuietLog quiet_;
  std::filesystem::path folder_;
  engine::World world_;
  DataManager* manager_ = nullptr;
};

void BM_DataManagerSave(benchmark::State& state) {
  ManagerScene scene;
  for (auto _ : state) DataManager::Save(false);
}
BENCHMARK(BM_DataManagerSave)->Unit(benchmark::kMicrosecond);

void BM_DataManagerLoad(benchmark::State& state) {
  ManagerScene scene;
  for (auto _ : state) {
    DataManager::Load();
    benchmark::DoNotOptimize(DataManager::UserData());
  }
}
BENCHMARK(BM_DataManagerLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
