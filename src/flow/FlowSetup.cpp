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
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/screens/HudTexts.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using K = UIKit;
using P = UIPalette;

// Sizes are canvas units of the 1280 x 720 reference; the canvas scales them with the screen's height, and every
// element keeps inside the 16:9 centre so 800 x 360 shows all of it.
GameObject& FullScreen(GameObject& parent, const char* name, glm::vec4 color) {
  GameObject& go = K::Fill(parent, name);
  K::Paint(go, color);
  return go;
}

UIAnimation& Panel(GameObject& go, UIAnimation::NavigationType navigation) {
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = navigation;
  return anim;
}

UIAnimation& BuildSplash(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "SplashScreen", P::kBackdrop);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::None);
  anim.hideAtStart = false;  // up from the first frame; the start-up sequence hides it
  K::Label(go, "title", {900.f, 160.f}, {0.f, 60.f}, 120.f, UIManager::kProductName).color = P::kAccent;
  HudTexts::Keyed(K::Label(go, "status", {900.f, 60.f}, {0.f, -220.f}, UITypeScale::kBody), FlowTexts::Loading);
  return anim;
}

UILoadGame& BuildLoadingView(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "UILoadGame", P::kBackdrop);
  go.SetActive(false);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::None);
  UILoadGame& view = go.AddComponent<UILoadGame>();
  view.anim = &anim;

  view.processSlider = &K::Bar(K::Node(go, "processSlider", {900.f, 36.f}, {0.f, -170.f}));

  GameObject& timer = K::Node(go, "imageTimer", {96.f, 96.f}, {0.f, 40.f});
  engine::Image& ring = K::Paint(timer, P::kAccent, K::Shape::Disc);
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillOrigin = 2;
  view.imageTimer = &ring;
  // The middle cut out of the timer, so it turns as a ring like the revival's count-down.
  K::Block(timer, "ringHole", {64.f, 64.f}, {0.f, 0.f}, P::kBackdrop, K::Shape::Disc).raycastTarget = false;
  view.percentLabel = &K::Label(go, "percentLabel", {300.f, 70.f}, {0.f, -100.f}, UITypeScale::kHeading, "0");
  view.statusLabel = &K::Label(go, "statusLabel", {1000.f, 60.f}, {0.f, -240.f}, UITypeScale::kLabel);
  go.SetActive(true);
  return view;
}

UIAnimation& BuildPopupMap(GameObject& canvas) {
  GameObject& go = FullScreen(canvas, "PopupMap", P::kDimDeep);
  go.SetActive(false);
  UIAnimation& anim = Panel(go, UIAnimation::NavigationType::Popup);
  PopupMap& popup = go.AddComponent<PopupMap>();
  popup.anim = &anim;

  // As much of the 16:9 centre as the close button leaves; the stage's plan under the markers, the impostor on top.
  GameObject& area = K::Node(go, "mapArea", {1040.f, 540.f}, {0.f, -40.f});
  popup.mapArea = &RectTransform::Of(area);
  popup.stageLayer = &RectTransform::Of(K::Fill(area, "stageLayer"));
  popup.markerLayer = &RectTransform::Of(K::Fill(area, "markerLayer"));
  GameObject& overlay = K::Fill(area, "playerLayer");
  GameObject& player = K::Node(overlay, "playerMarker", {40.f, 40.f});
  popup.playerMarker = &K::Paint(player, P::kAccent, K::Shape::Disc);

  K::ButtonSpec close{{96.f, 96.f}, {540.f, 270.f}, P::kCancel, UITypeScale::kTitle};
  close.shape = K::Shape::Disc;
  close.captionName = "closeButtonContent";
  popup.closeButton = &K::Button(go, "closeButton", close, "X");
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
