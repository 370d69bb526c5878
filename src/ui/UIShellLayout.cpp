/*
 * Builds the shell's object trees in code and fills the reference fields of the components that
 * drive them. Build makes the manager first, because the sound panel hangs under its canvas, then
 * the popup, toast and banner. The toast and banner share one canvas, found by name, so either may
 * be built first. Both are assembled while inactive and switched on at the end, since their Awake
 * reads the references set here.
 */
#include "ui/UIShellLayout.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/UIToggle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/PopupMes.h"
#include "ui/ShellTexts.h"
#include "ui/UIAnimation.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"
#include "ui/UIToast.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using K = UIKit;
}  // namespace

GameObject& UIShellLayout::MakeCanvas(engine::World& world, const char* name, int sortingOrder) {
  GameObject& go = world.CreateGameObject(name);
  engine::Canvas& canvas = go.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  // With the height deciding, an 800 x 360 screen has a scale of 360 / 720 = 0.5 and so 1600 x 720
  // units of room, against 1280 x 720 at the reference size.
  canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280.f, 720.f};
  canvas.matchWidthOrHeight = 1.f;  // landscape: the height decides, wider phones get more room at the sides
  return go;
}

UIManager& UIShellLayout::BuildManager(engine::World& world) {
  GameObject& go = MakeCanvas(world, "UIManager", 0);
  return go.AddComponent<UIManager>();
}

PopupMes& UIShellLayout::BuildPopupMes(engine::World& world) {
  GameObject& canvas = MakeCanvas(world, "PopupCanvas", kPopupSortingOrder);
  // The backdrop dims and shields the screen behind.
  UIAnimation& anim = K::Screen(canvas, "PopupMes", UIAnimation::NavigationType::Popup);
  GameObject& go = anim.gameObject();
  PopupMes& popup = go.AddComponent<PopupMes>();
  popup.anim = &anim;

  // Offsets count from the box's centre, 220 units from its top and bottom: the title covers 130
  // to 200, the message -75 to 125 and the button row -198 to -102.
  GameObject& box = K::Node(go, "Box", {820.f, 440.f});
  K::Panel(box);
  popup.title = &K::Label(box, "title", {760.f, 70.f}, {0.f, 165.f}, UITypeScale::kTitle);
  popup.message = &K::Label(box, "message", {740.f, 200.f}, {0.f, 25.f}, UITypeScale::kBody);

  GameObject& row = K::Node(box, "Buttons", {760.f, 96.f}, {0.f, -150.f});
  // Two buttons of 280 and the gap of 48 take 608 of the 760 units; with expansion off the spare
  // width stays outside the group instead of spreading the buttons.
  engine::HorizontalLayoutGroup& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 48.f;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;
  K::ButtonSpec cancel{{280.f, 88.f}};
  cancel.colour = UIPalette::kCancel;
  cancel.captionName = "cancelButtonContent";
  popup.cancelButton = &K::Button(row, "cancelButton", cancel);
  popup.cancelButtonContent = &K::CaptionOf(*popup.cancelButton);
  K::ButtonSpec confirm = cancel;
  confirm.colour = UIPalette::kConfirm;
  confirm.captionName = "confirmButtonContent";
  popup.confirmButton = &K::Button(row, "confirmButton", confirm);
  popup.confirmButtonContent = &K::CaptionOf(*popup.confirmButton);
  return popup;
}

UIToast& UIShellLayout::BuildToast(engine::World& world) {
  GameObject* canvas = world.Find("ToastCanvas");
  if (!canvas) canvas = &MakeCanvas(world, "ToastCanvas", kToastSortingOrder);
  GameObject& go = world.CreateGameObject("UIToast", canvas);
  // UIToast::Awake hooks up the close button and hides the veil and content, skipping the ones
  // that are null, so it must not run before they are assigned.
  go.SetActive(false);  // wakes once its references are set
  RectTransform& root = RectTransform::Of(go);
  // A strip along the top edge; the content rests at its centre and waits above the screen.
  root.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  root.SetPivot({0.5f, 1.f});
  root.SetSizeDelta({0.f, 140.f});

  GameObject& blocker = world.CreateGameObject("deActive", &go);
  RectTransform& blockerRect = RectTransform::Of(blocker);
  blockerRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  blockerRect.SetPivot({0.5f, 1.f});
  blockerRect.SetSizeDelta({0.f, 4000.f});  // reaches over the whole screen below the strip
  K::Paint(blocker, UIPalette::kVeil);

  // The strip's centre lies 70 below the screen's top, so this mark is 110 above it and the 104
  // high content clears the edge by 58. At rest the same content leaves 18 units above it.
  GameObject& startPos = K::Node(go, "contentStartPos", {920.f, 104.f}, {0.f, 180.f});
  GameObject& content = K::Node(go, "contentTransform", {920.f, 104.f});
  K::Panel(content, UIPalette::kPanel, K::kButtonRadius);
  engine::CanvasGroup& group = content.AddComponent<engine::CanvasGroup>();
  engine::HorizontalLayoutGroup& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
  // Across: 24 + 64 + 20 + 680 + 20 + 64 + 24 = 896 of 920 units. Down: 104 less twice 12 leaves
  // the 80 of the message.
  layout.padding = {24.f, 24.f, 12.f, 12.f};
  layout.spacing = 20.f;
  layout.childAlignment = engine::TextAnchor::MiddleLeft;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;

  UIToast& toast = go.AddComponent<UIToast>();
  GameObject& icon = K::Node(content, "iconImage", {64.f, 64.f});
  toast.iconImage = &icon.AddComponent<engine::Image>();
  toast.message =
      &K::Label(content, "message", {680.f, 80.f}, {0.f, 0.f}, UITypeScale::kLabel, "", engine::TextAnchor::MiddleLeft);
  K::ButtonSpec closeSpec{{64.f, 64.f}};
  closeSpec.colour = UIPalette::kCancel;
  closeSpec.shape = K::Shape::Disc;
  closeSpec.captionName = "closeButtonContent";
  engine::Button& close = K::Button(content, "closeButton", closeSpec, "X");

  toast.mainTransform = &root;
  toast.contentTransform = &RectTransform::Of(content);
  toast.contentStartPos = &RectTransform::Of(startPos);
  toast.contents = &group;
  toast.horizontalLayoutGroup = &layout;
  toast.closeButton = &close;
  toast.deActive = blocker.handle();
  go.SetActive(true);
  return toast;
}

