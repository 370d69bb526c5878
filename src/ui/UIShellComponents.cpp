/*
 * Ties each shell component type to a name in the shared registry; a template must use exactly
 * that string, so renaming one here breaks the templates that name it.
 */
#include "ui/UIShellComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/PopupMes.h"
#include "ui/UIAnimation.h"
#include "ui/UILocalizedText.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"
#include "ui/UIToast.h"

void RegisterUIShellComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  r.Register<UIAnimation>("UIAnimation");
  r.Register<UIManager>("UIManager");
  r.Register<UIToast>("UIToast");
  r.Register<PopupMes>("PopupMes");
  r.Register<UIPerfectToast>("UIPerfectToast");
  UILocalizedText::RegisterComponents();
}
