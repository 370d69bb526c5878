/*
 * Runs one vote from opening to its answer. Show fills the data and cells, then a routine waits
 * until the panel may appear and StartVote goes on to the wheel (Spin) or the ballot (DoVoting).
 * Both leave their winner in voteResultId and end in Hide, after which Finish passes it to onHide.
 * phase_ decides which clicks and calls count at a given moment, and serial_ lets late callbacks
 * notice that they belong to an earlier vote.
 */
#include "outcome/PopupVote.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/EventDispatcher.h"
#include "core/ManagerInstance.h"
#include "core/ObjectPool.h"
#include "data/RemoteServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/AnalyticsName.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/VoteChances.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"

using engine::Handle;

namespace {
constexpr float kEjectToast = 3.f;  // seconds
const char* const kTag = "[PopupVote] ";

// Range leaves out its upper bound, as the index pick in CastCrewmateVotes relies on, so the
// sounds run from 01 to 03.
std::string CrowdSound(engine::Random& random) { return "sfx_crowd_oohs_0" + std::to_string(random.Range(1, 4)); }
}  // namespace

PopupVote* PopupVote::instance() { return ManagerInstance<PopupVote>::Get(); }

void PopupVote::Awake() {
  ManagerInstance<PopupVote>::Publish(*this);
  const int size = static_cast<int>(voteDatas.size());
  ObjectPool::CreatePool(spinCellTemplate.get(), size);
  ObjectPool::CreatePool(votingCellTemplate.get(), size);
  EventDispatcherExtension::RegisterListener(*this, EventID::OnUIVote, EventCallback::Of(this, &PopupVote::OnUIVote));
  if (anim) anim->OnStatusChanged.AddListener(this, [this](UIAnimStatus status) { OnPanelStatus(status); });
  if (spinAgainButton) spinAgainButton->onClick.AddListener(this, [this] { Ins_SpinAgain(); });
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Ins_Close(); });
  if (blockVoteButton) blockVoteButton->onClick.AddListener(this, [this] { Ins_BlockVote(); });
}

void PopupVote::OnDestroy() {
  world().tweens().KillTarget(this);
  ManagerInstance<PopupVote>::Withdraw(*this);
}

void PopupVote::Show(const MessageGSVote& msg, const std::vector<int>& ids, const std::vector<int>& deads,
                     HideAction onHide) {
  PopupVote* self = instance();
  if (!self) {
    engine::Log::Error(std::string(kTag) + "instance NULL: the vote decides nobody");
    // The caller still gets an answer, nobody, so a game waiting for the vote can go on.
    if (onHide) onHide(VoteData::kNobodyId);
    return;
  }
  // The running vote keeps its own data and callback; the onHide of the refused call is not run.
  if (self->IsOpen()) {
    engine::Log::Warning(std::string(kTag) + "a vote is already open; this one is refused");
    return;
  }
  // Must precede Init, which can reach Finish at once and then needs this vote's callback and its
  // reset result.
  self->FillData(msg, ids, deads, std::move(onHide));
  self->Init(msg);
}

VoteCell* PopupVote::SpawnCell(const Handle<VoteCell>& prefab, const Handle<engine::GameObject>& parent) {
  return ObjectPool::Spawn(prefab.get(), parent.get());
}

// The pointer leads into currentVoteDatas and holds only until that list is next changed.
const VoteData* PopupVote::Participant(int id) const {
  for (const VoteData& d : currentVoteDatas)
    if (d.id == id) return &d;
  return nullptr;
}

