/*
 * Connects the services to the interface by passing their calls on to the toast and the popup,
 * with each presenter text first put through ShellTexts::ForMessage. Install must run before a
 * service has something to say, since it sets both the presenter and the error callback.
 */
#include "ui/UIServiceMessages.h"

#include <memory>

#include "ads/AdsManager.h"
#include "data/RemoteServices.h"
#include "ui/PopupMes.h"
#include "ui/ShellTexts.h"
#include "ui/UIToast.h"

void UIServiceMessages::Install() {
  AdsManager::SetPresenter(std::make_shared<UIServiceMessages>());
  // Assigned, not added: a second Install replaces the callback.
  RemoteServices::onErrorMessage() = [](const std::string& message) { UIToast::ShowError(message); };
}

void UIServiceMessages::ShowLoading(const std::string& message, float seconds) {
  UIToast::ShowLoading(ShellTexts::ForMessage(message), seconds);
}
void UIServiceMessages::ShowNotice(const std::string& message) { UIToast::ShowNotice(ShellTexts::ForMessage(message)); }
void UIServiceMessages::ShowError(const std::string& message) { UIToast::ShowError(ShellTexts::ForMessage(message)); }
void UIServiceMessages::HideToast() { UIToast::Hide(); }

void UIServiceMessages::ShowPopup(const std::string& title, const std::string& message, const std::string& confirm,
                                  const std::string& cancel) {
  PopupMes::Show(ShellTexts::ForMessage(title), ShellTexts::ForMessage(message), ShellTexts::ForMessage(confirm), {},
                 ShellTexts::ForMessage(cancel), {});
}
