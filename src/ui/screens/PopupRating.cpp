/*
 * Decides when a rating prompt is due and handles the answer. Show runs the due test, and Prompt
 * then marks the run as used and picks the panel or the automatic path from the stored flag. Start
 * binds the answer buttons; their handlers log the choice, store the next date directly or through
 * DORate, and close the panel. Asynchronous steps hold the popup by handle, because it may be
 * destroyed before they run.
 */
#include "ui/screens/PopupRating.h"

#include <exception>

#include "ads/AdsManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"
#include "ui/UserAction.h"
#include "ui/screens/HudTexts.h"

namespace {
constexpr const char* kTag = "[PopupRating] ";

// Kept in the current world's statics and not in the settings store, so the mark is not saved
// between runs.
struct RatingSession {
  bool offered = false;
};

RatingSession& Session() { return engine::World::Current().statics<RatingSession>(); }

// Counts from the moment of the answer, not from the stored date: 3 days add 3 * 86400 = 259200
// seconds to now.
void MoveDateOn(std::int64_t days) { PopupRating::SetLastTimePromtRate(DateText::Now() + days * PopupRating::kDay); }
}  // namespace

PopupRating* PopupRating::instance() { return ManagerInstance<PopupRating>::Get(); }

// Looks the component up on first use and again if the handle has gone empty. The result can still
// be null, so each caller tests it.
UIAnimation* PopupRating::Anim() {
  if (!anim) anim = engine::Handle<UIAnimation>(gameObject().GetComponent<UIAnimation>());
  return anim.get();
}

UIAnimStatus PopupRating::Status() {
  PopupRating* self = instance();
  UIAnimation* panel = self ? self->Anim() : nullptr;
  return panel ? panel->Status() : UIAnimStatus::IsHide;
}

bool PopupRating::IsAnimation() {
  PopupRating* self = instance();
  UIAnimation* panel = self ? self->Anim() : nullptr;
  return panel && panel->IsAnimation();
}

// A missing key gives a date long past, so a player who was never asked is not held back by the
// date test.
std::int64_t PopupRating::LastTimePromtRate() {
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  if (!store.HasKey(kLastTimeKey)) return DateText::kFallback;
  return DateText::ParseOrFallback(store.GetString(kLastTimeKey));
}

void PopupRating::SetLastTimePromtRate(std::int64_t localSeconds) {
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(kLastTimeKey, DateText::Format(localSeconds));
  store.Save();
}

bool PopupRating::IsAutoPromtRate() { return engine::SettingsStore::Shared().GetInt(kIsAutoKey, 0) == 1; }

void PopupRating::SetIsAutoPromtRate(bool value) {
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetInt(kIsAutoKey, value ? 1 : 0);
  store.Save();
}

bool PopupRating::OfferedThisSession() { return Session().offered; }

bool PopupRating::IsTimeToPromtRate() {
  if (GameStateManager::CurrentState() != GameState::Complete || OfferedThisSession()) return false;
  const GameConfig* config = DataManager::GameConfig();
  const UserData* user = DataManager::UserData();
  if (!config || !user) return false;
  const int every = config->promtRateAtWin;
  // Due when the total is one short of a multiple: with 5, totals of 4, 9 and 14 pass. A setting
  // below 1 turns the prompt off and also keeps the remainder from dividing by zero.
  if (every < 1 || user->totalWin % every != every - 1) return false;
  return DateText::Now() > LastTimePromtRate();
}

void PopupRating::Show() {
  PopupRating* self = instance();
  if (!self) {
    engine::Log::Error("PopupRating NULL");
    return;
  }
  if (IsAnimation() || !IsTimeToPromtRate()) return;
  self->Prompt();
}

// Skips the state, win count and date tests but still marks the run, so a later Show does nothing.
void PopupRating::Ins_Show() { Prompt(); }

void PopupRating::Prompt() {
  // Set before the path is chosen, so the automatic path uses up this run's offer too, although it
  // shows nothing.
  Session().offered = true;
  AdsManager::LogEvent("Rate_Offer");
  if (IsAutoPromtRate())
    AutoPromtRate();
  else
    Rate();
}

