#pragma once
// The preparation of a stage behind the loading view: opens the view with a tip, asks for Init (the gameplay
// controller builds and populates the stage), keeps the bar moving, and answers once: true when the stage left Init
// and the bar is full, false after 15 s of game time still in Init or as soon as the game went back to Idle (the bar
// then runs down and the view hides first). File downloads that report progress move the bar too. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FileStatus.h"
#include "data/StageData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

class LoadGameContent : public engine::ComponentT<LoadGameContent> {
 public:
  static constexpr float kTimeOut = 15.f;        // game seconds in Init before the preparation gives up
  static constexpr float kTipTime = 5.f;         // the tip toast's life, real seconds
  static constexpr float kOpenedProcess = 0.1f;  // the bar moves this far before Init is asked for
  static constexpr float kMusicFade = 0.25f;

  std::vector<std::string> tips{"[TIP] Sneaky Sneaky!!!", "[TIP] Be careful, you're mine!!!",
                                "[TIP] Impostor is coming!!!"};
  float elapsedTime = 0.f;
  FileStatus loadAudioStatus = FileStatus::Download;
  FileStatus loadMidiStatus = FileStatus::Download;

  static LoadGameContent* instance();
  // Starts the preparation of the current stage (the argument is kept for callers; the stage is already chosen).
  // False when there is no instance to run it; then actionOnDone is never called.
  static bool PrepairDataToPlay(const std::shared_ptr<StageData>& stage, std::function<void(bool)> actionOnDone);
  // A tip drawn uniformly from `tips` ("" when there are none).
  static std::string randomTip();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<LoadGameContent>& f);

 private:
  engine::Routine DoPrepair(std::function<void(bool)> actionOnDone);
  void OnFileProgress(float progress);
  void ShowTip();
};
