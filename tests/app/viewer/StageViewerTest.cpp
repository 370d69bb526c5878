/*
 * Runs the stage viewer on a small map file in a temporary folder and checks what ends up in the
 * world and on screen. Most tests create the viewer, run a frame, then look at its markers,
 * camera, drawn texts or list of problems. The reload tests rewrite the file and run enough frames
 * for the once-a-second check to notice the newer modification time. A map that fails to compile
 * must leave the last good stage standing. The final test covers how a stage argument is turned
 * into a map path.
 */
#include "app/viewer/StageViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/viewer/NavMeshOverlay.h"
#include "app/viewer/ViewerCameraController.h"
#include "app/viewer/ViewerMarker.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using MarkerKind = ViewerMarker::Kind;

// Small enough to count by hand: two numbered spawns besides 0, work points a and b, wait point w,
// three V, one C, one G and two $. The tests below depend on these counts and on exact pieces of
// the rows, which they search for and replace.
constexpr const char* kTinyMap = R"(id: Tiny
point a: WORK FIX 2
point b: WORK WATER 3
point w: WAIT 1
list: a b w
ventOrder: 3 1 2
grid:
############
#0...a...V.#
#.1......b.#
#.V..w...2.#
#..C...G.$.#
#V.......$.#
############
)";

class StageViewerTest : public WorldTest {
 protected:
  StageViewerTest() {
    fs::create_directories(dir / "stages");
    path = (dir / "stages" / "Tiny.map").string();
    Write(kTinyMap);
  }

  // Writes the map and moves its modification time on, as a save a moment later would.
  void Write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // time is changed; closing later could set the time back to now.
    std::ofstream(path, std::ios::binary) << text;
    using namespace std::chrono_literals;
    // The step grows with each save (2 s, then 4 s), so every version is newer than the last even
    // when the writes fall within the same instant.
    fs::last_write_time(path, fs::last_write_time(path) + (++saves) * 2s);
  }
  // Counts only in the fixture's own world. Reading a kind that has no marker from the result
  // gives 0.
  std::map<MarkerKind, int> CountMarkers() const {
    std::map<MarkerKind, int> counts;
    for (ViewerMarker* m : world->FindComponents<ViewerMarker>()) ++counts[m->kind];
    return counts;
  }
  // Searches the texts of the last drawn frame, so a frame must run after a change before its text
  // can be found.
  bool FrameShowsText(const std::string& part) const {
    for (const auto& t : engine::RenderSystem::Current().lastFrame().texts)
      if (t.text.find(part) != std::string::npos) return true;
    return false;
  }

  // Must stay above dir, which is initialised from it; members are built in the order they are
  // declared.
  TempDir temp{"viewer"};
  fs::path dir = temp.path();
  std::string path;
  int saves = 0;
};

