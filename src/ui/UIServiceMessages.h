#pragma once
// Lets the services below the screens talk to the player: the advert facade's toasts and connection popup, and the
// remote configuration's error toast, shown through UIToast and PopupMes. The services speak English; a message the
// shell knows is shown in the player's language. Install once when the shell is built.
#include <string>

#include "ads/AdsPresenter.h"

class UIServiceMessages : public AdsPresenter {
 public:
  static void Install();

  void ShowLoading(const std::string& message, float seconds) override;
  void ShowNotice(const std::string& message) override;
  void ShowError(const std::string& message) override;
  void HideToast() override;
  void ShowPopup(const std::string& title, const std::string& message, const std::string& confirm,
                 const std::string& cancel) override;
};
