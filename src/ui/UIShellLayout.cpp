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
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"
#include "ui/UIToast.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

const glm::vec4 kPanel{0.13f, 0.15f, 0.22f, 0.97f};
const glm::vec4 kConfirm{0.24f, 0.62f, 0.33f, 1.f};
const glm::vec4 kCancel{0.55f, 0.22f, 0.22f, 1.f};
const glm::vec4 kWhite{1.f};

GameObject& Child(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position = glm::vec2(0.f)) {
  GameObject& go = parent.world().CreateGameObject(name, &parent);
  RectTransform& rt = RectTransform::Of(go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return go;
}

GameObject& Stretched(GameObject& parent, const char* name) {
  GameObject& go = parent.world().CreateGameObject(name, &parent);
  RectTransform::Of(go).Stretch();
  return go;
}

engine::Text& Label(GameObject& go, float fontSize, engine::TextAnchor alignment) {
  engine::Text& text = go.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = kWhite;
  return text;
}

engine::Button& MakeButton(GameObject& parent, const char* name, const char* labelName, glm::vec2 size, glm::vec4 color,
                           engine::Text*& label) {
  GameObject& go = Child(parent, name, size);
  go.AddComponent<engine::Image>().color = color;
  engine::Button& button = go.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::Scale;
  GameObject& text = Stretched(go, labelName);
  label = &Label(text, 34.f, engine::TextAnchor::MiddleCenter);
  return button;
}
}  // namespace

GameObject& UIShellLayout::MakeCanvas(engine::World& world, const char* name, int sortingOrder) {
  GameObject& go = world.CreateGameObject(name);
  engine::Canvas& canvas = go.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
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
  GameObject& go = Stretched(canvas, "PopupMes");
  go.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};  // dims and shields the screen behind
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = UIAnimation::NavigationType::Popup;
  PopupMes& popup = go.AddComponent<PopupMes>();
  popup.anim = &anim;

  GameObject& box = Child(go, "Box", {820.f, 440.f});
  box.AddComponent<engine::Image>().color = kPanel;
  GameObject& title = Child(box, "title", {760.f, 70.f}, {0.f, 165.f});
  popup.title = &Label(title, 46.f, engine::TextAnchor::MiddleCenter);
  GameObject& message = Child(box, "message", {740.f, 200.f}, {0.f, 25.f});
  popup.message = &Label(message, 34.f, engine::TextAnchor::MiddleCenter);

  GameObject& row = Child(box, "Buttons", {760.f, 96.f}, {0.f, -150.f});
  engine::HorizontalLayoutGroup& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 48.f;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;
  engine::Text* label = nullptr;
  popup.cancelButton = &MakeButton(row, "cancelButton", "cancelButtonContent", {280.f, 88.f}, kCancel, label);
  popup.cancelButtonContent = label;
  popup.confirmButton = &MakeButton(row, "confirmButton", "confirmButtonContent", {280.f, 88.f}, kConfirm, label);
  popup.confirmButtonContent = label;
  return popup;
}

UIToast& UIShellLayout::BuildToast(engine::World& world) {
  GameObject* canvas = world.Find("ToastCanvas");
  if (!canvas) canvas = &MakeCanvas(world, "ToastCanvas", kToastSortingOrder);
  GameObject& go = world.CreateGameObject("UIToast", canvas);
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
  blocker.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.35f};

  GameObject& startPos = Child(go, "contentStartPos", {920.f, 104.f}, {0.f, 180.f});
  GameObject& content = Child(go, "contentTransform", {920.f, 104.f});
  content.AddComponent<engine::Image>().color = kPanel;
  engine::CanvasGroup& group = content.AddComponent<engine::CanvasGroup>();
  engine::HorizontalLayoutGroup& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
  layout.padding = {24.f, 24.f, 12.f, 12.f};
  layout.spacing = 20.f;
  layout.childAlignment = engine::TextAnchor::MiddleLeft;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;

  UIToast& toast = go.AddComponent<UIToast>();
  GameObject& icon = Child(content, "iconImage", {64.f, 64.f});
  toast.iconImage = &icon.AddComponent<engine::Image>();
  GameObject& message = Child(content, "message", {680.f, 80.f});
  toast.message = &Label(message, 32.f, engine::TextAnchor::MiddleLeft);
  engine::Text* closeLabel = nullptr;
  engine::Button& close = MakeButton(content, "closeButton", "closeButtonContent", {64.f, 64.f}, kCancel, closeLabel);
  closeLabel->SetText("X");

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
  GameObject& go = Stretched(*canvas, "UIPerfectToast");
  go.SetActive(false);
  GameObject& text = Child(go, "textMes", {1200.f, 150.f}, {0.f, 120.f});
  engine::Text& label = Label(text, 96.f, engine::TextAnchor::MiddleCenter);
  label.color = {1.f, 0.86f, 0.25f, 1.f};
  label.SetAlpha(0.f);
  UIPerfectToast& banner = go.AddComponent<UIPerfectToast>();
  banner.textMes = &label;
  banner.textMesRectTransform = &RectTransform::Of(text);
  go.SetActive(true);  // wakes with its references set
  return banner;
}

namespace {
UIToggle& MakeSwitch(GameObject& parent, const char* name, const char* caption) {
  GameObject& row = Child(parent, name, {520.f, 88.f});
  row.AddComponent<engine::Image>().color = kPanel;
  engine::Toggle& toggle = row.AddComponent<engine::Toggle>();
  GameObject& mark = Child(row, "Checkmark", {56.f, 56.f}, {210.f, 0.f});
  mark.AddComponent<engine::Image>().color = kConfirm;
  toggle.graphic = mark.handle();
  GameObject& label = Child(row, "Label", {300.f, 80.f}, {-90.f, 0.f});
  Label(label, 36.f, engine::TextAnchor::MiddleLeft).SetText(caption);
  GameObject& status = Child(row, "status", {110.f, 80.f}, {110.f, 0.f});
  UIToggle& remembered = row.AddComponent<UIToggle>();
  remembered.status = &Label(status, 32.f, engine::TextAnchor::MiddleRight);
  remembered.UpdateStatus();
  return remembered;
}
}  // namespace

UIAnimation& UIShellLayout::BuildSoundSettings(GameObject& parent) {
  GameObject& go = Child(parent, "SoundSettings", {600.f, 260.f});
  go.AddComponent<engine::Image>().color = {0.08f, 0.09f, 0.13f, 0.95f};
  engine::VerticalLayoutGroup& column = go.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 24.f;
  column.padding = {40.f, 40.f, 30.f, 30.f};
  column.childAlignment = engine::TextAnchor::MiddleCenter;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = UIAnimation::NavigationType::Menu;
  UIToggle& music = MakeSwitch(go, "musicToggle", "Music");
  UIToggle& sound = MakeSwitch(go, "soundToggle", "Sound");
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