TEST_F(StageViewerTest, ShowsAMarkerForEveryPieceOfTheMapAndFramesIt) {
  StageViewer& viewer = StageViewer::Create(*world, path);
  Frames(1);
  // The message after the assertion is evaluated only on failure, when the list has a front to
  // read.
  ASSERT_TRUE(viewer.problems().empty()) << viewer.problems().front();
  ASSERT_TRUE(viewer.layout());
  EXPECT_EQ(viewer.layout()->id, "Tiny");

  std::map<MarkerKind, int> counts = CountMarkers();
  EXPECT_EQ(counts[MarkerKind::PlayerSpawn], 1);
  EXPECT_EQ(counts[MarkerKind::NpcSpawn], 2);
  EXPECT_EQ(counts[MarkerKind::WorkPoint], 2);
  EXPECT_EQ(counts[MarkerKind::WaitPoint], 1);
  EXPECT_EQ(counts[MarkerKind::Vent], 3);
  EXPECT_EQ(counts[MarkerKind::Chest], 1);
  EXPECT_EQ(counts[MarkerKind::GoldContainer], 1);
  EXPECT_EQ(counts[MarkerKind::GoldDrop], 2);
  // Lower bounds only: the test does not fix how many pieces the floor and wall cells are turned
  // into.
  EXPECT_GE(counts[MarkerKind::Floor], 1);
  EXPECT_GE(counts[MarkerKind::Wall], 4);

  // Markers stand where the map put them: the player's spawn in the top-left room corner (cell size 1, 12 x 7 cells).
  for (ViewerMarker* m : world->FindComponents<ViewerMarker>())
    if (m->kind == MarkerKind::PlayerSpawn) {
      // Column 1 of 12 has its centre at 1.5 - 6 = -4.5, and row 1 of 7 at 3.5 - 1.5 = 2, as z
      // grows towards the top row.
      EXPECT_NEAR(m->transform().position().x, -4.5f, 1e-4f);
      EXPECT_NEAR(m->transform().position().z, 2.f, 1e-4f);
    }

  // Vents come in ring order: "ventOrder: 3 1 2" starts the ring at the third vent in reading order (bottom left).
  ASSERT_EQ(viewer.layout()->vents.size(), 3u);
  EXPECT_NEAR(viewer.layout()->vents[0].x, -4.5f, 1e-4f);
  EXPECT_NEAR(viewer.layout()->vents[0].z, -2.f, 1e-4f);
  // Next in the ring is vent 1 in reading order, the V in column 9: 9.5 - 6 = 3.5.
  EXPECT_NEAR(viewer.layout()->vents[1].x, 3.5f, 1e-4f);

  ASSERT_TRUE(viewer.navMesh());
  EXPECT_FALSE(viewer.navMesh()->empty());
  ASSERT_TRUE(viewer.overlay()->fillMesh());
  EXPECT_EQ(viewer.overlay()->fillMesh()->triangleCount(), NavMeshOverlay::TriangleCount(*viewer.navMesh()));

  const engine::Camera* camera = viewer.cameraController()->gameObject().GetComponent<engine::Camera>();
  const engine::Bounds b = viewer.layout()->bounds();
  // Two opposite corners of the box and the other two at ground height cover the map's whole
  // footprint; viewport coordinates run from 0 to 1 across the screen.
  for (glm::vec3 corner : {b.min, b.max, glm::vec3(b.min.x, 0.f, b.max.z), glm::vec3(b.max.x, 0.f, b.min.z)}) {
    const glm::vec3 v = camera->WorldToViewportPoint(corner);
    EXPECT_TRUE(v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f) << v.x << ", " << v.y;
  }
  EXPECT_TRUE(FrameShowsText("Tiny"));
  EXPECT_TRUE(FrameShowsText("V3"));
}

TEST_F(StageViewerTest, TheWheelZoomsAroundWhereItTurned) {
  StageViewer& viewer = StageViewer::Create(*world, path);
  Frames(1);
  ViewerCameraController& camera = *viewer.cameraController();
  const float home = camera.distance();
  const glm::vec2 cursor(900.f, 300.f);
  const glm::vec3 under = *camera.GroundPoint(cursor);
  engine::Input::QueueScroll(1.f, cursor);
  // The zoom eases in over several frames, so distance and ground point are compared only after it
  // has settled. One notch divides the distance by zoomStep.
  Frames(60);
  EXPECT_NEAR(camera.distance(), home / camera.zoomStep, 1e-3f * home);
  EXPECT_NEAR(camera.GroundPoint(cursor)->x, under.x, 1e-2f);
  EXPECT_NEAR(camera.GroundPoint(cursor)->z, under.z, 1e-2f);
}

TEST_F(StageViewerTest, ReloadsWhenTheFileChangesKeepingTheView) {
  StageViewer& viewer = StageViewer::Create(*world, path);
  Frames(1);
  ViewerCameraController& camera = *viewer.cameraController();
  // Moves the view off its starting place first; otherwise a reload that framed the map again
  // would go unnoticed.
  camera.PanScreen({640.f, 360.f}, {600.f, 330.f});
  const glm::vec3 focus = camera.focus();

  std::string twoChests = kTinyMap;
  // Replaces one row with another of the same 12 characters, adding a second chest and keeping the
  // grid rectangular.
  twoChests.replace(twoChests.find("#V.......$.#"), 12, "#V.C.....$.#");
  Write(twoChests);
  // With the first frame this makes 31 frames, about half a second, so the file has not been
  // looked at again. Forty more bring it to 71, past the full second.
  Frames(30);
  EXPECT_EQ(viewer.loads(), 1) << "the file is looked at once a second";
  Frames(40);
  EXPECT_EQ(viewer.loads(), 2);
  EXPECT_EQ(CountMarkers()[MarkerKind::Chest], 2) << "the old stage's objects are gone";
  EXPECT_NEAR(glm::length(camera.focus() - focus), 0.f, 1e-4f);
}

