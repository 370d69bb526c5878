/*
 * Enters the UI component types in the shared component registry, each under a string equal to its
 * class name. The strings do not follow the C++ names: renaming a class leaves its registered name
 * as it was. A new UI component type needs its own line in RegisterUIComponents to be registered
 * along with the others.
 */
#include "engine/ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUIComponents() {
  ComponentRegistry& r = ComponentRegistry::Instance();
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<Slider>("Slider");
  r.Register<PointerDownHandler>("PointerDownHandler");
  r.Register<LayoutElement>("LayoutElement");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine
