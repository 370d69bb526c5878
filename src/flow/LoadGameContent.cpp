/*
 * Prepares a stage with one routine that polls the game state and the loading bar each frame and
 * ends when both are done or the attempt is given up. The static entry points reach the component
 * through the instance that Awake publishes. File progress comes in separately, through the
 * subscription made in Start, and pushes the same bar the routine is moving.
 */
#include "flow/LoadGameContent.h"

#include "audio/MusicManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "data/FileExtend.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"
#include "flow/UILoadGame.h"
#include "ui/LocalizedManager.h"
#include "ui/UIToast.h"

void LoadGameContent::DescribeFields(engine::FieldList<LoadGameContent>& f) {
  f.Add("tips", &LoadGameContent::tips).Add("elapsedTime", &LoadGameContent::elapsedTime);
}

LoadGameContent* LoadGameContent::instance() { return ManagerInstance<LoadGameContent>::Get(); }

void LoadGameContent::Awake() { ManagerInstance<LoadGameContent>::Publish(*this); }

void LoadGameContent::Start() {
  FileExtend::OnProcessChanged().Subscribe(this, "LoadGameContent.OnFileProgress",
                                           [this](float progress) { OnFileProgress(progress); });
}

void LoadGameContent::OnDestroy() { ManagerInstance<LoadGameContent>::Withdraw(*this); }

bool LoadGameContent::PrepairDataToPlay(const std::shared_ptr<StageData>&, std::function<void(bool)> actionOnDone) {
  LoadGameContent* self = instance();
  if (!self) return false;
  self->StartRoutine(self->DoPrepair(std::move(actionOnDone)));
  return true;
}

std::string LoadGameContent::randomTip() {
  LoadGameContent* self = instance();
  if (!self || self->tips.empty()) return "";
  // The index relies on Range leaving out its upper end: three tips draw 0, 1 or 2.
  return self->tips[static_cast<size_t>(self->world().random().Range(0, static_cast<int>(self->tips.size())))];
}

void LoadGameContent::ShowTip() { UIToast::ShowLoading(randomTip(), kTipTime, UIToast::IconTip()); }

// The callback is taken by value so that it lives in the routine's frame across each suspension.
engine::Routine LoadGameContent::DoPrepair(std::function<void(bool)> actionOnDone) {
  ShowTip();
  UILoadGame::Init(true);
  const std::string wait = LocalizedManager::Key(LocalizedManager::Keys::LoadingPleaseWait);
  while (UILoadGame::currentProcess() < kOpenedProcess) {
    UILoadGame::Process(0.f, 1.f, -1.f, wait);
    co_await engine::NextFrame{};
  }
  if (UIToast::Status() != UIAnimStatus::IsShow) ShowTip();
  MusicManager::Stop({}, false, kMusicFade);
  elapsedTime = 0.f;
  loadMidiStatus = FileStatus::Success;
  // Has to precede the loop below, which takes a state of Idle for a failed preparation.
  GameStateManager::Init();
  while (true) {
    const GameState state = GameStateManager::CurrentState();
    // Leaving Init is not enough: with the bar at 0.6 the loop goes on, and that wait still counts
    // towards kTimeOut.
    if (state != GameState::Init && UILoadGame::currentProcess() >= 1.f) {
      UIToast::Hide();
      if (actionOnDone) actionOnDone(true);
      co_return;
    }
    if (state == GameState::Idle || elapsedTime >= kTimeOut) break;
    UILoadGame::Process(0.f, 1.f, -1.f, "");
    elapsedTime += world().time().deltaTime();
    co_await engine::NextFrame{};
  }
  co_await UILoadGame::DoRollBack(
      [actionOnDone] {
        UIToast::Hide();
        if (actionOnDone) actionOnDone(false);
      },
      true, "");
}

void LoadGameContent::OnFileProgress(float progress) {
  if (progress <= 0.f || progress >= 1.f) return;
  // Audio is tested first, so while both statuses are Download a report uses the 0.1 to 0.7 range.
  if (loadAudioStatus == FileStatus::Download)
    UILoadGame::Process(0.1f, 0.7f, progress, "");
  else if (loadMidiStatus == FileStatus::Download)
    UILoadGame::Process(0.7f, 0.8f, progress, "");
}
