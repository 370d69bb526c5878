/*
 * Shows one participant through a vote by switching prebuilt parts on and off and rewriting a
 * status line. FillData comes first: it stores the participant and clears what an earlier vote
 * left, and the later calls read that stored data. The voters' pictures arrive through delayed
 * calls tied to this cell, so refilling or disabling it cancels them. Parts are tested before use
 * because wheel cells are built without a status line, vote button or voters' pictures.
 */
#include "outcome/VoteCell.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Format.h"
#include "outcome/OutcomeTexts.h"
#include "ui/UIToast.h"

void VoteCell::Awake() {
  if (btnVote) btnVote->onClick.AddListener(this, [this] { Ins_Vote(); });
}

void VoteCell::OnDisable() { world().tweens().KillTarget(this); }

void VoteCell::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void VoteCell::FillData(const VoteData& d, bool killed, bool reporter) {
  data = d;
  isKilled = killed;
  announced_ = false;
  // Reveals still pending from the cell's previous use would otherwise switch pictures on after
  // the loop below has hidden them.
  world().tweens().KillTarget(this);
  if (img) {
    img->sprite = d.sprite;
    img->color = d.id == VoteData::kNobodyId ? glm::vec4(0.f, 0.f, 0.f, 1.f) : glm::vec4(1.f);
    img->gameObject().SetActive(static_cast<bool>(d.sprite));
  }
  if (txtName)
    txtName->SetText(d.id == VoteData::kPlayerId
                         ? engine::Format(HudTexts::Get(OutcomeTexts::VoteYou), OutcomeTexts::ParticipantName(d.name))
                         : OutcomeTexts::ParticipantName(d.name));
  if (txtMark) txtMark->gameObject().SetActive(d.id == VoteData::kNobodyId);
  if (segment) segment->color = d.color;
  Show(markKill, killed);
  Show(markVote, false);
  Show(voteWin, false);
  if (btnVote) btnVote->gameObject().SetActive(false);
  for (const auto& icon : icons)
    if (icon) icon->gameObject().SetActive(false);
  // If both flags are set, the reporter's text wins over the dead one's.
  if (markVotingTxt)
    markVotingTxt->SetText(HudTexts::Get(reporter ? OutcomeTexts::VoteReporter
                                         : killed ? OutcomeTexts::VoteDead
                                                  : OutcomeTexts::VoteDiscuss));
  Show(markReport, reporter);
}

void VoteCell::VoteBegin() {
  if (!isKilled && markVotingTxt) markVotingTxt->SetText(HudTexts::Get(OutcomeTexts::VoteVoting));
}

void VoteCell::VoteDone() {
  if (markVotingTxt) markVotingTxt->SetText(HudTexts::Get(OutcomeTexts::VoteDone));
  // The status is rewritten on each call, but a second toast has to wait until FillData clears the
  // flag.
  if (announced_) return;
  announced_ = true;
  UIToast::Show(engine::Format(HudTexts::Get(OutcomeTexts::VoteHasVoted), OutcomeTexts::ParticipantName(data.name)),
                data.sprite, ToastType::Notification, 1.5f);
}

void VoteCell::VotePlayerActive(bool active) {
  if (btnVote) btnVote->gameObject().SetActive(active && !isKilled);
}

void VoteCell::VoteResult(const std::vector<VoteData>& voters) {
  if (isKilled) return;
  if (btnVote) btnVote->gameObject().SetActive(false);
  if (markVotingTxt) markVotingTxt->SetText("");
  // With eight voters and six icons, the first six voters are shown and the other two are left
  // out.
  const size_t shown = std::min(voters.size(), icons.size());
  for (size_t i = 0; i < shown; ++i) {
    engine::Handle<engine::Image> icon = icons[i];
    const VoteData voter = voters[i];
    // Voter 0 appears after 0.25 s and voter 2 after 0.75 s. The lambda holds its own copies,
    // since the caller's vector may be gone by then, and tests the handle in case the icon no
    // longer exists.
    world()
        .tweens()
        .DelayedCall(kIconInterval * static_cast<float>(i + 1),
                     [icon, voter] {
                       if (!icon) return;
                       icon->sprite = voter.sprite;
                       icon->color = voter.sprite ? glm::vec4(1.f) : voter.color;
                       icon->gameObject().SetActive(true);
                     })
        .SetTarget(this)
        .SetUpdate(true);
  }
}

void VoteCell::ShowVoteWin(int voteResult) {
  // A tie gives the nobody id as the result, so no cell with another id is marked.
  const bool won = data.id == voteResult;
  Show(markVote, won);
  Show(voteWin, won);
}

void VoteCell::Ins_Vote() {
  if (isKilled) return;
  EventDispatcherExtension::PostEvent(*this, EventID::OnUIVote, EventParam(data));
  if (btnVote) btnVote->gameObject().SetActive(false);
}

std::string VoteCell::status() const { return markVotingTxt ? markVotingTxt->text : std::string(); }
