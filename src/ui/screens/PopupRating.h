#pragma once
// Asks the player to rate the game in the store, after some wins: on every promtRateAtWin-th win, never before the
// stored date and never twice in one run of the game. Later and low answers move the date on by 1 and 3 days and
// turn the automatic path on; a high answer opens the store page (when an address is configured) and moves the date
// on by 7 days. This platform has no in-app review service, so the automatic path offers nothing. The two stored
// values live in the settings store under "lastTimePromtRate" and "isAutoPromtRate". Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

class PopupRating : public engine::ComponentT<PopupRating> {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kLastTimeKey = "lastTimePromtRate";
  static constexpr const char* kIsAutoKey = "isAutoPromtRate";
  static constexpr std::int64_t kDay = 24 * 60 * 60;

  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> message;
  std::string messagesString;  // the English message when unset
  std::vector<engine::Handle<engine::Button>> lowButtons;
  std::vector<engine::Handle<engine::Button>> highButtons;
  engine::Handle<engine::Button> laterButton;

  static PopupRating* instance();
  static UIAnimStatus Status();
  static bool IsAnimation();
  // A win just booked, on a due win count, after the stored date, and not yet offered in this run.
  static bool IsTimeToPromtRate();
  // Local seconds (DateText); 1 January 1999 when missing or unreadable.
  static std::int64_t LastTimePromtRate();
  static void SetLastTimePromtRate(std::int64_t localSeconds);
  static bool IsAutoPromtRate();
  static void SetIsAutoPromtRate(bool value);
  // Whether a prompt was offered in this run (the due test then answers false).
  static bool OfferedThisSession();

  // The result screen calls this after its lead-on buttons: the due test, then the prompt.
  static void Show();
  static void Hide(Action onHide = {});
  // The prompt without the due test (a settings button may bind it).
  void Ins_Show();
  void Rate();
  void AutoPromtRate();
  engine::Routine DORate(bool inappReview);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<PopupRating>& f);

 private:
  void Prompt();
  void Bind(engine::Button& button, std::function<void()> action);
  UIAnimation* Anim();
};