UIPerfectToast& UIShellLayout::BuildBanner(engine::World& world) {
  GameObject* canvas = world.Find("ToastCanvas");
  if (!canvas) canvas = &MakeCanvas(world, "ToastCanvas", kToastSortingOrder);
  GameObject& go = K::Fill(*canvas, "UIPerfectToast");
  go.SetActive(false);
  // Awake stores the height of 120 as beginTranY, which the zoom variant returns to; the scale
  // variant puts the text at local zero instead.
  engine::Text& label = K::Label(go, "textMes", {1200.f, 150.f}, {0.f, 120.f}, UITypeScale::kDisplay);
  GameObject& text = label.gameObject();
  // Must come before activation: Awake copies this colour into textColor, the one used when Show
  // gets a zero colour.
  label.color = UIPalette::kGold;
  label.SetAlpha(0.f);
  UIPerfectToast& banner = go.AddComponent<UIPerfectToast>();
  banner.textMes = &label;
  banner.textMesRectTransform = &RectTransform::Of(text);
  go.SetActive(true);  // wakes with its references set
  return banner;
}

namespace {
// The name is also what the setting is stored under, so changing it loses the player's saved
// choice.
UIToggle& MakeSwitch(GameObject& parent, const char* name, const HudText& caption) {
  GameObject& row = K::Node(parent, name, {520.f, 88.f});
  K::Panel(row, UIPalette::kCard, K::kButtonRadius);
  engine::Toggle& toggle = row.AddComponent<engine::Toggle>();
  K::Feedback(toggle);
  GameObject& mark = K::Node(row, "Checkmark", {56.f, 56.f}, {210.f, 0.f});
  K::Paint(mark, UIPalette::kConfirm, K::Shape::Disc);
  toggle.graphic = mark.handle();
  ShellTexts::Keyed(
      K::Label(row, "Label", {300.f, 80.f}, {-90.f, 0.f}, UITypeScale::kBody, "", engine::TextAnchor::MiddleLeft),
      caption);
  GameObject& status = K::Node(row, "status", {110.f, 80.f}, {110.f, 0.f});
  UIToggle& remembered = row.AddComponent<UIToggle>();
  remembered.status = &K::Label(status, UITypeScale::kLabel, engine::TextAnchor::MiddleRight);
  // The status label is attached after the component was added, so its text has to be filled in
  // here.
  remembered.UpdateStatus();
  return remembered;
}
}  // namespace

UIAnimation& UIShellLayout::BuildSoundSettings(GameObject& parent) {
  // Sized to its content: 30 + 88 + 24 + 88 + 30 = 260 high and 40 + 520 + 40 = 600 wide. Another
  // switch needs 112 more units of height.
  GameObject& go = K::Node(parent, "SoundSettings", {600.f, 260.f});
  K::Panel(go, UIPalette::kPanelDeep);
  engine::VerticalLayoutGroup& column = go.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 24.f;
  column.padding = {40.f, 40.f, 30.f, 30.f};
  column.childAlignment = engine::TextAnchor::MiddleCenter;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = UIAnimation::NavigationType::Menu;
  UIToggle& music = MakeSwitch(go, "musicToggle", ShellTexts::Music);
  UIToggle& sound = MakeSwitch(go, "soundToggle", ShellTexts::Sound);
  // A manager that does not exist yet is skipped and its switch stays unconnected. The music
  // manager takes the UIToggle, the sound manager the engine toggle it refers to.
  if (MusicManager* manager = MusicManager::instance()) manager->musicToggle = &music;
  if (SoundManager* manager = SoundManager::instance()) manager->soundToggle = sound.toggle;
  return anim;
}

UIShell UIShellLayout::Build(engine::World& world) {
  UIShell shell;
  shell.manager = &BuildManager(world);
  shell.soundSettings = &BuildSoundSettings(shell.manager->gameObject());
  shell.popup = &BuildPopupMes(world);
  shell.toast = &BuildToast(world);
  shell.banner = &BuildBanner(world);
  return shell;
}
