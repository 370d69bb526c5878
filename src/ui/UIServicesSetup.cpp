/*
 * Creates the service components on three game objects, the advert ones sharing the last, and then
 * connects their messages to the interface.
 */
#include "ui/UIServicesSetup.h"

#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "ads/MediationAdsHelper.h"
#include "data/RemoteServices.h"
#include "ui/LocalizedManager.h"
#include "ui/UIAdCard.h"
#include "ui/UIServiceMessages.h"

void UIServicesSetup::Build(engine::World& world, bool headless) {
  world.CreateGameObject("LocalizedManager").AddComponent<LocalizedManager>();
  world.CreateGameObject("RemoteServices").AddComponent<RemoteServices>();

  engine::GameObject& ads = world.CreateGameObject("AdsManager");
  ads.AddComponent<AdsManager>();
  // Kept by reference because the on-screen card is built around this very network.
  LocalAdNetwork& network = ads.AddComponent<LocalAdNetwork>();
  ads.AddComponent<MediationAdsHelper>();
  if (!headless) UIAdCard::Build(world, network);
  UIServiceMessages::Install();
}
