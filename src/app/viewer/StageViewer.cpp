/*
 * Finds a stage map, compiles it and keeps a scene showing it in step with the file on disk.
 * RunStageViewer resolves the path and opens the window, whose setup callback calls Create; Create
 * builds camera, lighting, annotations and overlay, then loads the map through Reload. Reload
 * compiles the text and on success hands a layout to Show, which replaces the stage objects, the
 * navigation mesh and the layout together. Update reads the keys and lets Poll compare the file's
 * stamp, reloading on a change. A failed load leaves the shown stage as it was and fills the
 * problem list.
 */
#include "app/viewer/StageViewer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/viewer/NavMeshOverlay.h"
#include "app/viewer/StageMarkers.h"
#include "app/viewer/ViewerAnnotations.h"
#include "app/viewer/ViewerCameraController.h"
#include "app/viewer/ViewerPalette.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"
#include "world/stagemap/StageMapLoader.h"

#if CREWFALL_HAS_WINDOW
#include "engine/window/RunWindowed.h"
#include "engine/window/WindowOptions.h"
#endif

namespace fs = std::filesystem;

namespace {

// The first stage id of the catalogue file, or "" when it is missing or names none.
std::string FirstCatalogueStage(const std::string& file) {
  std::string text;
  if (!engine::FileIO::Exists(file) || !engine::FileIO::ReadText(file, text)) return "";
  // With the last argument false, malformed text gives a discarded value instead of an exception,
  // so a broken catalogue ends like a missing one and the caller can fall back to the folder.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "";
  // The stage records come first (a stage's id is its template's name), then the bare template list.
  if (auto it = doc.find("list"); it != doc.end() && it->is_array())
    for (const auto& entry : *it)
      if (entry.is_object())
        if (auto id = entry.find("id"); id != entry.end() && id->is_string() && !id->get<std::string>().empty())
          return id->get<std::string>();
  // Reached only when the records gave no usable id. Entries of the wrong type or with an empty
  // text are passed over, so one bad entry does not end the search.
  if (auto it = doc.find("stages"); it != doc.end() && it->is_array())
    for (const auto& entry : *it)
      if (entry.is_string() && !entry.get<std::string>().empty()) return entry.get<std::string>();
  return "";
}

// Directory order is unspecified, so the smallest path is taken to give the same map on every run.
// Subfolders are not searched. Errors land in `ec` rather than being thrown: a failing step ends
// the walk, and the maps found up to then still count.
std::string FirstMapIn(const std::string& folder) {
  std::error_code ec;
  std::vector<fs::path> maps;
  if (!fs::is_directory(folder, ec)) return "";
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".map") maps.push_back(it->path());
  if (maps.empty()) return "";
  return std::min_element(maps.begin(), maps.end())->string();
}

// The file's modification time (file clock ticks) and size; -1 for what cannot be read (a missing file).
std::pair<long long, long long> StampOf(const std::string& path) {
  // Each call resets `ec`, so time and size fail independently. The size catches a save that
  // changes the length without changing the time. A missing file yields {-1, -1}, which compares
  // like any other stamp, so both its removal and its return count as changes.
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  const long long time = ec ? -1 : static_cast<long long>(written.time_since_epoch().count());
  const auto size = fs::file_size(path, ec);
  return {time, ec ? -1 : static_cast<long long>(size)};
}

}  // namespace

std::string ResolveStageMap(const std::string& stage, const std::string& assetsDir, std::string* error) {
  const std::string assets = assetsDir.empty() ? engine::AssetsFolder::Path() : assetsDir;
  const std::string stages = engine::FileIO::Join(assets, "stages");
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::string();
  };
  if (!stage.empty()) {
    // A slash or the .map extension marks a path, which must then exist. A bare name is tried as a
    // file first, so an existing file "Stage_00" in the working directory wins over the stage with
    // that id.
    const bool looksLikePath = stage.find('/') != std::string::npos || fs::path(stage).extension() == ".map";
    if (looksLikePath || engine::FileIO::Exists(stage)) {
      if (!engine::FileIO::Exists(stage)) return fail("no stage map file " + stage);
      return stage;
    }
    const std::string path = engine::FileIO::Join(stages, stage + ".map");
    if (!engine::FileIO::Exists(path)) return fail("no stage '" + stage + "': " + path + " does not exist");
    return path;
  }
  const std::string first = FirstCatalogueStage(engine::FileIO::Join(assets, "data/stages.json"));
  // Only the first catalogue id is tried. If its map file is absent that is no error; the search
  // goes on to the folder.
  if (!first.empty()) {
    const std::string path = engine::FileIO::Join(stages, first + ".map");
    if (engine::FileIO::Exists(path)) return path;
  }
  std::string any = FirstMapIn(stages);
  if (any.empty()) return fail("no stage maps in " + stages + " (name one: crewfall view STAGE)");
  return any;
}

