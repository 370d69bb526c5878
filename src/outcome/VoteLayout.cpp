/*
 * Builds the vote popup's object tree in code and hands the popup its settings and references.
 * Build reads the settings and finds the canvas before it creates anything, so either failure
 * leaves no half-made popup behind. It then adds the wheel and the ballot as two hidden containers
 * in the same box, plus one template cell for each. The root stays inactive until the references
 * are set, because activating it wakes the popup.
 */
#include "outcome/VoteLayout.h"

#include "data/json/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/PopupVote.h"
#include "outcome/VoteCell.h"
#include "outcome/VotePictures.h"
#include "outcome/VoteSettings.h"
#include "ui/UIAnimation.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/UIShapes.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

using K = UIKit;
using P = UIPalette;

constexpr float kWheel = 500.f;  // canvas units across

// A picture that fingers pass through unless told.
engine::Image& VotePicture(GameObject& go, glm::vec4 color, bool catchesFingers = false) {
  // A picture that catches fingers would keep them from what lies behind it, so a caller has to
  // ask for that; here only the full-screen dimmer does.
  engine::Image& image = K::Paint(go, color);
  image.raycastTarget = catchesFingers;
  return image;
}

engine::Text& VoteLabel(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, float fontSize,
                        TextAnchor alignment, const std::string& text = "") {
  // The text comes last here, so that labels filled in later can leave it out.
  return K::Label(parent, name, size, at, fontSize, text, alignment);
}

engine::Button& VoteButton(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 color,
                           const HudText& caption, float fontSize = UITypeScale::kBody) {
  K::ButtonSpec spec{size, at, color, fontSize};
  spec.captionName = "Label";
  return K::Button(parent, name, spec, caption);
}

// A mark: a coloured tag with a word on it, hidden until a cell shows it.
GameObject& VoteTag(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 color,
                    const HudText& word) {
  GameObject& go = K::Node(parent, name, size, at);
  K::Paint(go, color, K::Shape::Rounded, K::kTagRadius).raycastTarget = false;
  K::Caption(go, "Label", word, UITypeScale::kSmall);
  go.SetActive(false);
  return go;
}

// One slice of the wheel, as big as the wheel: the cell turns about the wheel's centre; its picture and name stand
// in the slice, upright once the popup has set their angle.
VoteCell& BuildSpinCell(GameObject& templates, const engine::Sprite& disc) {
  GameObject& go = K::Node(templates, "SpinCell", {kWheel, kWheel});
  // A wheel cell gets no vote button, status line, voters' icons or dead and reporter marks; those
  // handles stay empty and VoteCell skips them.
  VoteCell& cell = go.AddComponent<VoteCell>();
  engine::Image& slice = VotePicture(K::Node(go, "segment", {kWheel, kWheel}), P::kPicture);
  slice.sprite = disc;
  cell.segment = &slice;
  // With a radius of 250 units, the picture sits 140 from the centre and the name 210.
  const float r = kWheel * 0.5f;
  // The picture in the slice's middle, the name out by the rim where the slice is widest.
  cell.img = &VotePicture(K::Node(go, "img", {80.f, 80.f}, {0.f, r * 0.56f}), P::kPicture);
  cell.img->preserveAspect = true;
  // Lies exactly over the picture; FillData shows it for the nobody entry alone.
  cell.txtMark = &VoteLabel(go, "txtMark", {80.f, 80.f}, {0.f, r * 0.56f}, 64.f, TextAnchor::MiddleCenter, "?");
  cell.txtName =
      &VoteLabel(go, "txtName", {190.f, 36.f}, {0.f, r * 0.84f}, UITypeScale::kCaption, TextAnchor::MiddleCenter);
  return cell;
}

