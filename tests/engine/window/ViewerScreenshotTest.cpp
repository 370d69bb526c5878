// `crewfall view` in a real (offscreen) window: the authored first stage comes out as a PNG in which the floor, the
// walls and the navigation overlay are all to be seen. Set CREWFALL_VIEWER_SHOT to a file name to keep the picture.
// Every authored stage is also pictured, kept for a reader next to the test program (screenshots/stages/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

#include "app/viewer/StageViewer.h"
#include "app/viewer/ViewerPalette.h"
#include "engine/render/Texture.h"
#include "support/LogCheckedTest.h"
#include "support/TempDir.h"

namespace {

// Share of the picture's pixels for which `test` holds.
template <class Test>
float Share(const engine::Texture& picture, Test test) {
  int hits = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) hits += test(picture.GetPixel(x, y)) ? 1 : 0;
  return static_cast<float>(hits) / static_cast<float>(picture.width() * picture.height());
}

using ViewerScreenshotTest = LogCheckedTest;

TEST_F(ViewerScreenshotTest, TheFirstStageShowsFloorWallsAndTheNavigationOverlay) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* keep = std::getenv("CREWFALL_VIEWER_SHOT");
  TempDir temp("viewer-shot");
  const std::string path = keep && *keep ? std::string(keep) : (temp / "shot.png").string();
  std::filesystem::remove(path);

  ViewerOptions options;
  options.stage = "Stage_00";
  options.assetsDir = CREWFALL_SOURCE_DIR "/assets";
  options.screenshot = path;
  options.frames = 3;
  options.width = 960;
  options.height = 540;
  ASSERT_EQ(RunStageViewer(options), 0) << log.Problems();
  std::shared_ptr<engine::Texture> shot = engine::Texture::Load(path);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width(), 960);

  const glm::vec3 background(ViewerPalette::kBackground);
  auto near = [](glm::vec3 a, glm::vec3 b, float tol) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tol)));
  };
  // The right edge half-way up is beside the map.
  EXPECT_TRUE(near(glm::vec3(shot->GetPixel(shot->width() - 2, shot->height() / 2)), background, 0.03f));
  // The map fills most of the picture.
  EXPECT_LT(Share(*shot, [&](glm::vec4 c) { return near(glm::vec3(c), background, 0.03f); }), 0.5f);
  // The light floor shows where the overlay leaves it (around the walls), the overlay tints the rest of it blue, and
  // the dark slate walls stand in between.
  EXPECT_GT(Share(*shot, [](glm::vec4 c) { return c.r > 0.5f && c.g > 0.5f && c.b < c.r + 0.02f; }), 0.01f) << "floor";
  EXPECT_GT(Share(*shot, [](glm::vec4 c) { return c.b > c.r + 0.15f && c.b > 0.45f; }), 0.08f) << "overlay";
  EXPECT_GT(Share(*shot,
                  [](glm::vec4 c) {
                    return c.b > c.r && c.r > 0.12f && c.r < 0.4f && c.b < 0.55f && std::abs(c.g - c.r) < 0.1f;
                  }),
            0.1f)
      << "walls";
}

// Colours (in steps of 1/16 per channel) that cover at least a thousandth of the picture each, and the share of
// the most common one: a blank or single-tone picture has one colour covering nearly all of it.
struct Palette {
  int colours = 0;
  float largestShare = 0.f;
};

Palette PaletteOf(const engine::Texture& picture) {
  std::vector<int> counts(16 * 16 * 16, 0);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const glm::ivec3 c = glm::clamp(glm::ivec3(glm::vec3(picture.GetPixel(x, y)) * 16.f), 0, 15);
      ++counts[static_cast<size_t>((c.r * 16 + c.g) * 16 + c.b)];
    }
  const float total = static_cast<float>(picture.width() * picture.height());
  Palette palette;
  for (int n : counts) {
    if (n >= total / 1000.f) ++palette.colours;
    palette.largestShare = std::max(palette.largestShare, static_cast<float>(n) / total);
  }
  return palette;
}

TEST_F(ViewerScreenshotTest, EveryAuthoredStageGivesAPictureWithMoreThanTheBackground) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  namespace fs = std::filesystem;
  const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "screenshots" / "stages";
  fs::create_directories(folder);
  std::set<std::string> stages;  // in name order
  for (const fs::directory_entry& entry : fs::directory_iterator(CREWFALL_SOURCE_DIR "/assets/stages"))
    if (entry.path().extension() == ".map") stages.insert(entry.path().stem().string());
  ASSERT_FALSE(stages.empty());

  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    const fs::path file = folder / (stage + ".png");
    fs::remove(file);
    ViewerOptions options;
    options.stage = stage;
    options.assetsDir = CREWFALL_SOURCE_DIR "/assets";
    options.screenshot = file.string();
    options.frames = 30;
    options.fps = 0;
    ASSERT_EQ(RunStageViewer(options), 0) << log.Problems();
    std::shared_ptr<engine::Texture> shot = engine::Texture::Load(file.string());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), options.width);
    const Palette palette = PaletteOf(*shot);
    EXPECT_GE(palette.colours, 6) << "too few colours to show a stage";
    EXPECT_LT(palette.largestShare, 0.6f) << "one colour covers most of the picture";
    std::cout << "[ screenshot ] " << file.string() << "\n";
  }
}

}  // namespace