void PopupVote::FillData(const MessageGSVote& msg, const std::vector<int>& ids, const std::vector<int>& deads,
                         HideAction hideAction) {
  onHide = std::move(hideAction);
  world().tweens().KillTarget(this);
  ObjectPool::RecycleAll(spinCellTemplate.get());
  ObjectPool::RecycleAll(votingCellTemplate.get());
  currentVoteCells.clear();
  allVotes.clear();
  mode_ = msg.voteMode;
  // Nobody is the result until a spin or a tally sets another, so a vote cut short before that
  // decides nobody.
  voteResultId = VoteData::kNobodyId;
  voteCount = 0;
  isVoted = false;
  // A block bought for one ballot does not carry over to the next vote.
  ignoreVote = false;
  playerVoteCell = {};

  auto listed = [](const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  currentVoteDatas.clear();
  // The order follows voteDatas, not ids, and repeated or unknown ids add nothing: with
  // participants 1, 2, 3 and ids {3, 1, 3} the list becomes 1, 3.
  for (const VoteData& d : voteDatas)
    if (d.id != VoteData::kNobodyId && listed(ids, d.id)) currentVoteDatas.push_back(d);
  if (spinContainer) spinContainer->SetActive(false);
  if (votingContainer) votingContainer->SetActive(false);

  engine::Random& random = world().random();
  if (mode_ == VoteMode::Spin) {
    VoteData nobody;
    nobody.id = VoteData::kNobodyId;
    // Has to equal the English text of OutcomeTexts::VoteNobody, which is what ParticipantName
    // compares with to find the translation.
    nobody.name = "Noone";
    nobody.color = {0.16f, 0.17f, 0.2f, 1.f};
    currentVoteDatas.push_back(nobody);
    if (spinContainer) spinContainer->SetActive(true);
    const int n = static_cast<int>(currentVoteDatas.size());
    // The nobody entry above makes n at least 1, so the division is defined. Four participants
    // plus nobody give n = 5 and slices of 72 degrees, with cell 2 standing at 144.
    const float slice = 360.f / static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
      VoteCell* cell = SpawnCell(spinCellTemplate, spinMain);
      if (!cell) continue;
      cell->gameObject().transform().SetLocalEulerAngles({0.f, 0.f, slice * static_cast<float>(k)});
      if (cell->segment) {
        cell->segment->fillMethod = engine::FillMethod::Radial360;
        cell->segment->fillOrigin = 2;  // from the top, clockwise: turned back by half a slice to centre it
        cell->segment->fillClockwise = true;
        cell->segment->SetFillAmount(1.f / static_cast<float>(n));
        cell->segment->gameObject().transform().SetLocalEulerAngles({0.f, 0.f, slice * 0.5f});
      }
      // Picture and name stay upright wherever their slice stands.
      const glm::vec3 upright{0.f, 0.f, -slice * static_cast<float>(k)};
      if (cell->img) cell->img->gameObject().transform().SetLocalEulerAngles(upright);
      if (cell->txtMark) cell->txtMark->gameObject().transform().SetLocalEulerAngles(upright);
      if (cell->txtName) cell->txtName->gameObject().transform().SetLocalEulerAngles(upright);
      cell->FillData(currentVoteDatas[static_cast<size_t>(k)], false, false);
    }
  } else if (mode_ == VoteMode::Voting) {
    if (votingContainer) votingContainer->SetActive(true);
    int index = 0;
    for (VoteData& d : currentVoteDatas) {
      // Gives a second from 2 up to votingProcessTime - 1, so it comes up within the process loop
      // of DoVoting. It is set before FillData because that loop reads it from the cell's data.
      d.voteTime = random.Range(2, votingProcessTime);
      VoteCell* cell = SpawnCell(votingCellTemplate, votingPanel);
      if (!cell) continue;
      cell->FillData(d, false, msg.reporterId == d.id);
      PlaceBallotCell(*cell, index++);
      currentVoteCells.emplace_back(cell);
      // Indexing creates an empty vote list, without which OnUIVote would not find this
      // participant and would drop the player's vote for it.
      allVotes[d.id];
      if (d.id == VoteData::kPlayerId) playerVoteCell = cell;
    }
    // The dead are shown after the living, with index running on through the grid. They stay out
    // of currentVoteCells and allVotes, so they neither vote nor take part in the tally.
    for (const VoteData& d : voteDatas) {
      if (!listed(deads, d.id)) continue;
      VoteCell* cell = SpawnCell(votingCellTemplate, votingPanel);
      if (!cell) continue;
      cell->FillData(d, true, false);
      PlaceBallotCell(*cell, index++);
    }
  }
}