// One row of the ballot: picture, name, status, the marks, the voters' pictures and the player's vote button.
VoteCell& BuildVotingCell(GameObject& templates) {
  const glm::vec2 size{360.f, 132.f};
  GameObject& go = K::Node(templates, "VotingCell", size);
  VoteCell& cell = go.AddComponent<VoteCell>();
  // Made before the card and 12 units larger each way, so that a gold border 6 units wide shows
  // around the card when the highlight is switched on.
  GameObject& win = K::Node(go, "voteWin", size + glm::vec2(12.f));
  K::Paint(win, P::kGold, K::Shape::Rounded, K::kButtonRadius + 6.f).raycastTarget = false;
  win.SetActive(false);
  cell.voteWin = win.handle();
  K::Paint(K::Node(go, "Card", size), P::kCard, K::Shape::Rounded);
  cell.img = &VotePicture(K::Node(go, "img", {96.f, 96.f}, {-122.f, 4.f}), P::kPicture);
  cell.img->preserveAspect = true;
  cell.txtMark = &VoteLabel(go, "txtMark", {96.f, 96.f}, {-122.f, 4.f}, 64.f, TextAnchor::MiddleCenter, "?");
  cell.txtName = &VoteLabel(go, "txtName", {230.f, 40.f}, {52.f, 38.f}, UITypeScale::kLabel, TextAnchor::MiddleLeft);
  cell.markVotingTxt =
      &VoteLabel(go, "markVotingTxt", {230.f, 34.f}, {52.f, 2.f}, UITypeScale::kSmall, TextAnchor::MiddleLeft);
  cell.markVotingTxt->color = P::kTextMuted;
  GameObject& icons = K::Node(go, "icons", {230.f, 34.f}, {52.f, -40.f});
  // Six is the largest number of voters a cell can picture; VoteResult leaves out the rest. The
  // centres run from -99 to 91 in steps of 38, so the first icon's left edge, at -115, meets the
  // edge of the 230-unit strip.
  for (int i = 0; i < 6; ++i) {
    GameObject& icon = K::Node(icons, "icon", {32.f, 32.f}, {-99.f + 38.f * static_cast<float>(i), 0.f});
    cell.icons.emplace_back(&VotePicture(icon, P::kPicture));
    icon.SetActive(false);
  }
  cell.markKill =
      VoteTag(go, "markKill", {110.f, 36.f}, {-122.f, -44.f}, P::kCancel, OutcomeTexts::VoteDeadTag).handle();
  // Under the picture, where a dead crewmate's mark goes: the reporter is alive, and a long name keeps its line.
  cell.markReport =
      VoteTag(go, "markReport", {130.f, 32.f}, {-122.f, -44.f}, P::kReporter, OutcomeTexts::VoteReporterTag).handle();
  cell.markVote =
      VoteTag(go, "markVote", {150.f, 36.f}, {100.f, -40.f}, P::kCancel, OutcomeTexts::VoteVotedOutTag).handle();
  engine::Button& vote = VoteButton(go, "btnVote", {110.f, 60.f}, {115.f, -6.f}, P::kConfirm, OutcomeTexts::VoteButton,
                                    UITypeScale::kLabel);
  // Stays hidden until VotePlayerActive shows it for a living participant.
  vote.gameObject().SetActive(false);
  cell.btnVote = &vote;
  return cell;
}

void BuildWheel(GameObject& container, PopupVote& popup, const engine::Sprite& disc) {
  const glm::vec2 centre{-230.f, -30.f};
  // The rim is 24 units wider than the wheel, which leaves a visible ring 12 units thick.
  VotePicture(K::Node(container, "Rim", glm::vec2(kWheel + 24.f), centre), P::kPanelDeep).sprite = disc;
  GameObject& wheel = K::Node(container, "spinMain", {kWheel, kWheel}, centre);
  popup.spinMain = wheel.handle();
  // The arrow turns about the wheel's centre (its pivot), pointing up at 0 degrees, at slice k at k x 360 / n.
  GameObject& arrow = K::Node(container, "spinArrow", {18.f, kWheel * 0.5f - 20.f}, centre);
  // The pivot on the bottom edge puts the arrow's base at the centre; its length of 230 units
  // stops 20 short of the wheel's edge.
  RectTransform::Of(arrow).SetPivot({0.5f, 0.f});
  VotePicture(arrow, P::kText);
  GameObject& tip = K::Node(arrow, "Tip", {44.f, 44.f});
  RectTransform& tipRect = RectTransform::Of(tip);
  // Anchored to the middle of the arrow's top edge, so the tip stays at the end if the arrow's
  // length changes. Turned by 45 degrees, the square shows a corner as the point.
  tipRect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  tip.transform().SetLocalEulerAngles({0.f, 0.f, 45.f});
  VotePicture(tip, P::kText);
  // Made after the arrow so that it covers the arrow's base.
  VotePicture(K::Node(container, "Hub", {70.f, 70.f}, centre), P::kGold).sprite = disc;
  popup.spinContainer = container.handle();

  HudTexts::Keyed(
      VoteLabel(container, "spinHint", {440.f, 150.f}, {330.f, 120.f}, UITypeScale::kBody, TextAnchor::MiddleCenter),
      OutcomeTexts::VoteSpinHint);
  popup.spinAgainButton = &VoteButton(container, "spinAgainButton", {360.f, 96.f}, {330.f, -40.f}, P::kConfirm,
                                      OutcomeTexts::VoteSpinAgain);
  popup.closeButton =
      &VoteButton(container, "closeButton", {360.f, 96.f}, {330.f, -170.f}, P::kCancel, OutcomeTexts::VoteAccept);
}