TEST_F(StageViewerTest, AMapThatStopsCompilingShowsItsProblemsOverTheLastGoodStage) {
  log.ExpectContaining(engine::LogLevel::Warning, "[StageViewer]");
  StageViewer& viewer = StageViewer::Create(*world, path);
  Frames(1);

  std::string broken = kTinyMap;
  // Turns one floor cell into a character the map format does not know, and leaves the rest valid.
  broken.replace(broken.find("#0..."), 5, "#0.%.");
  Write(broken);
  Frames(70);
  ASSERT_FALSE(viewer.problems().empty());
  EXPECT_NE(viewer.problems().front().find("unknown map character '%'"), std::string::npos);
  EXPECT_NE(viewer.problems().front().find("Tiny.map"), std::string::npos);
  ASSERT_TRUE(viewer.layout());
  // Exactly three: the failed load neither removed the old markers nor added a second set.
  EXPECT_EQ(CountMarkers()[MarkerKind::Vent], 3);
  EXPECT_TRUE(FrameShowsText("does not compile"));

  Write(kTinyMap);
  Frames(70);
  EXPECT_TRUE(viewer.problems().empty());
  // Three versions were read but only two compiled; a failed one does not count as a load.
  EXPECT_EQ(viewer.loads(), 2);
  EXPECT_FALSE(FrameShowsText("does not compile"));
}

TEST_F(StageViewerTest, ABrokenOrMissingMapAtStartShowsOnlyTheProblem) {
  log.ExpectContaining(engine::LogLevel::Warning, "[StageViewer]");
  for (const char* text : {"id: Tiny\n", ""}) {
    // A text with no characters deletes the file instead of writing it, so the loop covers both a
    // map without a grid and a missing one.
    if (*text)
      Write(text);
    else
      fs::remove(path);
    // A new world for each pass, so the second viewer cannot be judged by anything the first one
    // left behind.
    engine::World fresh;
    StageViewer& viewer = StageViewer::Create(fresh, path);
    fresh.Frame(kFrame);
    EXPECT_FALSE(viewer.layout());
    ASSERT_FALSE(viewer.problems().empty());
    EXPECT_TRUE(fresh.FindComponents<ViewerMarker>().empty());
  }
}

TEST_F(StageViewerTest, KeysToggleTheOverlayAndQuit) {
  StageViewer& viewer = StageViewer::Create(*world, path);
  Frames(1);
  EXPECT_TRUE(viewer.overlayVisible());
  engine::Input::QueueKeyDown(engine::Key::N);
  Frames(1);
  EXPECT_FALSE(viewer.overlayVisible());
  EXPECT_TRUE(FrameShowsText("(hidden)"));
  // Checked after N and before Escape, to show that the overlay key alone does not ask to quit.
  EXPECT_FALSE(world->quitRequested());
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(1);
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(StageViewerTest, ResolvesStagesByIdPathCatalogueOrName) {
  // The content still says "id: Tiny", so finding this map as Alpha shows that the file name
  // decides, not the id inside.
  std::ofstream((dir / "stages" / "Alpha.map").string()) << kTinyMap;
  const std::string assets = dir.string();
  const std::string tiny = (dir / "stages" / "Tiny.map").string();
  const std::string alpha = (dir / "stages" / "Alpha.map").string();
  std::string error;
  EXPECT_EQ(ResolveStageMap("", assets, &error), alpha) << "no catalogue: the first map by name";
  fs::create_directories(dir / "data");
  std::ofstream((dir / "data" / "stages.json").string())
      << R"({"list": [{"index": 0, "id": "Tiny"}], "stages": ["Alpha"]})";
  // The catalogue names Alpha under "stages" and Tiny under "list"; Tiny wins, and it also
  // overrides the alphabetical choice made above.
  EXPECT_EQ(ResolveStageMap("", assets, &error), tiny) << "the catalogue's first stage";
  EXPECT_EQ(ResolveStageMap("Alpha", assets, &error), alpha);
  // A path to an existing map is taken as it is, even when the assets folder does not exist.
  EXPECT_EQ(ResolveStageMap(tiny, "/nowhere", &error), tiny);
  EXPECT_EQ(ResolveStageMap("Nope", assets, &error), "");
  EXPECT_NE(error.find("no stage 'Nope'"), std::string::npos);
  EXPECT_EQ(ResolveStageMap("", "/nowhere", &error), "");
  EXPECT_NE(error.find("no stage maps"), std::string::npos);
}

}  // namespace