// Lays cells out row by row, centred under the top edge of the parent. With 3 columns and a step
// of 100 the columns stand at x = -100, 0 and 100, so index 4 lands in column 1 of row 1, at x = 0
// and one step down.
void PopupVote::PlaceBallotCell(VoteCell& cell, int index) {
  const int columns = std::max(votingColumns, 1);
  const int column = index % columns, row = index / columns;
  const glm::vec2 step = votingCellSize + votingCellGap;
  engine::RectTransform& rect = engine::RectTransform::Of(cell.gameObject());
  rect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  rect.SetPivot({0.5f, 1.f});
  rect.SetSizeDelta(votingCellSize);
  const float left = -0.5f * step.x * static_cast<float>(columns - 1);
  rect.SetAnchoredPosition({left + step.x * static_cast<float>(column), -step.y * static_cast<float>(row)});
}

void PopupVote::ShowButton(const Handle<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// arrowAngle_ keeps the full angle, whole turns included. The spin tween reads it instead of the
// transform, whose angles need not keep count of turns.
void PopupVote::SetArrow(float degrees) {
  arrowAngle_ = degrees;
  if (spinArrow) spinArrow->transform().SetLocalEulerAngles({0.f, 0.f, degrees});
}

void PopupVote::SetStatusLine(const std::string& text) {
  if (votingStatus) votingStatus->SetText(text);
}

void PopupVote::Init(const MessageGSVote& /*msg*/) {
  SoundManager::Play("sfx_report");
  SetArrow(0.f);
  ShowButton(spinAgainButton, false);
  ShowButton(closeButton, false);
  ShowButton(blockVoteButton, false);
  SetStatusLine("");
  // Phase and serial are set before the routine starts, since its loop runs only while both still
  // match this vote.
  phase_ = Phase::Waiting;
  shown_ = false;
  ++serial_;
  if (!UIManager::DoStartRoutine(DoShowWhenFree(Handle<PopupVote>(this), serial_))) {
    engine::Log::Error(std::string(kTag) + "no UIManager to show the vote: it decides nobody");
    Finish();
  }
}

// Waits, frame by frame, for the panel to be free. The popup is held by handle because it can be
// destroyed meanwhile, and the loop also ends once the vote is finished or a newer one has taken
// over.
engine::Routine PopupVote::DoShowWhenFree(Handle<PopupVote> self, int serial) {
  // One frame first: a vote started from the last one's onHide must let that hide finish putting the panel away.
  co_await engine::NextFrame{};
  while (self && self->serial_ == serial && self->phase_ == Phase::Waiting) {
    UIAnimation* panel = self->anim.get();
    if (!panel) {
      self->StartVote();
      co_return;
    }
    if (panel->Status() == UIAnimStatus::IsShow) {
      self->StartVote();
      co_return;
    }
    // A panel shown while another popup animates in would be dropped: wait for it instead.
    if (!panel->IsAnimation() && !UIManager::AnyShowing(panel->navigation)) {
      panel->Show(
          {},
          [self, serial] {
            if (self && self->serial_ == serial && self->phase_ == Phase::Waiting) self->StartVote();
          },
          false);
      // Still hidden right after Show means the panel did not take the request, so the loop tries
      // again next frame; otherwise the callback above starts the vote.
      if (panel->Status() != UIAnimStatus::IsHide) co_return;
    }
    co_await engine::NextFrame{};
  }
}

void PopupVote::StartVote() {
  if (mode_ == VoteMode::Voting) {
    phase_ = Phase::Discuss;
    // The handle is kept so that Hide and Finish can stop a ballot that is still counting down.
    ballot_ = StartRoutine(DoVoting());
  } else if (mode_ == VoteMode::Spin) {
    Spin();
  } else {
    // No vote kind: nothing to decide.
    Hide();
  }
}

void PopupVote::OnPanelStatus(UIAnimStatus status) {
  // A hide ends the vote only after the panel has been seen showing, so an early IsHide is
  // ignored. In phase Hiding the callback given by Hide calls Finish instead.
  if (status == UIAnimStatus::IsAnimationShow || status == UIAnimStatus::IsShow) shown_ = true;
  // Hidden by someone else (a "close all"): the vote still ends, with what it decided so far.
  if (status == UIAnimStatus::IsHide && shown_ && IsOpen() && phase_ != Phase::Hiding) Finish();
}

void PopupVote::Spin() {
  if (!IsOpen() || phase_ == Phase::Hiding) return;
  phase_ = Phase::Spinning;
  const int n = static_cast<int>(currentVoteDatas.size());
  const float factor = VoteChances::FactorFor(n, {voteRateMin, voteRateMax, maxEnemyOnVote});
  VoteChances::AssignRates(currentVoteDatas, VoteChances::RatesFor(n, factor, voteCount));
  // Raised after use: the first spin of a vote works out its rates with 0, the second with 10, the
  // third with 20.
  voteCount += 10;
  ShowButton(spinAgainButton, false);
  ShowButton(closeButton, false);

  engine::Random& random = world().random();
  const int turns = random.Range(5, 10);
  const int f = random.Range(0, 100);
  // A negative index from PickIndex falls back to the first entry.
  const int chosen = std::max(VoteChances::PickIndex(currentVoteDatas, f), 0);
  // A copy, because the callbacks below run seconds later and must not depend on the list staying
  // unchanged.
  const VoteData picked = currentVoteDatas[static_cast<size_t>(chosen)];
  // Decided before the arrow moves; the animation only shows it. A panel closed from outside
  // during the spin therefore still reports this pick.
  voteResultId = picked.id;

  // The whole turns drop out of the final angle: chosen = 2, n = 5 and turns = 6 give 144 - 2160 =
  // -2016, which points the same way as 144, the centre of slice 2.
  const float target = static_cast<float>(chosen) * 360.f / static_cast<float>(n) - 360.f * static_cast<float>(turns);
  Handle<PopupVote> self(this);
  engine::TweenManager& tweens = world().tweens();
  tweens
      .DelayedCall(spinDelay,
                   [self, target, picked] {
                     if (!self) return;
                     self->world()
                         .tweens()
                         .To([self] { return self ? self->arrowAngle_ : 0.f; },
                             [self](float a) {
                               if (self) self->SetArrow(a);
                             },
                             target, self->spinTime)
                         .SetEase(engine::Ease::InOutCubic)
                         .SetTarget(self.get())
                         .SetUpdate(true)
                         .OnComplete([self, picked] {
                           if (!self) return;
                           SoundManager::Play(CrowdSound(self->world().random()));
                           self->UpdateSpin(picked);
                         });
                   })
      .SetTarget(this)
      .SetUpdate(true);
}

// A positive id or nobody ends the vote at once. For the remaining ids the wheel stops in
// SpinDecided, where the player either spins again or accepts the result.
void PopupVote::UpdateSpin(const VoteData& vote) {
  if (vote.id > 0) {
    UIToast::Show(engine::Format(HudTexts::Get(OutcomeTexts::VoteEjected), OutcomeTexts::ParticipantName(vote.name)),
                  vote.sprite, ToastType::Notification, kEjectToast);
    Hide();
  } else if (vote.id == VoteData::kNobodyId) {
    UIToast::Show(HudTexts::Get(OutcomeTexts::VoteNotFound), {}, ToastType::Notification, kEjectToast);
    Hide();
  } else {
    phase_ = Phase::SpinDecided;
    ShowButton(spinAgainButton, true);
    ShowButton(closeButton, true);
  }
}

void PopupVote::Ins_SpinAgain() {
  // Spin leaves SpinDecided immediately, so a second click on either button while the wheel turns
  // does nothing.
  if (phase_ == Phase::SpinDecided) Spin();
}

void PopupVote::Ins_Close() {
  if (phase_ == Phase::SpinDecided) Hide();
}

void PopupVote::Ins_BlockVote() {
  ShowButton(blockVoteButton, false);
  UIToast::ShowNotice(HudTexts::Get(OutcomeTexts::VoteGoodLuck));
  RemoteServices::analytics().Send(engine::NormalizeAnalyticsName("ignore_vote_ads"), {});
  // Read once, at the tally in DoVoting, where it keeps the crewmates from turning on the player.
  // It has to be set before that point to count.
  ignoreVote = true;
}

void PopupVote::OnUIVote(const EventParam& param) {
  const VoteData* choice = param.As<VoteData>();
  // Only a ballot's voting phase takes the player's one vote.
  if (!choice || phase_ != Phase::Process || isVoted) return;
  for (const auto& cell : currentVoteCells)
    if (cell) cell->VotePlayerActive(false);
  auto target = allVotes.find(choice->id);
  // Choosing oneself records no vote but still uses up the single one, since isVoted is set either
  // way.
  if (target != allVotes.end() && choice->id != VoteData::kPlayerId) {
    const VoteData* player = Participant(VoteData::kPlayerId);
    target->second.push_back(player ? *player : VoteData{});
  }
  if (playerVoteCell) playerVoteCell->VoteDone();
  isVoted = true;
}

// Adds one crewmate's vote to allVotes, either against the player, who is the impostor here, or
// against a random other crewmate. With the player and crewmates 1, 2 and 3 in the list, voter 2
// picks between 1 and 3.
void PopupVote::CastCrewmateVotes(const VoteCell& voter, bool onImpostor) {
  if (onImpostor && playerVoteCell) {
    allVotes[VoteData::kPlayerId].push_back(voter.data);
    return;
  }
  // Anyone but itself and the impostor; with nobody left to choose, the crewmate abstains.
  std::vector<int> choices;
  for (const VoteData& d : currentVoteDatas)
    if (d.id != voter.data.id && d.id != VoteData::kPlayerId) choices.push_back(d.id);
  if (choices.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(choices.size()));
  allVotes[choices[static_cast<size_t>(pick)]].push_back(voter.data);
}

// The ballot's timeline: discussion, voting, tally, result, timed by waits of one real second.
// Each countdown shows the seconds left, so a ready time of 5 reads 5, 4, 3, 2, 1. The routine can
// be stopped at any wait by Hide or Finish.
engine::Routine PopupVote::DoVoting() {
  ShowButton(blockVoteButton, true);
  for (int s = 0; s < votingReadyTime; ++s) {
    SetStatusLine(engine::Format(HudTexts::Get(OutcomeTexts::VoteVotingIn), votingReadyTime - s));
    co_await engine::WaitRealtime{1.f};
  }
  for (const auto& cell : currentVoteCells)
    if (cell) cell->VoteBegin();

  // From here until Tally, OnUIVote accepts the player's vote; clicks before or after are ignored.
  phase_ = Phase::Process;
  for (int s = 0; s < votingProcessTime; ++s) {
    SetStatusLine(engine::Format(HudTexts::Get(OutcomeTexts::VoteProcessIn), votingProcessTime - s));
    for (const auto& cell : currentVoteCells) {
      if (!cell || cell->data.id == VoteData::kPlayerId) continue;
      cell->VotePlayerActive(!isVoted);
      // This marks the crewmate as having voted for show; the actual vote is cast in the tally
      // below.
      if (cell->data.voteTime == s) cell->VoteDone();
    }
    co_await engine::WaitRealtime{1.f};
  }
  // Closes the player's vote before counting, because the crewmates' votes are spread over several
  // frames in which a click could still arrive.
  phase_ = Phase::Tally;
  for (const auto& cell : currentVoteCells)
    if (cell) cell->VotePlayerActive(false);
  if (playerVoteCell) playerVoteCell->VoteDone();
  ShowButton(blockVoteButton, false);

  const int n = static_cast<int>(currentVoteDatas.size());
  const float factor = VoteChances::FactorFor(n, {voteRateMin, voteRateMax, maxEnemyOnVote});
  const int r = world().random().Range(0, 100);
  // One roll decides for the whole crew. If it goes against the impostor, the first quota voters
  // choose the player and the rest choose at random: with a quota of 2 and 4 crewmates, two and
  // two. Otherwise none of them chooses the player.
  const bool isPlayer = !ignoreVote && VoteChances::TurnOnImpostor(n, factor, r);
  const int quota = VoteChances::Quota(n);
  int count = 0;
  // Copied because the loop gives up a frame after each voter, and the iteration must not rest on
  // a member that could change in between.
  const std::vector<Handle<VoteCell>> voters = currentVoteCells;
  for (const auto& cell : voters) {
    if (!cell || cell == playerVoteCell) continue;
    CastCrewmateVotes(*cell, isPlayer && count < quota);
    if (isPlayer) ++count;
    co_await engine::NextFrame{};
  }
  for (const auto& cell : currentVoteCells)
    if (cell) cell->VoteResult(allVotes[cell->data.id]);

  voteResultId = VoteChances::Tally(allVotes);
  phase_ = Phase::Result;
  for (int s = 0; s < votingResultTime; ++s) {
    SetStatusLine(engine::Format(HudTexts::Get(OutcomeTexts::VoteResultIn), votingResultTime - s));
    // The winner is marked one second into the result, after the vote lists have been on view; a
    // result time below 2 never reaches this step.
    if (s == 1)
      for (const auto& cell : currentVoteCells)
        if (cell) cell->ShowVoteWin(voteResultId);
    co_await engine::WaitRealtime{1.f};
  }
  SoundManager::Play(CrowdSound(world().random()));
  UpdateVote(voteResultId);
  // Has to stay last: Hide stops this very routine through ballot_.
  Hide();
}

// Shows the toast and nothing more. When the player is voted out there is none, and the caller
// learns it from the id given to onHide.
void PopupVote::UpdateVote(int result) {
  if (result > 0) {
    const VoteData* out = Participant(result);
    UIToast::Show(engine::Format(HudTexts::Get(OutcomeTexts::VoteEjected),
                                 out ? OutcomeTexts::ParticipantName(out->name) : std::string()),
                  out ? out->sprite : engine::Sprite{}, ToastType::Notification, kEjectToast);
  } else if (result == VoteData::kNobodyId) {
    UIToast::Show(HudTexts::Get(OutcomeTexts::VoteNotFound), {}, ToastType::Notification, kEjectToast);
  }
}

void PopupVote::Hide() {
  if (!IsOpen() || phase_ == Phase::Hiding) return;
  // Read before phase_ is overwritten, as the test below needs to know whether the vote was still
  // waiting.
  const bool wasWaiting = phase_ == Phase::Waiting;
  // Set before the panel hides, so that OnPanelStatus does not finish the vote early and a
  // repeated Hide returns at once.
  phase_ = Phase::Hiding;
  if (ballot_) StopRoutine(ballot_);
  ballot_ = {};
  world().tweens().KillTarget(this);
  UIAnimation* panel = anim.get();
  // Never shown (still waiting for another popup): nothing to animate away.
  if (!panel || (wasWaiting && !shown_)) {
    Finish();
    return;
  }
  Handle<PopupVote> self(this);
  const int serial = serial_;
  panel->Hide([self, serial] {
    if (self && self->serial_ == serial && self->phase_ == Phase::Hiding) self->Finish();
  });
}

void PopupVote::Finish() {
  // Several paths lead here, among them the hide callback and a panel closed from outside; this
  // check lets onHide run once per vote.
  if (!IsOpen()) return;
  if (ballot_) StopRoutine(ballot_);
  ballot_ = {};
  world().tweens().KillTarget(this);
  phase_ = Phase::Closed;
  // The vote is closed and the callback moved out before it is called, because it may open the
  // next vote. Show would refuse that one while this is open, and clearing onHide afterwards would
  // wipe the new callback.
  HideAction done = std::move(onHide);
  onHide = {};
  if (done) done(voteResultId);
}
