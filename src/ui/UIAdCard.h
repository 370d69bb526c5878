#pragma once
// Draws the local advert network's card over everything: a dark sheet, the countdown and a close button that tells
// the network the player closed it (before the countdown's end the advert earns nothing). Built on a canvas of its
// own above the toasts; hidden until the network shows a card. Main thread.
#include "ads/AdCardView.h"
#include "ads/LocalAdNetwork.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIAdCard : public engine::ComponentT<UIAdCard>, public AdCardView {
 public:
  static constexpr int kSortingOrder = 200;

  engine::Handle<LocalAdNetwork> network;
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::Button> closeButton;

  // Builds the card's canvas and widgets and makes it the network's view.
  static UIAdCard& Build(engine::World& world, LocalAdNetwork& network);

  void ShowCard(const AdCard& card) override;
  void HideCard() override;
  // The countdown line for a card.
  static std::string CountdownText(const AdCard& card);
};
