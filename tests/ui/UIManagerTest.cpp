/*
 * Steps the interface shell's manager through frames and checks what comes out: listener calls,
 * label text, a screenshot file, launched commands and the banner's state. Tests that need a
 * picture install a backend that hands one over, then run frames so the capture can finish and its
 * callback can answer. Opening an address or sharing depends on a UserAction scope being open at
 * the moment of the call. Commands are collected in the fixture's list, so a test reads what would
 * have been started, and an empty list shows that a request was refused.
 */
#include "ui/UIManager.h"

#include <filesystem>

#include "UIShellTestScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/UIDriver.h"
#include "ui/DesktopLauncher.h"
#include "ui/UIPerfectToast.h"
#include "ui/UserAction.h"

namespace {

// Draws nothing but hands out a small picture as each frame's capture, as a window's renderer would.
class PictureBackend : public engine::RenderBackend {
 public:
  std::string_view name() const override { return "picture"; }
  void Submit(const engine::DrawList&) override {}
  bool drawsPixels() const override { return false; }
  std::shared_ptr<engine::Texture> CaptureFrame() override {
    // Four RGBA pixels take 2 x 2 x 4 = 16 bytes, hence the length of the vector. The width of 2
    // is what the screenshot test looks for to know that the picture came from here.
    return engine::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 200));
  }
};

