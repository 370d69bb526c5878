/*
 * Turns game events into what hangs over one NPC's head. Awake settles which character it belongs
 * to, fills in icons the template left empty and, when there is no canvas, builds the widgets.
 * While enabled, the HUD listens on the event bus; the events arrive for the whole stage, so
 * handlers first test whether one concerns this character, then switch the ring, button or bubble
 * through ShowProgress, ShowAttack and EnableEmoji. The bubble's delayed hide is filed under the
 * HUD's own game object, which is how a newer call or OnDisable finds and cancels it.
 */
#include "world/live/HUDCharacter.h"

#include "characters/ScareFiniteState.h"
#include "characters/states/ResearchItemFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "npc/EnemyController.h"
#include "npc/EnemyStandingFiniteState.h"
#include "npc/FearFiniteState.h"
#include "npc/WorkingFiniteState.h"

namespace {
constexpr float kCanvasScale = 0.01f;  // world units per canvas unit: the HUD is about a metre wide
// Canvas units, so the ring is 90 x 0.01 = 0.9 world units wide while the parents are unscaled.
constexpr float kRingSize = 90.f, kIconSize = 54.f, kBubbleSize = 80.f, kButtonSize = 96.f;

// Sets nothing but the name, which is the key ApplyLook searches for in kLooks.
engine::Sprite Named(const char* name) {
  engine::Sprite s;
  s.name = name;
  return s;
}

// Until the HUD has pictures of its own, each icon reads as a glyph on a tint of its kind.
struct IconLook {
  const char* name;
  const char* glyph;
  glm::vec4 tint;
};
// Names are matched exactly, so they have to agree with the defaults given in Awake. An icon with
// a name not listed here gets neither tint nor glyph.
constexpr IconLook kLooks[] = {
    {"Scare", "!", {0.95f, 0.3f, 0.25f, 1.f}},      {"Research", "?", {0.35f, 0.6f, 1.f, 1.f}},
    {"Emoji_Smile", ":)", {1.f, 0.9f, 0.4f, 1.f}},  {"Emoji_Music", "~", {0.75f, 0.55f, 1.f, 1.f}},
    {"Emoji_Sleepy", "z", {0.7f, 0.85f, 1.f, 1.f}}, {"Work_Fix", "+", {1.f, 0.75f, 0.3f, 1.f}},
    {"Work_Tea", "o", {0.6f, 0.9f, 0.5f, 1.f}},     {"Work_Code", "</>", {0.5f, 0.9f, 0.95f, 1.f}},
};

// Puts a sprite on the image and dresses it from kLooks by name. The text is found among the
// image's children, where Label puts it; an image without one just goes without a glyph.
void ApplyLook(engine::Image& image, const engine::Sprite& sprite) {
  image.sprite = sprite;
  engine::Text* label = image.gameObject().GetComponentInChildren<engine::Text>();
  for (const IconLook& look : kLooks)
    if (sprite.name == look.name) {
      // The tint stands in for a picture, so a sprite with a texture leaves the image's colour as
      // it was.
      if (!sprite.texture) image.color = look.tint;
      if (label) label->text = sprite.texture ? "" : look.glyph;
      return;
    }
  // No entry matched: the text is blanked so that the glyph of the previous icon does not stay
  // behind.
  if (label) label->text = "";
}

// Adds a text child stretched over the image, centred and deaf to raycasts.
void Label(engine::Image& image, float size) {
  engine::GameObject& go = image.world().CreateGameObject("label", &image.gameObject());
  engine::RectTransform::Of(go).Stretch();
  engine::Text& text = go.AddComponent<engine::Text>();
  text.fontSize = size;
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.color = {0.1f, 0.1f, 0.12f, 1.f};
  text.raycastTarget = false;
}

// Makes a child image that ignores raycasts. A widget meant to be tapped has to switch
// raycastTarget back on, as BuildDefaultLayout does for the attack button.
engine::Image& Widget(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 color) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::Of(go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  engine::Image& image = go.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}
}  // namespace

// Widgets are references into the template and go through TemplateRefs, while plain values are
// added directly. The icon sprites are not described here, so Awake's named defaults fill them
// when nothing else has.
void HUDCharacter::DescribeFields(engine::FieldList<HUDCharacter>& f) {
  f.Add("cameraTag", &HUDCharacter::cameraTag).Add("emojiTime", &HUDCharacter::emojiTime);
  f.AddCustom("character",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.character); });
  f.AddCustom("canvas",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.canvas); });
  f.AddCustom("gfx", [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.gfx); });
  f.AddCustom("imgProcess",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.imgProcess); });
  f.AddCustom("imgIcon",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.imgIcon); });
  f.AddCustom("imgEmoji",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.imgEmoji); });
  f.AddCustom("btnAttack",
              [](HUDCharacter& h, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, h.btnAttack); });
}

