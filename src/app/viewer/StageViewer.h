#pragma once
// The stage viewer for content authors: shows one stage map (walls, floor, every marker and the navigation mesh) under
// a camera that pans and zooms, and reloads the map whenever its file changes on disk, showing the author's mistakes
// instead of the stage when it no longer compiles. StageViewer is the component on the viewer's root object; it owns
// the stage's objects and runs in Update (keys, file polling once a second on the unscaled clock).
// RunStageViewer is the `crewfall view` command: it opens the window on the viewer scene.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/viewer/ViewerStageLayout.h"
#include "engine/nav/NavMeshData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

class NavMeshOverlay;
class ViewerCameraController;

struct ViewerOptions {
  std::string stage;       // a stage id ("Stage_00") or a path to a .map file; empty: the catalogue's first stage
  std::string assetsDir;   // empty: the built-in assets folder
  std::string screenshot;  // write a PNG of frame `frames`, then exit
  int frames = -1;         // -1: run until closed (with a screenshot: the first frame after the map is framed)
  int fps = -1;            // frame cap; -1: the display's refresh rate (60 without a display), 0: uncapped
  int width = 1280;
  int height = 720;
};

// Runs the viewer in a window until it is closed (Escape) or, with a screenshot, until frame `frames` is written.
// Returns the process exit code: 0 done, 1 no window could be opened, 2 no stage map was found, this build has no
// window, or the screenshot could not be written.
int RunStageViewer(const ViewerOptions& options);

// Finds the map file for `stage` under the assets folder: a path as given, "<assets>/stages/<id>.map", or, when `stage`
// is empty, the first stage of the stage catalogue ("<assets>/data/stages.json") or else the first "*.map" of
// "<assets>/stages" in name order. Empty (and `error` set) when there is none.
std::string ResolveStageMap(const std::string& stage, const std::string& assetsDir, std::string* error);

class StageViewer : public engine::ComponentT<StageViewer> {
 public:
  float pollInterval = 1.f;  // seconds (unscaled clock) between looks at the map file's modification time

  // Builds the viewer scene in `world`: camera, lights, overlay, annotations, and the stage from `mapPath`.
  static StageViewer& Create(engine::World& world, const std::string& mapPath);

  // Reads and compiles the map file again. On success the stage is rebuilt (the view is kept unless nothing had been
  // shown yet); on failure the last good stage stays and problems() lists what is wrong. Returns success.
  bool Reload();

  const std::string& mapPath() const { return mapPath_; }
  // The author's mistakes of the last load (empty when it compiled), one "file: where: message" text each.
  const std::vector<std::string>& problems() const { return problems_; }
  // Notes that do not stop the viewer (e.g. the id differing from the file name).
  const std::vector<std::string>& notes() const { return notes_; }
  // The stage now shown, nullptr before the first good load.
  const ViewerStageLayout* layout() const { return layout_ ? &*layout_ : nullptr; }
  const std::shared_ptr<const engine::NavMeshData>& navMesh() const { return nav_; }
  engine::GameObject* stageRoot() const { return stage_.get(); }
  NavMeshOverlay* overlay() const;
  ViewerCameraController* cameraController() const;
  int loads() const { return loads_; }  // successful loads so far

  bool overlayVisible() const;
  void SetOverlayVisible(bool visible);

  void Update() override;

 private:
  void Poll();
  void Show(ViewerStageLayout layout);

  std::string mapPath_;
  std::vector<std::string> problems_;
  std::vector<std::string> notes_;
  std::optional<ViewerStageLayout> layout_;
  std::shared_ptr<const engine::NavMeshData> nav_;
  engine::Handle<engine::GameObject> stage_;
  engine::Handle<NavMeshOverlay> overlay_;
  engine::Handle<ViewerCameraController> camera_;
  int loads_ = 0;
  float sincePoll_ = 0.f;
  bool stamped_ = false;
  std::pair<long long, long long> stamp_{-1, -1};  // the file's modification time and size when last read
};
