#pragma once
// The hub of the user interface in the main scene: the registry of screens and popups that panels fill when they
// play (the back key and "close all" read it), the version labels, the screen's shape and orientation with listeners
// told when they change, platform-specific objects, the screenshot (captured through the renderer into the data
// folder) and the desktop's handler for the store page, sharing and feedback, which is asked only when a player's
// press started it and an address is configured. Its object hosts the panels' show and hide routines.
// Static operations read the current world; without an instance they do nothing. Main thread unless said otherwise.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/ListenerList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/util/EnumNames.h"
#include "ui/UIAnimation.h"

struct UIScreenRect {
  glm::vec2 size{0.f};
  glm::vec2 position{0.f};
};

enum class UIAnimType { Scale = 0, Zoom = 1 };

class UIManager : public engine::ComponentT<UIManager> {
 public:
  enum class Orientation { Landscape = 0, Portrait = 1, Unknown = 2 };
  using Position = UIAnimation::MovePosition;  // where panels start and end their slides
  using Action = std::function<void()>;

  static constexpr const char* kProductName = "crewfall";
  static constexpr const char* kAppVersion = "0.1.0";

  engine::Handle<engine::RectTransform> uiContainer;  // this object's rectangle when unset
  int bundleVersion = 100000;
  std::vector<engine::Handle<engine::Text>> versionBuildTexts;
  std::string appIdDROI;
  std::string appIdIOS;
  std::string email;
  std::string emailCC;
  engine::Handle<engine::Button> takeScreenshot;
  std::vector<engine::Handle<engine::GameObject>> androidList;
  std::vector<engine::Handle<engine::GameObject>> iOSList;
  std::vector<engine::Handle<engine::GameObject>> scaleRatioTransform;
  engine::Handle<engine::RectTransform> uiRect;  // its size gives the screen ratio; the container when unset
  // The store page opened by sharing and the rating prompt on this platform; empty: none is configured.
  std::string storePageUrl;

  static UIManager* instance();
  static engine::RectTransform* UIContainer();
  static void SetUIContainer(engine::RectTransform* container);
  static int BundleVersion();
  static std::string AppId();
  static std::string appVersion() { return kAppVersion; }
  static std::string appVerstionDetail();

  // The registry. Lists only grow; entries of destroyed panels read as absent.
  static UIAnimation* CurScreen();
  static void SetCurScreen(UIAnimation* panel);
  static UIAnimation* CurPopup();
  static void SetCurPopup(UIAnimation* panel);
  static std::vector<engine::Handle<UIAnimation>>& listScreen();
  static std::vector<engine::Handle<UIAnimation>>& listPopup();
  // Adds a playing panel to its list (screens and popups only) and makes it current.
  static void Register(UIAnimation& panel);
  // A registered screen or popup of that navigation kind is showing (animating in).
  static bool AnyShowing(UIAnimation::NavigationType navigation);
  static glm::vec2 startAnchoredPosition2D();
  static void SetStartAnchoredPosition2D(glm::vec2 position);

  static ListenerList<>& OnSizeChanged();
  static ListenerList<Orientation>& OnOrientationChanged();
  static float screenRatio();
  static Orientation currentOrientation();
  static std::optional<UIScreenRect> uiScreenRect();
  // The screen-shape factor for the current ratio.
  static float scaleRatio();
  static float ScaleRatioFor(float screenRatio);
  static void CheckDeviceOrientation();
  static void ChangeOrientation(Orientation value);
  static void UpdateUIScreenRect();
  // Whether the platform may turn the screen to either landscape side by itself.
  static bool autorotateToLandscape();

  // Runs a routine on this object (nothing without an instance; the handle is then empty).
  static engine::RoutineHandle DoStartRoutine(engine::Routine routine);
  static void DoStopRoutine(engine::RoutineHandle routine);
  // Hides every registered popup, then every registered screen, then calls actionOnDone.
  static void ResetAllUIAnimaion(Action actionOnDone);

  // Screenshots: "<data folder>/crewfall.png".
  static std::string screenshotPath();
  static void TakeScreenShot(float delayTime, bool save, std::function<void(bool)> onDone, bool destroyOnDone);
  static void SaveScreenShot(std::function<void(bool)> onDone, bool destroyOnDone);
  static void DelScreenShot();
  static void GetScreenShot(std::function<void(engine::Sprite)> sprite);
  static std::shared_ptr<engine::Texture> screenshotTexture();
  static std::optional<engine::Sprite> SpriteScreenshotInGame();
  static void ShareScreenshotInGame(const std::string& subject, const std::string& shareDescription);
  static void TakeAndShareScreenshot(const std::string& subject, const std::string& description);
  void TakeScreenshotAndShare();

  // Opens an address with the desktop's handler; only http(s) and mailto addresses, and only while a player's press
  // is being answered (see UserAction). False when nothing was opened.
  bool OpenUrl(const std::string& url);
  static std::string escapeURL(const std::string& url);
  void Feedback(const std::string& data);
  void SupportLandScape(engine::Toggle& toggle);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<UIManager>& f);

 private:
  engine::Routine ScreenSizeRoutine();
  engine::Routine OrientationRoutine();
  static engine::Routine TakeScreenShotRoutine(float delayTime, bool save, std::function<void(bool)> onDone,
                                               bool destroyOnDone);
  static engine::Routine SaveScreenShotRoutine(std::function<void(bool)> onDone, bool destroyOnDone);
  static engine::Routine ShareWhenWritten(std::string subject, std::string description, bool byPlayer);
  static void Share(const std::string& subject, const std::string& description, bool byPlayer);
  static UIScreenRect MeasureUIRect();
};

constexpr std::array<engine::EnumName<UIManager::Orientation>, 3> EnumNames(UIManager::Orientation) {
  using O = UIManager::Orientation;
  return {{{O::Landscape, "Landscape"}, {O::Portrait, "Portrait"}, {O::Unknown, "Unknown"}}};
}
constexpr std::array<engine::EnumName<UIAnimType>, 2> EnumNames(UIAnimType) {
  return {{{UIAnimType::Scale, "Scale"}, {UIAnimType::Zoom, "Zoom"}}};
}
