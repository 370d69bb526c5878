#pragma once
// The interface shell with the vote popup as the main scene builds it (VoteLayout over the authored vote settings),
// a 1280 x 720 screen, taps through the finger path, and a recorder of what each vote handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ControlPath.h"
#include "core/Messages.h"
#include "core/ObjectPool.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "outcome/PopupVote.h"
#include "outcome/VoteLayout.h"
#include "ui/UIShellTestScene.h"
#include "ui/UIToast.h"

class PopupVoteTestScene : public UIShellTestScene {
 protected:
  static constexpr int kScreenHeight = 720;

  PopupVoteTestScene() {
    world->system<engine::UISystem>();  // fingers reach the buttons, as in the main scene
    Make("ObjectPool").AddComponent<ObjectPool>();
    EXPECT_EQ(VoteLayout::Build(*world, true), "");
    popup = PopupVote::instance();
    Frames(1);
  }

  // Starts a vote whose results land in `results`.
  void Vote(VoteMode mode, const std::vector<int>& ids, const std::vector<int>& deads = {}, int reporter = 1) {
    MessageGSVote msg;
    msg.voteMode = mode;
    msg.reporterId = reporter;
    answersWanted = results.size() + 1;
    PopupVote::Show(msg, ids, deads, [this](int id) { results.push_back(id); });
  }
  template <class Pred>
  bool RunUntil(Pred done, int limit = 4000) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  // Until the vote last started has answered.
  bool RunUntilDecided(int limit = 4000) {
    return RunUntil([this] { return results.size() >= answersWanted; }, limit);
  }
  // A spin to its end: when the wheel picks the impostor, the player accepts.
  bool FinishSpin() {
    if (!RunUntil([this] { return popup->phase() == PopupVote::Phase::SpinDecided || !popup->IsOpen(); })) return false;
    if (popup->phase() == PopupVote::Phase::SpinDecided) popup->Ins_Close();
    return RunUntilDecided();
  }
  // Ends the vote's toast, so the next vote's same message is shown afresh rather than refused as a repeat.
  void ClearToast() {
    UIToast::Hide();
    RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 120);
  }
  // A tap at the control's centre: finger down one frame, up the next. The control must be pressable.
  void Tap(engine::GameObject& control) {
    world->system<engine::UISystem>().LayoutNow();  // a button shown this frame has not been laid out yet
    ASSERT_EQ(ControlPath::WhyNotPressable(control), "") << control.name();
    // The finger queue counts from the bottom-left, the control path's centre from the top-left.
    const glm::vec2 topLeft = *ControlPath::ScreenCentre(control, kScreenHeight);
    const glm::vec2 at{topLeft.x, static_cast<float>(kScreenHeight) - topLeft.y};
    engine::Input::QueueFingerDown(0, at);
    Frames(1);
    engine::Input::QueueFingerUp(0, at);
    Frames(1);
  }
  void Tap(const std::string& path) {
    engine::GameObject* control = ControlPath::Find(*world, path);
    ASSERT_NE(control, nullptr) << path;
    Tap(*control);
  }
  VoteCell* BallotCell(int id) {
    for (const auto& cell : popup->currentVoteCells)
      if (cell && cell->data.id == id) return cell.get();
    return nullptr;
  }

  PopupVote* popup = nullptr;
  std::vector<int> results;
  size_t answersWanted = 0;
};