void HUDCharacter::Awake() {
  // The search starts at the parent, not at the HUD's own object, and the nearest ancestor with a
  // Character wins. If none has one, character stays null and the handlers that need it do
  // nothing.
  if (!character)
    for (engine::GameObject* go = gameObject().parent(); go && !character; go = go->parent())
      character = go->GetComponent<Character>();
  // Defaults go in only where nothing was set, so authored icons survive.
  if (scareIcon.name.empty()) scareIcon = Named("Scare");
  if (researchIcon.name.empty()) researchIcon = Named("Research");
  if (emojiIcons.empty()) emojiIcons = {Named("Emoji_Smile"), Named("Emoji_Music"), Named("Emoji_Sleepy")};
  if (workIcons.empty()) workIcons = {Named("Work_Fix"), Named("Work_Tea"), Named("Work_Code")};
  // Keyed by name: of two work icons sharing a name, the later one stays in the map.
  for (const engine::Sprite& icon : workIcons) workIconDic[icon.name] = icon;
  // Adding the id gives NPCs with different ids different streams; two with the same id show the
  // same sequence. The id is read once, here. A character that is not an EnemyController keeps the
  // plain kLooksSeed.
  if (const auto* npc = dynamic_cast<const EnemyController*>(character.get()))
    looks_.Seed(kLooksSeed + static_cast<std::uint64_t>(npc->id));
  // Has to come before the button is wired below, since the default layout is what creates
  // btnAttack. The canvas alone decides: a template that brings a canvas but lacks some widget
  // gets no replacement, which is why widgets are null-checked wherever they are used.
  if (!canvas) BuildDefaultLayout();
  // Added in Awake rather than OnEnable, so switching a pooled HUD off and on does not stack up
  // listeners and post several clicks for one tap.
  if (btnAttack)
    btnAttack->onClick.AddListener(this, [this] {
      if (character)
        EventDispatcherExtension::PostEvent(*this, EventID::OnUIAttackClick, EventParam(character->gameObject()));
    });
}

// The ring and its icon in the middle, the bubble above them and the attack button beside them; canvas units.
void HUDCharacter::BuildDefaultLayout() {
  engine::GameObject& root = world().CreateGameObject("HUDCanvas", &gameObject());
  root.transform().SetLocalScale(glm::vec3(kCanvasScale));
  // At the scale above this comes to 2.4 by 2 world units.
  engine::RectTransform::Of(root).SetSizeDelta({240.f, 200.f});
  engine::Canvas& c = root.AddComponent<engine::Canvas>();
  c.renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas = &c;

  engine::Image& ring = Widget(root, "gfx", {kRingSize, kRingSize}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.45f});
  // The fill and the icon are children of this object, so ShowProgress can switch the whole ring
  // through gfx.
  gfx = &ring.gameObject();
  engine::Image& fill =
      Widget(ring.gameObject(), "imgProcess", {kRingSize, kRingSize}, {0.f, 0.f}, {1.f, 1.f, 1.f, 1.f});
  // Lets SetFillAmount sweep the image round its centre as progress grows.
  fill.fillMethod = engine::FillMethod::Radial360;
  imgProcess = &fill;
  imgIcon = &Widget(ring.gameObject(), "imgIcon", {kIconSize, kIconSize}, {0.f, 0.f}, {0.95f, 0.8f, 0.3f, 1.f});
  Label(*imgIcon, 40.f);

  imgEmoji = &Widget(root, "imgEmoji", {kBubbleSize, kBubbleSize}, {0.f, 80.f}, {1.f, 1.f, 1.f, 0.95f});
  Label(*imgEmoji, 48.f);

  engine::Image& button = Widget(root, "btnAttack", {kButtonSize, kButtonSize}, {90.f, 0.f}, {0.9f, 0.2f, 0.2f, 1.f});
  // The one widget of this layout that takes taps.
  button.raycastTarget = true;
  btnAttack = &button.gameObject().AddComponent<engine::Button>();
}

void HUDCharacter::Start() { FindCamera(); }

// The canvas faces the camera tagged `cameraTag`; without one it faces the main camera whenever there is one, so a
// HUD made before the stage's camera (pools are filled early) still works.
void HUDCharacter::FindCamera() {
  // When the tag finds nothing, cameraGO and the canvas's camera are left as they were.
  if (engine::GameObject* go = world().FindWithTag(cameraTag)) {
    cameraGO = go;
    if (canvas) canvas->worldCamera = go->GetComponent<engine::Camera>();
  }
}

