#include "flow/FlowSetup.h"

#include <string>

#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/FlowTexts.h"
#include "flow/GameUIManager.h"
#include "flow/LoadGameContent.h"
#include "flow/PopupMap.h"
#include "flow/UILoadGame.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/screens/HudTexts.h"
#include "ui/screens/HudWidgets.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

const glm::vec4 kBackdrop{0.05f, 0.06f, 0.1f, 1.f};
const glm::vec4 kDim{0.f, 0.f, 0.f, 0.8f};
const glm::vec4 kTrack{0.18f, 0.2f, 0.28f, 1.f};
const glm::vec4 kAccent{0.93f, 0.26f, 0.24f, 1.f};

// Sizes are canvas units of the 1280 x 720 reference; the canvas scales them with the screen's height, and every
// element keeps inside the 16:9 centre so 800 x 360 shows all of it.
GameObject& Box(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at = glm::vec2(0.f)) {
  return HudWidgets::Box(parent, name, HudWidgets::kCentre, size, at);
}

GameObject& FullScreen(GameObject& parent, const char* name, glm::vec4 color) {
  GameObject& go = HudWidgets::Fill(parent, name);
  HudWidgets::Picture(go, color);
  return go;
}

engine::Text& Caption(GameObject& go, float size, const std::string& text = "") {
  return HudWidgets::Label(go, size, engine::TextAnchor::MiddleCenter, text);
}

UIAnimation& Panel(GameObject& go, UIAnimation::NavigationType navigation) {
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = navigation;
  return anim;
}

UIAnimation& BuildSplash(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "SplashScreen", kBackdrop);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::None);
  anim.hideAtStart = false;  // up from the first frame; the start-up sequence hides it
  Caption(Box(go, "title", {900.f, 160.f}, {0.f, 60.f}), 120.f, UIManager::kProductName).color = kAccent;
  HudTexts::Keyed(Caption(Box(go, "status", {900.f, 60.f}, {0.f, -220.f}), 34.f), FlowTexts::Loading);
  return anim;
}

UILoadGame& BuildLoadingView(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "UILoadGame", kBackdrop);
  go.SetActive(false);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::None);
  UILoadGame& view = go.AddComponent<UILoadGame>();
  view.anim = &anim;

  GameObject& bar = Box(go, "processSlider", {900.f, 36.f}, {0.f, -170.f});
  bar.AddComponent<engine::Image>().color = kTrack;
  GameObject& fill = HudWidgets::Fill(HudWidgets::Fill(bar, "Fill Area"), "Fill");
  HudWidgets::Picture(fill, kAccent);
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.interactable = false;  // a display: a finger on it must not move the bar
  slider.fillRect = fill.handle();
  view.processSlider = &slider;

  GameObject& timer = Box(go, "imageTimer", {96.f, 96.f}, {0.f, 40.f});
  engine::Image& ring = HudWidgets::Picture(timer, kAccent, HudWidgets::Disc());
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillOrigin = 2;
  view.imageTimer = &ring;
  view.percentLabel = &Caption(Box(go, "percentLabel", {300.f, 70.f}, {0.f, -100.f}), 48.f, "0");
  view.statusLabel = &Caption(Box(go, "statusLabel", {1000.f, 60.f}, {0.f, -240.f}), 32.f);
  go.SetActive(true);
  return view;
}

UIAnimation& BuildPopupMap(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "PopupMap", kDim);
  go.SetActive(false);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::Popup);
  PopupMap& popup = go.AddComponent<PopupMap>();
  popup.anim = &anim;

  // As much of the 16:9 centre as the close button leaves; the stage's plan under the markers, the impostor on top.
  GameObject& area = Box(go, "mapArea", {1040.f, 540.f}, {0.f, -40.f});
  popup.mapArea = &RectTransform::Of(area);
  popup.stageLayer = &RectTransform::Of(HudWidgets::Fill(area, "stageLayer"));
  popup.markerLayer = &RectTransform::Of(HudWidgets::Fill(area, "markerLayer"));
  GameObject& overlay = HudWidgets::Fill(area, "playerLayer");
  GameObject& player = Box(overlay, "playerMarker", {40.f, 40.f});
  popup.playerMarker = &HudWidgets::Picture(player, kAccent, HudWidgets::Disc());

  GameObject& close = Box(go, "closeButton", {96.f, 96.f}, {540.f, 270.f});
  close.AddComponent<engine::Image>().color = kTrack;
  engine::Button& button = close.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::Scale;
  Caption(HudWidgets::Fill(close, "closeButtonContent"), 48.f, "X");
  popup.closeButton = &button;
  go.SetActive(true);
  return anim;
}
}  // namespace

std::string FlowSetup::Build(engine::World& world, bool) {
  UIManager* ui = UIManager::instance();
  if (!ui) return "the interface shell (UIManager) must be built before the screen controller";
  GameObject& canvas = ui->gameObject();
  // The start-up sequence loads the saved game itself, after its loading toast.
  if (DataManager* data = DataManager::instance()) data->loadOnStart = false;

  world.CreateGameObject("LoadGameContent").AddComponent<LoadGameContent>();
  UIAnimation& map = BuildPopupMap(canvas);
  BuildLoadingView(canvas);
  UIAnimation& splash = BuildSplash(canvas);

  GameObject& go = world.CreateGameObject("GameUIManager");
  go.SetActive(false);  // wakes with its references in place; the other screens are found when it starts
  GameUIManager& manager = go.AddComponent<GameUIManager>();
  manager.splashScreen = &splash;
  manager.popupMap = &map;
  go.SetActive(true);
  return "";
}