StageViewer& StageViewer::Create(engine::World& world, const std::string& mapPath) {
  engine::SceneLighting& light = world.system<engine::RenderSystem>().lighting();
  light.sunDirection = {-0.4f, -1.f, -0.55f};  // from behind the viewer's right shoulder: wall faces read apart
  light.sunColor = {0.62f, 0.6f, 0.56f};
  light.skyColor = {0.5f, 0.52f, 0.58f};
  light.groundColor = {0.32f, 0.3f, 0.3f};

  engine::GameObject& cameraObject = world.CreateGameObject("ViewerCamera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 45.f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 2000.f;
  camera.backgroundColor = ViewerPalette::kBackground;
  ViewerCameraController& controller = cameraObject.AddComponent<ViewerCameraController>();

  engine::GameObject& root = world.CreateGameObject("StageViewer");
  StageViewer& viewer = root.AddComponent<StageViewer>();
  root.AddComponent<ViewerAnnotations>();
  // Path, camera and overlay must be set before Reload: Show skips a camera or overlay it does not
  // have, and the first stage would appear unframed and without its mesh.
  viewer.mapPath_ = mapPath;
  viewer.camera_ = controller;
  viewer.overlay_ = world.CreateGameObject("NavMeshOverlay", &root).AddComponent<NavMeshOverlay>();
  // The result is not needed: when the first load fails, the viewer still runs, lists the problems
  // and tries again once the file changes.
  viewer.Reload();
  return viewer;
}

NavMeshOverlay* StageViewer::overlay() const { return overlay_.get(); }

ViewerCameraController* StageViewer::cameraController() const { return camera_.get(); }

bool StageViewer::overlayVisible() const { return overlay_ && overlay_->gameObject().activeSelf(); }

void StageViewer::SetOverlayVisible(bool visible) {
  if (overlay_) overlay_->gameObject().SetActive(visible);
}

bool StageViewer::Reload() {
  // The stamp is taken before reading: a save landing during the read is seen at the next look.
  stamp_ = StampOf(mapPath_);
  stamped_ = true;

  problems_.clear();
  notes_.clear();
  std::string text, error;
  engine::AssetProblems found;
  std::optional<StageMapLoader::Compiled> compiled;
  if (!engine::FileIO::ReadText(mapPath_, text, &error))
    found.push_back({mapPath_, "", "cannot be read: " + error});
  else
    compiled = StageMapLoader::CompileText(text, mapPath_, found);
  for (const engine::AssetProblem& p : found) problems_.push_back(p.Text());
  if (!compiled) {
    // Guarantees at least one entry after a failure, since an empty list reads as success and the
    // problem panel would stay away.
    if (problems_.empty()) problems_.push_back(mapPath_ + ": the map does not compile");
    for (const std::string& p : problems_) engine::Log::Warning("[StageViewer] " + p);
    return false;
  }
  // Anything reported for a map that did compile is dropped here, because the panel treats every
  // entry as a failed compile.
  problems_.clear();
  const std::string stem = fs::path(mapPath_).stem().string();
  if (compiled->map.id != stem)
    notes_.push_back("id '" + compiled->map.id + "' differs from the file name: the game will not load it");
  ViewerStageLayout layout = ViewerStageLayout::FromTemplate(compiled->node);
  // The cell size comes from the map, not from the template node, and must be in place before
  // Show, where the markers take their scale from it.
  layout.cellSize = compiled->map.cellSize;
  Show(std::move(layout));
  return true;
}

void StageViewer::Show(ViewerStageLayout layout) {
  if (engine::GameObject* old = stage_.get()) {
    old->SetActive(false);  // gone from this frame's picture already; destroyed at its end
    world().Destroy(*old);
  }
  stage_ = StageMarkers::Build(world(), layout, &gameObject());

  engine::NavMeshBuilder builder;
  // Each load makes a new mesh instead of changing the old one; the viewer and the overlay share
  // it, and an earlier holder keeps its own copy alive unchanged.
  nav_ = std::make_shared<const engine::NavMeshData>(builder.Build(layout.NavInput()));
  if (overlay_) overlay_->Show(nav_);

  // Must run before the layout is moved away on the next line and before `loads_` goes up: the
  // count is 0 on the first good load, which frames the whole stage, and later loads keep the
  // author's view.
  if (camera_) camera_->Frame(layout.bounds(), /*keepView=*/loads_ > 0);
  layout_ = std::move(layout);
  ++loads_;
}

void StageViewer::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Escape)) world().RequestQuit();
  if (Input::GetKeyDown(Key::N)) SetOverlayVisible(!overlayVisible());
  // Reloads without looking at the stamp, so it works on an unchanged file too.
  if (Input::GetKeyDown(Key::F5)) Reload();
  Poll();
}

void StageViewer::Poll() {
  sincePoll_ += world().time().unscaledDeltaTime();
  if (sincePoll_ < pollInterval) return;
  // The rest is thrown away, so the interval is a minimum: with frames of 0.3 s and an interval of
  // 1 s, the file is looked at every 1.2 s.
  sincePoll_ = 0.f;
  // Reload renews the stamp even when it fails, so a broken map is compiled once per save and not
  // at every poll.
  if (stamped_ && StampOf(mapPath_) == stamp_) return;
  Reload();
}

int RunStageViewer(const ViewerOptions& options) {
  std::string error;
  const std::string map = ResolveStageMap(options.stage, options.assetsDir, &error);
  if (map.empty()) {
    engine::Log::Error("crewfall view: " + error);
    return 2;
  }
#if CREWFALL_HAS_WINDOW
  engine::World world;
  engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.audio = false;
  window.title = "crewfall view: " + fs::path(map).filename().string();
  // The default of -1 becomes 0 here; the window options never get a negative frame count.
  window.frames = std::max(options.frames, 0);
  window.fps = options.fps;
  window.screenshotPath = options.screenshot;
  // A screenshot shows the same picture every time: the clock steps by whole frames.
  if (!options.screenshot.empty()) window.fixedDeltaTime = 1.f / 60.f;
  const int code =
      engine::RunWindowed(world, window, [&](engine::Window&, engine::World& wd) { StageViewer::Create(wd, map); });
  // The same code is returned above when no map is found, so the log message is what tells the two
  // cases apart.
  if (code == 2) engine::Log::Error("crewfall view: the screenshot " + options.screenshot + " could not be written");
  return code;
#else
  engine::Log::Error("crewfall view: this build has no window (it was configured with CREWFALL_WINDOW=OFF)");
  return 2;
#endif
}