void BuildBallot(GameObject& container, PopupVote& popup) {
  popup.votingContainer = container.handle();
  popup.votingStatus =
      &VoteLabel(container, "votingStatus", {800.f, 44.f}, {0.f, 236.f}, UITypeScale::kBody, TextAnchor::MiddleCenter);
  popup.votingStatus->color = P::kGold;
  // Room for three rows of three under the count-down line.
  GameObject& panel = K::Node(container, "votingPanel", {1140.f, 428.f}, {0.f, -9.f});
  // The panel spans y from 205 down to -223, between the status line's lower edge at 214 and the
  // button's upper edge at -236. Three by three cells of 360 by 132 take 1080 by 396 of its 1140
  // by 428 units.
  popup.votingPanel = panel.handle();
  popup.blockVoteButton =
      &VoteButton(container, "blockVoteButton", {420.f, 72.f}, {0.f, -272.f}, P::kBallot, OutcomeTexts::VoteBlockVotes);
}

}  // namespace

std::string VoteLayout::Build(engine::World& world, bool /*headless*/) {
  VoteSettings settings;
  try {
    // ReadFile throws when the file is missing, malformed or invalid; the message becomes the
    // return value, since this function reports failure by a non-empty string.
    settings = VoteSettings::ReadFile();
  } catch (const ContentError& e) {
    return e.what();
  }
  UIManager* manager = UIManager::instance();
  if (!manager) return "VoteLayout: the UIManager's canvas must be built first";

  GameObject& go = world.CreateGameObject("PopupVote", &manager->gameObject());
  go.SetActive(false);  // wakes once its references are set
  RectTransform::Of(go).Stretch();
  VotePicture(go, P::kDim, true);  // dims and shields the stage behind
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = UIAnimation::NavigationType::Popup;
  PopupVote& popup = go.AddComponent<PopupVote>();
  popup.anim = &anim;
  popup.spinTime = settings.spinTime;
  popup.votingReadyTime = settings.votingReadyTime;
  popup.votingProcessTime = settings.votingProcessTime;
  popup.votingResultTime = settings.votingResultTime;
  popup.voteRateMax = settings.voteRateMax;
  popup.voteRateMin = settings.voteRateMin;
  popup.maxEnemyOnVote = settings.maxEnemyOnVote;
  popup.voteDatas = settings.voteDatas;
  // The settings hold names and colours but no pictures, so each portrait is drawn here, before
  // the popup wakes and can fill cells from the list.
  for (VoteData& d : popup.voteDatas) d.sprite = VotePictures::Portrait(d.color, d.name);

  GameObject& box = K::Node(go, "Box", {1200.f, 660.f});
  K::Panel(box);
  HudTexts::Keyed(
      VoteLabel(box, "title", {1000.f, 60.f}, {0.f, 292.f}, UITypeScale::kHeading, TextAnchor::MiddleCenter),
      OutcomeTexts::VoteTitle);
  // One disc sprite serves the rim, the hub and the slices.
  const engine::Sprite disc = UIShapes::Disc();
  GameObject& spin = K::Node(box, "spinContainer", {1200.f, 660.f});
  BuildWheel(spin, popup, disc);
  // Both containers cover the same area of the box, so both start hidden instead of overlapping.
  spin.SetActive(false);
  GameObject& ballot = K::Node(box, "votingContainer", {1200.f, 660.f});
  BuildBallot(ballot, popup);
  ballot.SetActive(false);

  GameObject& templates = K::Node(go, "Templates", {0.f, 0.f});
  // Made inactive before a cell is added, so that the templates stay asleep when the root is
  // activated at the end.
  templates.SetActive(false);
  popup.spinCellTemplate = &BuildSpinCell(templates, disc);
  popup.votingCellTemplate = &BuildVotingCell(templates);
  // References the popup needs on waking must be assigned above this line.
  go.SetActive(true);
  return "";
}
