#pragma once
// Reaching widgets by object name, for tests and headless autoplay: press a button as a finger would, read a
// label, deliver a pointer-down to a touch panel. Only active objects count; with several of the same name the first
// one created wins. Runs synchronously, outside the frame's input dispatch.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Button;
class Image;
class Slider;
class Text;
class Toggle;
class World;

class UIDriver {
 public:
  static Button* FindButton(World& world, std::string_view name);
  static Toggle* FindToggle(World& world, std::string_view name);
  static Slider* FindSlider(World& world, std::string_view name);
  static Text* FindText(World& world, std::string_view name);
  static Image* FindImage(World& world, std::string_view name);

  // Presses the button (or else the toggle) of that name; false when there is none or it is not interactable.
  static bool Press(World& world, std::string_view name);
  // The text of the label of that name as set (tags included); empty when there is none.
  static std::string TextOf(World& world, std::string_view name);
  // A pointer-down at a screen position on the touch panel of that name; false when there is none.
  static bool PointerDown(World& world, std::string_view name, glm::vec2 screenPosition);
  // Whether an object of that name is active in the hierarchy.
  static bool IsShown(World& world, std::string_view name);
  // Queues a finger that goes down and up at a screen position before the next frame: the real input path.
  static void Tap(World& world, glm::vec2 screenPosition, int fingerId = 1000);
};

}  // namespace engine
