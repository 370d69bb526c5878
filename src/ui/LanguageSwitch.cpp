/*
 * Builds a row with two arrow buttons around the current language's name, and gives the manager
 * the label so that it can rewrite it. Without a manager, nothing is built.
 */
#include "ui/LanguageSwitch.h"

#include "engine/scene/Handle.h"
#include "ui/LocalizedManager.h"
#include "ui/UIKit.h"

void LanguageSwitch::Build(engine::GameObject& parent, glm::vec2 pin, glm::vec2 at) {
  LocalizedManager* manager = LocalizedManager::instance();
  if (!manager) return;
  engine::GameObject& row = UIKit::Node(parent, "languageSwitch", kSize, at, pin);
  UIKit::Panel(row, UIPalette::kHud, UIKit::kButtonRadius);
  const float arrow = kSize.y - 8.f;
  // Leaves 4 units free at each end: a row of 300 by 60 would get arrows 52 wide, centred at -120
  // and 120.
  const float arrowAt = (kSize.x - arrow) * 0.5f - 4.f;
  UIKit::ButtonSpec spec{{arrow, arrow}, {-arrowAt, 0.f}, UIPalette::kNeutral, UITypeScale::kBody};
  engine::Button& previous = UIKit::Button(row, "previousLanguageButton", spec, "<");
  spec.at.x = arrowAt;
  engine::Button& next = UIKit::Button(row, "nextLanguageButton", spec, ">");
  // The language's own name, which no language file translates: the manager writes it whenever a language loads.
  manager->currentName = &UIKit::Label(row, "currentLanguage", {kSize.x - 2.f * (arrow + 8.f), arrow}, {0.f, 0.f},
                                       UITypeScale::kLabel, LocalizedManager::Current().name);
  // The clicks reach the manager through a handle, so a click after the manager is gone does
  // nothing.
  engine::Handle<LocalizedManager> owner(manager);
  previous.onClick.AddListener(manager, [owner] {
    if (LocalizedManager* m = owner.get()) m->NextLanguage(-1);
  });
  next.onClick.AddListener(manager, [owner] {
    if (LocalizedManager* m = owner.get()) m->NextLanguage(+1);
  });
}
