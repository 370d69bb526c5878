// The vote popup drawn for real through the offscreen driver: the wheel at 1280 x 720 and the ballot at 800 x 360.
// The pictures are kept in "screenshots/" next to the test program; the test checks that each slice of the wheel
// shows its participant's colour where the arrow would stop for it, and that the ballot's texts put ink on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "WindowTestFixture.h"
#include "core/ObjectPool.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Random.h"
#include "outcome/PopupVote.h"
#include "outcome/VoteLayout.h"
#include "support/TempDir.h"
#include "ui/UIShellLayout.h"
#include "ui/UIToast.h"

namespace {

class VotePopupScreenshotTest : public WindowTest {
 protected:
  void Open(int w, int h) {
    width = w;
    height = h;
    engine::DataFolder::SetOverride(data.path().string());
    WindowTest::SetUp();
    world->system<engine::Input>();
    world->system<engine::UISystem>();
    UIShellLayout::Build(*world);
    world->CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
    ASSERT_EQ(VoteLayout::Build(*world, false), "");
    world->Frame(1.f / 60.f);
  }
  void SetUp() override {}
  void ReleaseScene() override {
    WindowTest::ReleaseScene();
    engine::DataFolder::SetOverride("");
  }
  void ShowVote(VoteMode mode, const std::vector<int>& ids, const std::vector<int>& deads) {
    MessageGSVote msg;
    msg.voteMode = mode;
    msg.reporterId = 2;
    PopupVote::Show(msg, ids, deads, [](int) {});
    for (int i = 0; i < 40; ++i) world->Frame(1.f / 60.f);
    ASSERT_EQ(PopupVote::instance()->anim->Status(), UIAnimStatus::IsShow);
  }
  std::shared_ptr<engine::Texture> Keep(const std::string& name) {
    std::shared_ptr<engine::Texture> picture = Capture();
    EXPECT_NE(picture, nullptr);
    if (!picture) return picture;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(picture->SavePng(file.string(), &error)) << error;
    std::cout << "[ screenshot ] " << file.string() << "\n";
    return picture;
  }

  TempDir data{"crewfall-vote-window"};
};

TEST_F(VotePopupScreenshotTest, EachSliceOfTheWheelShowsItsParticipantsColour) {
  Open(1280, 720);
  ShowVote(VoteMode::Spin, {1, 2, 3, -1, 0}, {});
  std::shared_ptr<engine::Texture> picture = Keep("vote-wheel-1280x720");
  ASSERT_NE(picture, nullptr);
  PopupVote& popup = *PopupVote::instance();
  const engine::Rect wheel = engine::RectTransform::Of(*popup.spinMain).screenRect();
  const glm::vec2 centre{wheel.x + wheel.width * 0.5f, wheel.y + wheel.height * 0.5f};
  const size_t n = popup.currentVoteDatas.size();
  ASSERT_EQ(n, 5u);
  for (size_t k = 0; k < n; ++k) {
    SCOPED_TRACE(popup.currentVoteDatas[k].name);
    // Slice k stands k x 72 degrees counter-clockwise from the top, where the arrow points at that angle. Off the
    // middle of the slice (the picture and the name stand there), near its rim.
    const float angle = glm::radians(72.f * static_cast<float>(k) + 20.f);
    const glm::vec2 at = centre + wheel.width * 0.44f * glm::vec2(-std::sin(angle), std::cos(angle));
    const glm::vec4 seen = At(*picture, at);
    const glm::vec4 want = popup.currentVoteDatas[k].color;
    EXPECT_NEAR(seen.r, want.r, 0.08f);
    EXPECT_NEAR(seen.g, want.g, 0.08f);
    EXPECT_NEAR(seen.b, want.b, 0.08f);
  }
}

TEST_F(VotePopupScreenshotTest, TheImpostorsChoiceOnTheSmallPhone) {
  Open(800, 360);
  PopupVote& popup = *PopupVote::instance();
  popup.spinDelay = popup.spinTime = 0.05f;
  auto frame = [&] { world->Frame(1.f / 60.f); };
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 100u) << "no seed picks the impostor";
    world->random().Seed(seed);
    MessageGSVote msg;
    msg.voteMode = VoteMode::Spin;
    PopupVote::Show(msg, {1, 2, -1, 0}, {}, [](int) {});
    for (int i = 0; i < 600 && popup.IsOpen() && popup.phase() != PopupVote::Phase::SpinDecided; ++i) frame();
    if (popup.phase() == PopupVote::Phase::SpinDecided) break;
    UIToast::Hide();  // the next vote's same message comes in afresh
    for (int i = 0; i < 30; ++i) frame();
  }
  for (int i = 0; i < 20; ++i) frame();  // the buttons come in
  std::shared_ptr<engine::Texture> picture = Keep("vote-wheel-choice-800x360");
  ASSERT_NE(picture, nullptr);
  // Both buttons stand wholly on the screen, beside the wheel.
  const engine::Rect wheel = engine::RectTransform::Of(*popup.spinMain).screenRect();
  for (const engine::Button* button : {popup.spinAgainButton.get(), popup.closeButton.get()}) {
    const engine::Rect r = engine::RectTransform::Of(button->gameObject()).screenRect();
    EXPECT_GE(r.x, wheel.x + wheel.width);
    EXPECT_LE(r.x + r.width, 800.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.y + r.height, 360.f);
  }
  popup.Ins_Close();
}

TEST_F(VotePopupScreenshotTest, TheFullBallotFitsTheSmallPhone) {
  Open(800, 360);
  ShowVote(VoteMode::Voting, {1, 2, 3, 4, 0}, {1, 3});
  std::shared_ptr<engine::Texture> picture = Keep("vote-ballot-800x360");
  ASSERT_NE(picture, nullptr);
  // The count-down line above the cells carries bright text.
  const engine::Rect status = engine::RectTransform::Of(PopupVote::instance()->votingStatus->gameObject()).screenRect();
  int bright = 0, total = 0;
  for (int y = static_cast<int>(status.y); y < static_cast<int>(status.y + status.height); ++y)
    for (int x = static_cast<int>(status.x); x < static_cast<int>(status.x + status.width); ++x, ++total) {
      const glm::vec4 c = At(*picture, {static_cast<float>(x), static_cast<float>(y)});
      if (c.r + c.g > 1.4f) ++bright;
    }
  EXPECT_GT(bright, total / 100) << "the count-down is drawn";
}

}  // namespace
