#pragma once
// The toasts and the message popup the advert facade shows, implemented by the screens module (which sits above
// this one). Without one nothing is shown; the facade's answers do not depend on it.
#include <functional>
#include <string>

class AdsPresenter {
 public:
  virtual ~AdsPresenter() = default;
  virtual void ShowLoading(const std::string& message, float seconds) = 0;
  virtual void ShowNotice(const std::string& message) = 0;
  virtual void ShowError(const std::string& message) = 0;
  virtual void HideToast() = 0;
  virtual void ShowPopup(const std::string& title, const std::string& message, const std::string& confirm,
                         const std::string& cancel) = 0;
};
