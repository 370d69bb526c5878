#include "ui/screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterScreenComponents() {}