namespace {
using Handler = void (HUDCharacter::*)(const EventParam&);
// Pairs an event with the member function that handles it, so one loop can serve all the rows.
struct Listener {
  EventID id;
  Handler handler;
};
}  // namespace

// The bus events the HUD follows, each with its handler; registered while enabled.
template <class F>
void HUDCharacter::ForEachListener(F&& each) {
  // Registering and removing both walk this one table, so they cannot drift apart. A new event
  // needs a row here and nothing in OnEnable or OnDisable.
  const Listener listeners[] = {
      {EventID::OnPlayerInSide, &HUDCharacter::OnPlayerInSide},
      {EventID::OnPlayerOutSide, &HUDCharacter::OnPlayerOutSide},
      {EventID::OnUILightOffClick, &HUDCharacter::OnLightOff},
      {EventID::OnEnemyDie, &HUDCharacter::OnEnemyDie},
      {EventID::OnFSMStateEnter, &HUDCharacter::OnStateEnter},
      {EventID::OnFSMStateUpdate, &HUDCharacter::OnStateUpdate},
      {EventID::OnFSMStateExit, &HUDCharacter::OnStateExit},
  };
  // A fresh callback is built on each walk, so removal depends on two callbacks made from the same
  // object and handler being recognised as the same.
  for (const Listener& l : listeners) each(l.id, EventCallback::Of(this, l.handler));
}

// Besides registering, it hides the ring, the button and the bubble, because a pooled HUD comes
// back with its widgets as its last use left them.
void HUDCharacter::OnEnable() {
  ForEachListener([this](EventID id, EventCallback callback) {
    EventDispatcherExtension::RegisterListener(*this, id, std::move(callback));
  });
  ShowProgress(false);
  ShowAttack(false);
  EnableEmoji(false);
}

void HUDCharacter::OnDisable() {
  ForEachListener([this](EventID id, const EventCallback& callback) {
    EventDispatcherExtension::RemoveListener(*this, id, callback);
  });
  // Drops the pending hide of the bubble, so a timer from this use cannot cut short a bubble shown
  // in the next.
  world().tweens().KillTarget(&gameObject());
}

void HUDCharacter::EnableEmoji(bool enable, float time, const engine::Sprite& sprite) {
  // Comes before the checks below, so hiding cancels the timer too. Without it, a 3 second bubble
  // shown 2 seconds after another would vanish after 1, when the older timer ran out.
  world().tweens().KillTarget(&gameObject());
  if (!imgEmoji) return;
  if (!enable) {
    imgEmoji->gameObject().SetActive(false);
    return;
  }
  engine::Sprite shown = sprite;
  // A sprite counts as empty only when it has neither name nor texture. The upper bound of Range
  // is excluded: three icons give an index from 0 to 2.
  if (shown.name.empty() && !shown.texture && !emojiIcons.empty())
    shown = emojiIcons[static_cast<size_t>(looks_.Range(0, static_cast<int>(emojiIcons.size())))];
  ApplyLook(*imgEmoji, shown);
  imgEmoji->gameObject().SetActive(true);
  // The timer holds a handle instead of a raw pointer, so it can tell when the image has been
  // destroyed in the meantime.
  const engine::Handle<engine::Image> bubble = imgEmoji;
  world()
      .tweens()
      .DelayedCall(time,
                   [bubble] {
                     if (bubble) bubble->gameObject().SetActive(false);
                   })
      .SetUpdate(true)
      .SetTarget(&gameObject())
      .SetLink(engine::Handle<HUDCharacter>(this));
}

bool HUDCharacter::attackShown() const { return btnAttack && btnAttack->gameObject().activeSelf(); }
bool HUDCharacter::emojiShown() const { return imgEmoji && imgEmoji->gameObject().activeSelf(); }
bool HUDCharacter::progressShown() const { return gfx && gfx->activeSelf(); }

// True when the event carries this HUD's own character object. Objects are compared by address, so
// NPCs sharing a vote id are not confused.
bool HUDCharacter::Names(const EventParam& param) const {
  return character && param.gameObject() == &character->gameObject();
}

// State events of other characters reach this HUD as well; the state's owner tells them apart. An
// event without a state fails the test.
bool HUDCharacter::OwnState(const EventParam& param) const {
  const FiniteState* state = FiniteState::FromEvent(param);
  return state && character && state->character == character.get();
}

// False without a character, so callers need no null check of their own.
bool HUDCharacter::Alive() const { return character && !character->isDead; }

