#pragma once
// The one-line toast every part of the game uses to tell the player something: it slides in from above, stays for a
// few seconds of real time and slides out; a new message while one is up cross-fades the text instead of sliding
// again. Kinds: loading (with a full-screen blocker), notification, error, unlock. One instance in the scene, reached
// through the static operations; the message label is where a localised text goes (the caller passes the text).
// Main thread; all timing on the real clock, so toasts work while the game is paused.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ToastType.h"
#include "ui/UIAnimStatus.h"

class UIToast : public engine::ComponentT<UIToast> {
 public:
  engine::Handle<engine::RectTransform> mainTransform;
  engine::Handle<engine::RectTransform> contentTransform;
  engine::Handle<engine::RectTransform> contentStartPos;
  engine::Handle<engine::CanvasGroup> contents;
  engine::Handle<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Text> message;
  engine::Handle<engine::GameObject> deActive;
  engine::Handle<engine::Image> iconImage;

  engine::Sprite iconLoading;
  engine::Sprite iconNotification;
  std::string soundNotification;
  engine::Sprite iconError;
  std::string soundError;
  engine::Sprite iconUnlock;
  std::string soundUnlock;
  engine::Sprite iconTip;

  static UIToast* instance();
  static float elapsedTime();  // seconds left before the toast goes
  static ToastType toastType();
  static UIAnimStatus Status();  // IsHide, IsAnimationShow or IsShow
  static engine::Sprite IconTip();

  static void ShowNotice(const std::string& mes);  // 3 s
  static void ShowError(const std::string& mes);   // 5 s
  static void ShowUnlock(const std::string& mes, const engine::Sprite& sprite);
  static void ShowLoading(const std::string& mes, float timeAutoHide, const engine::Sprite& icon = {});
  static void Show(const std::string& mes, const engine::Sprite& icon, ToastType type, float timeAutoHide);
  // Ends the current toast: it slides out at the next frame.
  static void Hide(bool active = false);
  // Hides, except a loading toast.
  static void Close();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowNow(const std::string& mes, ToastType type, float timeAutoHide, const engine::Sprite& icon,
               std::string soundEffect);
  void SlideInFresh(const std::string& text);
  void CrossFadeTo(const std::string& text);
  void Reveal(bool visible);
  engine::Routine AutoHide();
  engine::RoutineHandle countdown_;
  bool slidingOut_ = false;
};
