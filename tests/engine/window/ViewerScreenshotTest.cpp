// `crewfall view` in a real (offscreen) window: the authored first stage comes out as a PNG in which the floor, the
// walls and the navigation overlay are all to be seen. Set CREWFALL_VIEWER_SHOT to a file name to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
