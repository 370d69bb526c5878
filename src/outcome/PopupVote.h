#pragma once
// The vote after a report: a wheel of fortune whose arrow picks the ejected one with weighted chances (the impostor
// may spin again), or a timed ballot in which every living crewmate and the player vote (the player may block the
// crewmates' votes against the impostor). Each vote hands exactly one id back through its onHide, once the popup has
// hidden: 0 = the impostor is out (the stage is lost), a crewmate's id = that crewmate is out, -1 = nobody.
// A show that meets another popup's animation waits for it; the block lasts one vote. Timing is on the real clock,
// so a vote always ends. One instance in the UI; main thread.
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameTypes.h"
#include "core/Messages.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outcome/VoteCell.h"
#include "outcome/VoteData.h"
#include "ui/UIAnimation.h"

class EventParam;

class PopupVote : public engine::ComponentT<PopupVote> {
 public:
  using HideAction = std::function<void(int)>;
  enum class Phase { Closed, Waiting, Spinning, SpinDecided, Discuss, Process, Tally, Result, Hiding };

  engine::Handle<UIAnimation> anim;
  engine::Handle<engine::GameObject> spinContainer;
  engine::Handle<engine::GameObject> spinMain;  // the wheel; parent of its cells
  engine::Handle<engine::GameObject> spinArrow;
  float spinDelay = 1.f;  // seconds before the arrow starts
  float spinTime = 5.f;   // seconds the arrow turns
  engine::Handle<VoteCell> spinCellTemplate;
  engine::Handle<VoteCell> votingCellTemplate;
  engine::Handle<engine::Button> spinAgainButton;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::GameObject> votingContainer;
  engine::Handle<engine::GameObject> votingPanel;  // parent of the ballot cells
  engine::Handle<engine::Text> votingStatus;
  int votingReadyTime = 5;     // seconds of discussion
  int votingProcessTime = 15;  // seconds of voting
  int votingResultTime = 5;    // seconds the result stands
  engine::Handle<engine::Button> blockVoteButton;
  float voteRateMax = 0.5f;  // chance factor at many participants
  float voteRateMin = 1.5f;  // at few
  int maxEnemyOnVote = 5;    // participants at which the factor reaches voteRateMax
  // Every possible participant, the player's entry (id 0) first; no entry with id -1 (the wheel adds its own).
  std::vector<VoteData> voteDatas;
  // The ballot cells' grid in votingPanel: columns, cell size and gaps (canvas units).
  int votingColumns = 3;
  glm::vec2 votingCellSize{360.f, 132.f};
  glm::vec2 votingCellGap{24.f, 16.f};

  HideAction onHide;
  std::vector<VoteData> currentVoteDatas;
  std::vector<engine::Handle<VoteCell>> currentVoteCells;
  std::map<int, std::vector<VoteData>> allVotes;
  int voteCount = 0;
  int voteResultId = VoteData::kNobodyId;
  bool ignoreVote = false;
  bool isVoted = false;
  engine::Handle<VoteCell> playerVoteCell;

  static PopupVote* instance();
  // Fills the popup and shows it. Without a popup the vote decides nobody at once (logged as an error), so the game
  // never waits on a vote that cannot happen; while a vote is open a new one is refused with a warning.
  static void Show(const MessageGSVote& msg, const std::vector<int>& ids, const std::vector<int>& deads,
                   HideAction onHide);
  // Hides the popup; once hidden, onHide gets voteResultId.
  void Hide();

  void FillData(const MessageGSVote& msg, const std::vector<int>& ids, const std::vector<int>& deads,
                HideAction hideAction);
  void Init(const MessageGSVote& msg);
  void Spin();
  void UpdateSpin(const VoteData& vote);
  void UpdateVote(int result);
  void Ins_SpinAgain();
  void Ins_Close();
  void Ins_BlockVote();

  VoteMode mode() const { return mode_; }
  Phase phase() const { return phase_; }
  // From Show until onHide has run.
  bool IsOpen() const { return phase_ != Phase::Closed; }
  float arrowAngle() const { return arrowAngle_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine DoShowWhenFree(engine::Handle<PopupVote> self, int serial);
  engine::Routine DoVoting();
  void StartVote();
  void OnUIVote(const EventParam& param);
  void OnPanelStatus(UIAnimStatus status);
  void Finish();
  void SetArrow(float degrees);
  void SetStatusLine(const std::string& text);
  void ShowButton(const engine::Handle<engine::Button>& button, bool shown);
  void PlaceBallotCell(VoteCell& cell, int index);
  VoteCell* SpawnCell(const engine::Handle<VoteCell>& prefab, const engine::Handle<engine::GameObject>& parent);
  void CastCrewmateVotes(const VoteCell& voter, bool onImpostor);
  const VoteData* Participant(int id) const;

  VoteMode mode_ = VoteMode::None;
  Phase phase_ = Phase::Closed;
  int serial_ = 0;
  bool shown_ = false;
  float arrowAngle_ = 0.f;
  engine::RoutineHandle ballot_;
};