// Asks the character's current state directly instead of remembering enter and exit events. With
// no current state both casts give null and the answer is false.
bool HUDCharacter::Frightened() const {
  const FiniteState* state = character ? character->CurrentState() : nullptr;
  return dynamic_cast<const FearFiniteState*>(state) || dynamic_cast<const ScareFiniteState*>(state);
}

void HUDCharacter::ShowAttack(bool show) {
  if (btnAttack) btnAttack->gameObject().SetActive(show);
}

// Hiding leaves fill and icon untouched; showing starts the ring at zero, so the progress of the
// previous state does not flash up before the first update.
void HUDCharacter::ShowProgress(bool show, const engine::Sprite& icon) {
  if (gfx) gfx->SetActive(show);
  if (!show) return;
  if (imgProcess) imgProcess->SetFillAmount(0.f);
  SetIcon(icon);
}

void HUDCharacter::SetIcon(const engine::Sprite& icon) {
  if (imgIcon) ApplyLook(*imgIcon, icon);
}

void HUDCharacter::OnPlayerInSide(const EventParam& param) {
  // A frightened NPC gets no button even with the player in reach, in line with OnStateEnter,
  // which takes the button away when fright begins.
  if (!Names(param) || GameStateManager::CurrentState() != GameState::Play || Frightened()) return;
  // The bubble gives way to the button.
  EnableEmoji(false);
  ShowAttack(true);
}

void HUDCharacter::OnPlayerOutSide(const EventParam& param) {
  if (Names(param) && GameStateManager::CurrentState() == GameState::Play) ShowAttack(false);
}

// The event's parameter is not looked at: each HUD whose character lives reacts, not just one.
void HUDCharacter::OnLightOff(const EventParam&) {
  if (GameStateManager::CurrentState() == GameState::Play && Alive()) EnableEmoji(true, emojiTime, scareIcon);
}

void HUDCharacter::OnEnemyDie(const EventParam& param) {
  const MessageEnemyDie* msg = param.As<MessageEnemyDie>();
  if (!msg || !character) return;
  // The NPC's own death clears all three parts of the HUD. For another's death, only
  // AttackType::None brings up the bubble, so a kill made with an attack shows nothing over the
  // survivors.
  if (msg->go.get() == &character->gameObject()) {
    EnableEmoji(false);
    ShowProgress(false);
    ShowAttack(false);
  } else if (Alive() && msg->attack == AttackType::None) {
    EnableEmoji(true, kEjectionEmojiTime, scareIcon);  // someone was voted out
  }
}

// Picks the display by the type of the state entered. Working, fright and searching show the ring
// with their own icon, standing shows a bubble and leaves the ring alone, and a state of another
// type hides the ring.
void HUDCharacter::OnStateEnter(const EventParam& param) {
  if (!OwnState(param)) return;
  const FiniteState* state = FiniteState::FromEvent(param);
  if (dynamic_cast<const WorkingFiniteState*>(state)) {
    // With no work icons an empty sprite is used, which ApplyLook turns into a blank label.
    const engine::Sprite icon =
        workIcons.empty() ? engine::Sprite{}
                          : workIcons[static_cast<size_t>(looks_.Range(0, static_cast<int>(workIcons.size())))];
    ShowProgress(true, icon);
    if (imgProcess) imgProcess->color = {1.f, 1.f, 1.f, 1.f};
  } else if (dynamic_cast<const FearFiniteState*>(state) || dynamic_cast<const ScareFiniteState*>(state)) {
    ShowProgress(true, scareIcon);
    ShowAttack(false);
  } else if (dynamic_cast<const EnemyStandingFiniteState*>(state)) {
    // Two draws from looks_: first the time, 1 to 3 seconds with the default emojiTime, then the
    // icon, picked inside EnableEmoji because no sprite is passed.
    EnableEmoji(true, looks_.Range(kMinEmojiTime, emojiTime));
  } else if (dynamic_cast<const ResearchItemFiniteState*>(state)) {
    ShowProgress(true, researchIcon);
  } else {
    ShowProgress(false);
  }
}

// The message brings its own state pointer, so ownership is checked here instead of through
// OwnState. The progress value goes to the ring unchanged.
void HUDCharacter::OnStateUpdate(const EventParam& param) {
  const MessageFSMUpdate* msg = param.As<MessageFSMUpdate>();
  if (!msg || !msg->state || !character || msg->state->character != character.get()) return;
  if (imgProcess) imgProcess->SetFillAmount(msg->process);
}

// An exit has to arrive before the enter of the following state; the other way round it would hide
// the ring that enter had just shown.
void HUDCharacter::OnStateExit(const EventParam& param) {
  if (OwnState(param)) ShowProgress(false);
}
