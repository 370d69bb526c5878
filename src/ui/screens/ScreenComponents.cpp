/*
 * Enters the screen components in the shared component registry, each under a string equal to its
 * class name. A further screen type follows the same pattern: include its header and register it
 * under a name of its own.
 */
#include "ui/screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/screens/PopupRating.h"
#include "ui/screens/TouchPanelEventScript.h"
#include "ui/screens/UIAlert.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIInfo.h"
#include "ui/screens/UIJoystick.h"
#include "ui/screens/UIMainScreen.h"

void RegisterScreenComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  r.Register<UIMainScreen>("UIMainScreen");
  r.Register<UIInGame>("UIInGame");
  r.Register<UIInfo>("UIInfo");
  r.Register<UIAlert>("UIAlert");
  r.Register<UIJoystick>("UIJoystick");
  r.Register<TouchPanelEventScript>("TouchPanelEventScript");
  r.Register<PopupRating>("PopupRating");
}
