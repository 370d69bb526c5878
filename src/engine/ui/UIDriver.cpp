/*
 * Finds components by their object's name and calls them directly, without hit testing; Tap alone
 * goes through the input queue. The Find methods share one linear search by type and name, on
 * which Press, TextOf and PointerDown also rest.
 */
#include "engine/ui/UIDriver.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The component type is part of the search, so a button and a label may share a name and still
// both be found.
template <class T>
T* FindNamed(World& world, std::string_view name) {
  for (T* c : world.FindComponents<T>())
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

}  // namespace

Button* UIDriver::FindButton(World& world, std::string_view name) { return FindNamed<Button>(world, name); }
Toggle* UIDriver::FindToggle(World& world, std::string_view name) { return FindNamed<Toggle>(world, name); }
Slider* UIDriver::FindSlider(World& world, std::string_view name) { return FindNamed<Slider>(world, name); }
Text* UIDriver::FindText(World& world, std::string_view name) { return FindNamed<Text>(world, name); }
Image* UIDriver::FindImage(World& world, std::string_view name) { return FindNamed<Image>(world, name); }

bool UIDriver::Press(World& world, std::string_view name) {
  // A button of that name settles the result: if it refuses the press, a toggle with the same name
  // is not tried.
  if (Button* b = FindButton(world, name)) return b->Press();
  if (Toggle* t = FindToggle(world, name)) return t->Press();
  return false;
}

std::string UIDriver::TextOf(World& world, std::string_view name) {
  const Text* t = FindText(world, name);
  return t ? t->text : std::string();
}

bool UIDriver::PointerDown(World& world, std::string_view name, glm::vec2 screenPosition) {
  PointerDownHandler* panel = FindNamed<PointerDownHandler>(world, name);
  return panel && panel->PointerDown(PointerEventData{-1, screenPosition, screenPosition});
}

bool UIDriver::IsShown(World& world, std::string_view name) {
  for (const auto& go : world.objects())
    if (go->name() == name && !go->destroyed() && !go->pendingDestroy() && go->activeInHierarchy()) return true;
  return false;
}

void UIDriver::Tap(World& world, glm::vec2 screenPosition, int fingerId) {
  InputState& input = world.system<Input>().state();
  // Nothing is pressed yet when this returns; the caller has to let a frame run before checking
  // the effect.
  input.QueueFingerDown(fingerId, screenPosition);
  input.QueueFingerUp(fingerId, screenPosition);
}

}  // namespace engine
