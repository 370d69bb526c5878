#pragma once
// Draws the local advert network's card over the game. The advert module only says what to show; the screens
// module implements it with widgets and reports the close button through LocalAdNetwork::PressClose().
#include <string>

struct AdCard {
  std::string placement;
  bool rewarded = false;
  float secondsLeft = 0.f;  // countdown on the real clock
  bool canClose = true;     // the close button is shown
};

class AdCardView {
 public:
  virtual ~AdCardView() = default;
  virtual void ShowCard(const AdCard& card) = 0;  // also called each frame while the card is up
  virtual void HideCard() = 0;
};
