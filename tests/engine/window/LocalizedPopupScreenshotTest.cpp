// The message popup with a loading toast over it, drawn for real in Japanese, Korean and Russian through the offscreen
// driver. The pictures are kept in "screenshots/" next to the test program (the path is printed) so that a reader
// can look at the glyphs; the test itself checks that both boxes are up and that their texts put ink on
// them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "WindowTestFixture.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"
#include "support/TempDir.h"
#include "ui/LocalizedManager.h"
#include "ui/PopupMes.h"
#include "ui/UIShellLayout.h"
#include "ui/UIToast.h"

namespace {

class LocalizedPopupScreenshotTest : public WindowTest {
 protected:
  LocalizedPopupScreenshotTest() {
    width = 960;
    height = 540;
  }

  void SetUp() override {
    engine::DataFolder::SetOverride(data.path().string());
    WindowTest::SetUp();
  }
  void ReleaseScene() override {
    WindowTest::ReleaseScene();
    engine::DataFolder::SetOverride("");
  }

  void BuildScene(const std::string& code) {
    if (world) world->system<engine::RenderSystem>().SetBackend(nullptr);
    world.reset();
    world = std::make_unique<engine::World>();
    world->system<engine::Input>();
    world->system<engine::UISystem>();
    world->system<engine::RenderSystem>().SetBackend(window->renderer());
    window->PublishScreenSize(*world);
    UIShellLayout::Build(*world);
    world->CreateGameObject("LocalizedManager").AddComponent<LocalizedManager>().loadAtStart = false;
    LocalizedManager::SetLocalized(code);
  }

  // Share of pixels in a rectangle (top-left origin, as the picture is stored) brighter than the boxes behind (the
  // loading toast's blocker dims the popup's light grey text).
  static float Ink(const engine::Texture& picture, int x0, int y0, int x1, int y1) {
    int bright = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total) {
        glm::vec4 c = picture.GetPixel(x, y);
        if (c.x + c.y + c.z > 1.f) ++bright;
      }
    return total ? static_cast<float>(bright) / static_cast<float>(total) : 0.f;
  }

  TempDir data{"crewfall-lang-window"};
};

TEST_F(LocalizedPopupScreenshotTest, ThePopupAndAToastOverItShowJapaneseKoreanAndRussian) {
  // Next to the test program, inside the build folder, wherever the test is started from.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  for (const char* code : {"ja-JP", "ko-KR", "ru-RU"}) {
    SCOPED_TRACE(code);
    BuildScene(code);
    world->Frame(1.f / 60.f);
    PopupMes::Show(LocalizedManager::Current().name, LocalizedManager::Key(LocalizedManager::Keys::SomethingWrongs),
                   LocalizedManager::Key(LocalizedManager::Keys::On), {},
                   LocalizedManager::Key(LocalizedManager::Keys::Off), {});
    UIToast::ShowLoading(LocalizedManager::Key(LocalizedManager::Keys::LoadingPleaseWait), 30.f);
    for (int i = 0; i < 60; ++i) world->Frame(1.f / 60.f);
    ASSERT_EQ(PopupMes::Status(), UIAnimStatus::IsShow);
    ASSERT_EQ(UIToast::Status(), UIAnimStatus::IsShow);

    std::shared_ptr<engine::Texture> picture = Capture();
    ASSERT_NE(picture, nullptr);
    const std::filesystem::path file = folder / ("popup-toast-" + std::string(code) + ".png");
    std::string error;
    ASSERT_TRUE(picture->SavePng(file.string(), &error)) << error;
    std::cout << "[ screenshot ] " << file.string() << "\n";

    // The popup's message in the middle of the screen and the toast's text in the strip at the top carry text.
    const float message = Ink(*picture, width / 2 - 250, height / 2 - 50, width / 2 + 250, height / 2 + 10);
    const float toast = Ink(*picture, width / 2 - 250, 10, width / 2 + 200, 80);
    EXPECT_GT(message, 0.01f) << "message text";
    EXPECT_LT(message, 0.5f);
    EXPECT_GT(toast, 0.01f) << "toast text";
    EXPECT_LT(toast, 0.5f);
  }
}

}  // namespace