class UIManagerTest : public UIShellTestScene {
 protected:
  void RecordLaunches() {
    // Returning true reports the command as started. Each entry is one argument list, program
    // first and address second, which is why the tests read the link from index 1. Call this
    // before the action under test.
    DesktopLauncher::Set([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  std::vector<std::vector<std::string>> launched;
};

// The factor does not simply fall as the ratio grows: it drops from 1.22 to 0.95 at 2.05 and is
// back at 1 by 2.1. Keep a sample in each band when the limits move.
TEST_F(UIManagerTest, TheScreenShapeFactorFollowsTheRatioBands) {
  const std::pair<float, float> cases[] = {{0.5625f, 1.22f}, {1.f, 1.22f}, {1.3f, 1.12f},  {1.5f, 1.02f},
                                           {1.78f, 1.f},     {2.f, 0.96f}, {2.05f, 0.95f}, {2.1f, 1.f}};
  for (auto [ratio, factor] : cases) EXPECT_FLOAT_EQ(UIManager::ScaleRatioFor(ratio), factor) << ratio;
}

TEST_F(UIManagerTest, ShapeAndOrientationChangesReachTheirListeners) {
  int sizes = 0;
  std::vector<UIManager::Orientation> turns;
  engine::ListenerScope scope;
  UIManager::OnSizeChanged().Subscribe(&scope, "test", [&] { ++sizes; });
  UIManager::OnOrientationChanged().Subscribe(&scope, "test", [&](UIManager::Orientation o) { turns.push_back(o); });
  Frames(3);
  EXPECT_EQ(UIManager::currentOrientation(), UIManager::Orientation::Landscape);
  EXPECT_NEAR(UIManager::screenRatio(), 720.f / 1280.f, 1e-4f);
  // The first frames may report the size more than once, so the count is taken here and later
  // checks compare against it, not against zero.
  const int settled = sizes;
  Frames(3);
  EXPECT_EQ(sizes, settled) << "nothing changed";

  world->system<engine::Input>().state().SetScreenSize(800, 360);  // the window reports a resize
  Frames(3);
  EXPECT_EQ(sizes, settled + 1);
  // The ratio is height over width, so 360 / 800 = 0.45, the same as 720 / 1600.
  EXPECT_NEAR(UIManager::screenRatio(), 720.f / 1600.f, 1e-4f);

  world->system<engine::Input>().state().SetScreenSize(720, 1280);
  Frames(3);
  engine::Input::SetDeviceOrientation(engine::DeviceOrientation::FaceUp);  // lying flat counts as landscape
  UIManager::CheckDeviceOrientation();
  // The whole list is compared, so a repeated report of the same orientation would fail as well as
  // a missing one. The last entry comes from the direct check, with no frame in between.
  EXPECT_EQ(turns,
            (std::vector<UIManager::Orientation>{UIManager::Orientation::Landscape, UIManager::Orientation::Portrait,
                                                 UIManager::Orientation::Landscape}));
}

TEST_F(UIManagerTest, VersionLabelsShowTheBuild) {
  engine::Text& label = Make("versionBuild").AddComponent<engine::Text>();
  shell.manager->versionBuildTexts.emplace_back(&label);
  Frames(1);
  EXPECT_EQ(label.text, "ver 0.1.0 build 100000");
}

TEST_F(UIManagerTest, WithoutAPictureTheScreenshotAnswersFalse) {
  Frames(1);
  int answers = 0;
  // Starts true so that the final check passes only if the callback really wrote false; the
  // counter shows that it answered exactly once.
  bool saved = true;
  UIManager::TakeScreenShot(
      0.f, true, [&](bool ok) { ++answers, saved = ok; }, false);
  Frames(4);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(engine::FileIO::Exists(UIManager::screenshotPath()));
}

TEST_F(UIManagerTest, AScreenshotGoesToTheDataFolderAndIsDeletedAgain) {
  world->system<engine::RenderSystem>().SetBackend(std::make_shared<PictureBackend>());
  Frames(1);
  bool saved = false;
  UIManager::TakeScreenShot(
      0.1f, true, [&](bool ok) { saved = ok; }, false);
  // The 0.1 s delay is 6 frames at 60 a second, which leaves 6 more for the capture and the
  // saving.
  Frames(12);
  EXPECT_TRUE(saved);
  EXPECT_EQ(std::filesystem::path(UIManager::screenshotPath()).filename(), "crewfall.png");
  EXPECT_TRUE(engine::FileIO::Exists(UIManager::screenshotPath()));
  // An assertion that stops the test, because the next line dereferences the optional.
  ASSERT_TRUE(UIManager::SpriteScreenshotInGame().has_value());
  EXPECT_EQ(UIManager::SpriteScreenshotInGame()->texture->width(), 2);

  // Deleting has to clear both copies, the file on disk and the sprite kept in memory.
  UIManager::DelScreenShot();
  EXPECT_FALSE(engine::FileIO::Exists(UIManager::screenshotPath()));
  EXPECT_FALSE(UIManager::SpriteScreenshotInGame().has_value());
  world->system<engine::RenderSystem>().SetBackend(nullptr);
}

TEST_F(UIManagerTest, AddressesOpenOnlyForAPlayersPressAndOnlyWhenTheyAreSafe) {
  RecordLaunches();
  Frames(1);
  EXPECT_FALSE(shell.manager->OpenUrl("https://example.org/crewfall")) << "no press: a timer or script";
  {
    UserAction::Scope press;
    EXPECT_TRUE(shell.manager->OpenUrl("https://example.org/crewfall"));
    for (const char* bad : {"file:///etc/passwd", "https://a b", "--help", "https://x\n", "javascript:alert(1)"})
      EXPECT_FALSE(shell.manager->OpenUrl(bad)) << bad;
  }
  // One launch in total: neither the call without a press nor the refused addresses reached the
  // launcher.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/crewfall"}));
  log.ExpectContaining(engine::LogLevel::Warning, "not an address to open");
}

TEST_F(UIManagerTest, SharingWithoutAStorePageOnlyWritesTheDebugLine) {
  RecordLaunches();
  world->system<engine::RenderSystem>().SetBackend(std::make_shared<PictureBackend>());
  Frames(1);
  {
    UserAction::Scope press;
    shell.manager->TakeScreenshotAndShare();
  }
  // The press scope has already closed when these frames run, so whatever the share does later
  // cannot rely on the scope still being open.
  Frames(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No sharing set up for this platform."));
  EXPECT_TRUE(launched.empty());
  world->system<engine::RenderSystem>().SetBackend(nullptr);
}

TEST_F(UIManagerTest, SharingOpensTheConfiguredStorePageForThePlayersPressOnly) {
  RecordLaunches();
  shell.manager->storePageUrl = "https://example.org/store/crewfall";
  world->system<engine::RenderSystem>().SetBackend(std::make_shared<PictureBackend>());
  Frames(1);
  // The store page is set and a picture is available here, so the missing press is the one thing
  // that can hold the launch back.
  shell.manager->TakeScreenshotAndShare();  // not a press
  Frames(4);
  EXPECT_TRUE(launched.empty());
  {
    UserAction::Scope press;
    shell.manager->TakeScreenshotAndShare();
  }
  Frames(4);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0][1], "https://example.org/store/crewfall");
  world->system<engine::RenderSystem>().SetBackend(nullptr);
}

TEST_F(UIManagerTest, FeedbackBuildsAnEscapedMailLink) {
  RecordLaunches();
  shell.manager->email = "team@example.org";
  Frames(1);
  {
    UserAction::Scope press;
    shell.manager->Feedback("a+b ");
  }
  ASSERT_EQ(launched.size(), 1u);
  const std::string& link = launched[0][1];
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // link begins with this text.
  EXPECT_EQ(link.rfind("mailto:team@example.org?subject=Feedback%20from%20crewfall&body=Please%20enter", 0), 0u)
      << link;
  // The plus must become %2B, since some readers take a bare plus for a space; the trailing space
  // is kept as %20.
  EXPECT_NE(link.find("a%2Bb%20"), std::string::npos);
  EXPECT_EQ(UIManager::escapeURL("a b+c"), "a%20b%2Bc");
}

TEST_F(UIManagerTest, ABannerOverAnotherStartsCloserAndAWaitingBannerIsNotReplaced) {
  UIPerfectToast& banner = *shell.banner;
  Frames(1);
  banner.Show("KILL THEM ALL");
  EXPECT_EQ(banner.textMesRectTransform->transform().localScale(), UIPerfectToast::scaleMax);
  Frames(10);
  EXPECT_TRUE(UIPerfectToast::isAnimation());
  banner.Show("AGAIN");
  EXPECT_EQ(banner.textMes->text, "AGAIN");
  // The first banner is still animating after 10 frames, so the second one takes over its text and
  // starts from the other scale.
  EXPECT_EQ(banner.textMesRectTransform->transform().localScale(), UIPerfectToast::scaleRe);
  Frames(200);
  EXPECT_FALSE(UIPerfectToast::isAnimation());

  banner.Show("NEW HIGH SCORE", 2.f, true, glm::vec4(0.f));
  Frames(10);
  banner.Show("DROPPED");
  // The banner shown with `true` keeps its place: the later call leaves the text as it was.
  EXPECT_EQ(banner.textMes->text, "NEW HIGH SCORE");
  world->time().SetTimeScale(0.f);  // the banner runs on the real clock
  // With the game clock stopped, 200 frames are still about 3.3 s of real time, enough for the
  // banner to finish and fade to zero.
  Frames(200);
  EXPECT_FALSE(UIPerfectToast::isAnimation());
  EXPECT_FLOAT_EQ(banner.textMes->alpha(), 0.f);
}

}  // namespace
