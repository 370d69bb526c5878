/*
 * Simulates an advert network with one load state per format and at most one card on show. A unit
 * goes from Idle through Loading to Ready and drops back to Idle when it is shown or its load
 * fails. Update drives the load timers and the card's countdown, and behaviour decides how each
 * step ends. Results go to the listener passed to Init, so nothing is reported before that call.
 * After a show the rewarded unit reloads by itself, while an interstitial waits for
 * LoadInterstitial.
 */
#include "ads/LocalAdNetwork.h"

#include <algorithm>

#include "engine/scene/World.h"

void LocalAdNetwork::Init(const std::string& appKey, AdNetworkListener& listener) {
  appKey_ = appKey;
  // The adapter is a component of the same world; holding it by handle keeps a destroyed adapter from being called.
  if (auto* component = dynamic_cast<engine::Component*>(&listener))
    listener_ = engine::Handle<engine::Component>(component);
  if (behaviour != AdsBehaviour::Off) LoadRewarded();
}

AdNetworkListener* LocalAdNetwork::listener() const { return dynamic_cast<AdNetworkListener*>(listener_.get()); }

AdCardView* LocalAdNetwork::view() const { return dynamic_cast<AdCardView*>(cardView.get()); }

void LocalAdNetwork::LoadRewarded() {
  // Only an idle unit starts a load, so repeated requests neither restart the timer nor raise the
  // count.
  if (behaviour == AdsBehaviour::Off || reward_.state != Load::Idle) return;
  StartLoad(reward_);
  ++rewardLoads_;
}

void LocalAdNetwork::LoadInterstitial() {
  if (behaviour == AdsBehaviour::Off || inter_.state != Load::Idle) return;
  StartLoad(inter_);
  ++interLoads_;
}

void LocalAdNetwork::StartLoad(Unit& unit) {
  unit.state = Load::Loading;
  unit.timeLeft = loadSeconds;
}

void LocalAdNetwork::FinishLoad(bool rewarded) {
  Unit& unit = rewarded ? reward_ : inter_;
  AdNetworkListener* to = listener();
  bool fills = false;
  switch (behaviour) {
    case AdsBehaviour::Fill:
    case AdsBehaviour::EarlyClose:
      fills = true;
      break;
    case AdsBehaviour::NoFill:
      fills = !rewarded;
      break;
    case AdsBehaviour::Fail:
      fills = rewarded && firstRewardLoad_;
      break;  // it then fails to show
    case AdsBehaviour::Off:
      fills = false;
      break;
  }
  // Cleared after the first rewarded result in whichever mode. In Fail mode load 1 fills, its show
  // is refused, and load 2 finds the flag false and fails.
  if (rewarded) firstRewardLoad_ = false;
  if (fills) {
    unit.state = Load::Ready;
    if (to) rewarded ? to->NetworkRewardAvailable(true) : to->NetworkInterReady(true);
    return;
  }
  // Set before the listener is called: a reload requested from inside the callback would otherwise
  // be ignored, because loads start only from Idle.
  unit.state = Load::Idle;
  if (!to) return;
  // Interstitials fill in this mode, so only a rewarded load gets here.
  if (behaviour == AdsBehaviour::NoFill) {
    to->NetworkRewardAvailable(false);
  } else if (rewarded) {
    to->NetworkRewardLoadFailed("Load failed: the advert server did not answer");
  } else {
    to->NetworkInterLoadFailed("Load failed: the advert server did not answer");
  }
}

void LocalAdNetwork::ShowRewarded(const std::string& placement) { Show(true, placement); }

void LocalAdNetwork::ShowInterstitial(const std::string& placement) { Show(false, placement); }

void LocalAdNetwork::Show(bool rewarded, const std::string& placement) {
  Unit& unit = rewarded ? reward_ : inter_;
  AdNetworkListener* to = listener();
  if (card_ || unit.state != Load::Ready || behaviour == AdsBehaviour::Fail) {
    // A refused show also discards what the unit had loaded or was loading.
    unit.state = Load::Idle;
    if (to) {
      const std::string error =
          card_ ? "Show failed: another advert is showing" : "Show failed: the video cannot be played";
      rewarded ? to->NetworkRewardShowFailed(error) : to->NetworkInterShowFailed(error);
    }
    if (rewarded) LoadRewarded();  // the network fetches the next video by itself
    return;
  }
  unit.state = Load::Idle;
  card_ = AdCard{placement, rewarded, countdownSeconds, true};
  cardRewardGiven_ = false;
  if (AdCardView* v = view()) v->ShowCard(*card_);
  if (!rewarded && to) to->NetworkInterShown();
}

void LocalAdNetwork::PressClose() {
  if (card_) Close();
}

void LocalAdNetwork::Close() {
  // Copied because reset destroys the card. The card is gone before the listener runs, so a show
  // requested from that callback is not refused for overlapping.
  const bool rewarded = card_->rewarded;
  card_.reset();
  if (AdCardView* v = view()) v->HideCard();
  if (AdNetworkListener* to = listener()) rewarded ? to->NetworkRewardClosed() : to->NetworkInterClosed();
  if (rewarded) LoadRewarded();
}

void LocalAdNetwork::Update() {
  const float dt = world().time().unscaledDeltaTime();
  for (bool rewarded : {true, false}) {
    Unit& unit = rewarded ? reward_ : inter_;
    // The timer runs only while Loading: with loadSeconds 1 and frames of 0.25 s, the fourth
    // Update finishes the load.
    if (unit.state == Load::Loading && (unit.timeLeft -= dt) <= 0.f) FinishLoad(rewarded);
  }
  if (!card_) return;
  const float before = card_->secondsLeft;
  card_->secondsLeft = std::max(0.f, card_->secondsLeft - dt);
  // With a 5 s countdown this closes the card at 2.5 s or less. It is tested before the reward, so
  // even one long frame from 5 to 0 closes without paying.
  if (behaviour == AdsBehaviour::EarlyClose && card_->secondsLeft <= countdownSeconds * 0.5f) {
    Close();  // the viewer gives up half-way
    return;
  }
  if (before > 0.f && card_->secondsLeft <= 0.f && card_->rewarded && !cardRewardGiven_) {
    cardRewardGiven_ = true;
    if (AdNetworkListener* to = listener()) to->NetworkRewarded();
  }
  // The listener may have pressed close while handling the reward.
  if (!card_) return;
  if (card_->secondsLeft <= 0.f && !view()) {
    Close();
    return;
  }
  if (AdCardView* v = view()) v->ShowCard(*card_);
}

void LocalAdNetwork::OnDestroy() {
  if (card_)
    if (AdCardView* v = view()) v->HideCard();
}