void PopupRating::Rate() {
  UIAnimation* panel = Anim();
  if (!panel) return;
  if (engine::Button* later = laterButton.get()) later->gameObject().SetActive(false);
  engine::Handle<PopupRating> self(this);
  panel->Show(
      {},
      [self] {
        // The popup may be gone by the time the panel calls back; the delayed call below tests the
        // handle again for the same reason.
        if (!self) return;
        // The later button waits, so a hurried tap cannot dismiss the question unread.
        self->world()
            .tweens()
            .DelayedCall(1.5f,
                         [self] {
                           if (engine::Button* later = self ? self->laterButton.get() : nullptr)
                             later->gameObject().SetActive(true);
                         })
            .SetUpdate(true)
            .SetTarget(self.get())
            .SetLink(self);
      },
      true);
}

void PopupRating::AutoPromtRate() {
  // Without an in-app review service the automatic path would only open the store page, which the player did not
  // ask for this time.
  engine::Log::Info(std::string(kTag) + "no in-app review on this platform: the automatic prompt is skipped");
}

engine::Routine PopupRating::DORate(bool inappReview) {
  // After the wait below, this may point to a destroyed popup, so the routine tests a handle
  // instead.
  engine::Handle<PopupRating> self(this);
  if (!inappReview) {
    UIManager* manager = UIManager::instance();
    const std::string address = manager ? manager->storePageUrl : std::string();
    if (address.empty()) {
      engine::Log::Info(std::string(kTag) + "no store page is configured");
    } else {
      // A failure to open the page is only logged; the date still moves on and the thanks still
      // appear.
      try {
        manager->OpenUrl(address);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("Unable to open URL: ") + e.what());
      }
    }
  }
  // Stored before the wait, so the date is kept even if the popup is destroyed during that half
  // second.
  MoveDateOn(7);
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  UIToast::ShowNotice(HudTexts::Get(HudTexts::RateThanks));
}

void PopupRating::Hide(Action onHide) {
  PopupRating* self = instance();
  UIAnimation* panel = self ? self->Anim() : nullptr;
  if (!panel) return;
  // The callback is optional, and calling an empty std::function would throw.
  panel->Hide([onHide = std::move(onHide)] {
    if (onHide) onHide();
  });
}

void PopupRating::Awake() { ManagerInstance<PopupRating>::Publish(*this); }

void PopupRating::OnDestroy() { ManagerInstance<PopupRating>::Withdraw(*this); }

void PopupRating::Bind(engine::Button& button, std::function<void()> action) {
  // Earlier listeners are dropped first, so binding a button again cannot run two actions for one
  // press.
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener(this, UserAction::Bind(std::move(action)));
}

void PopupRating::Start() {
  Anim();
  if (!title) engine::Log::Warning("title NULL");
  if (engine::Text* text = message.get())
    text->SetText(messagesString.empty() ? HudTexts::Get(HudTexts::RateMessage) : messagesString);
  else
    engine::Log::Warning("message NULL");

  // Bound before the check on the answer lists, so the popup can be closed even in a layout
  // without them.
  if (engine::Button* later = laterButton.get()) {
    Bind(*later, [] {
      AdsManager::LogEvent("Rate_Close");
      SetIsAutoPromtRate(true);
      MoveDateOn(1);
      Hide();
    });
  }
  // Both lists are needed: if either is empty, the buttons of the other stay unbound as well.
  if (lowButtons.empty() || highButtons.empty()) return;
  for (engine::Handle<engine::Button>& handle : lowButtons) {
    engine::Button* low = handle.get();
    if (!low) continue;
    // Copied into the handler so that the event tells which low button was pressed: an object
    // named Two logs Rate_Low_Two.
    const std::string name = low->gameObject().name();
    Bind(*low, [name] {
      AdsManager::LogEvent("Rate_Low_" + name);
      SetIsAutoPromtRate(true);
      MoveDateOn(3);
      Hide([] { UIToast::ShowNotice(HudTexts::Get(HudTexts::RateThanks)); });
    });
  }
  for (engine::Handle<engine::Button>& handle : highButtons) {
    engine::Button* high = handle.get();
    if (!high) continue;
    engine::Handle<PopupRating> self(this);
    // Unlike the other answers, this one leaves the automatic flag alone and lets DORate move the
    // date.
    Bind(*high, [self] {
      AdsManager::LogEvent("Rate_High");
      // The store page opens after the popup has gone, still in answer to this press.
      Hide([self] {
        if (!self) return;
        // The hide callback runs outside the click handler, so the user action scope is opened
        // again around the start of the routine.
        UserAction::Scope pressed;
        UIManager::DoStartRoutine(self->DORate(false));
      });
    });
  }
}

void PopupRating::DescribeFields(engine::FieldList<PopupRating>& f) {
  f.Add("messagesString", &PopupRating::messagesString);
}
