#pragma once
// One participant's cell, on the wheel or in the ballot list: picture, name, the marks for dead, voted-out and
// reporter, a status line, the winner highlight, the player's vote button and the small pictures of its voters.
// Cells are pooled copies of the popup's templates; each copy binds its own vote button when it wakes.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "outcome/VoteData.h"

class VoteCell : public engine::ComponentT<VoteCell> {
 public:
  static constexpr float kIconInterval = 0.25f;  // seconds (real time) between two voters' pictures

  engine::Handle<engine::Image> img;
  engine::Handle<engine::Text> txtMark;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::GameObject> markKill;
  engine::Handle<engine::GameObject> markVote;
  engine::Handle<engine::GameObject> markReport;
  engine::Handle<engine::Text> markVotingTxt;
  engine::Handle<engine::GameObject> voteWin;
  engine::Handle<engine::Button> btnVote;
  std::vector<engine::Handle<engine::Image>> icons;
  engine::Handle<engine::Image> segment;  // the wheel's slice of this participant (wheel cells only)

  VoteData data;
  bool isKilled = false;

  void Awake() override;
  void OnDisable() override;

  void FillData(const VoteData& d, bool killed, bool reporter);
  void VoteBegin();
  // "Done", with a toast the first time in a vote (the player's cell may announce twice).
  void VoteDone();
  void VotePlayerActive(bool active);
  // Reveals the voters' pictures one by one; pictures beyond the number of voters stay hidden.
  void VoteResult(const std::vector<VoteData>& voters);
  void ShowVoteWin(int voteResult);
  // The cell's vote button: unless the cell is dead, tells the popup the player's choice and hides the button.
  void Ins_Vote();

  // The status line as shown (tests and the trace read it).
  std::string status() const;

 private:
  bool announced_ = false;
  static void Show(const engine::Handle<engine::GameObject>& object, bool shown);
};
