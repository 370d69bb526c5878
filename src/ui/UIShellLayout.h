#pragma once
// Builds the interface shell of the main scene from the engine's widgets: the UIManager's canvas (every screen goes
// under it), the message popup on a canvas above the screens and the toasts on one above that. Laid out for a phone
// held in landscape: canvases scale with the screen's height from a 1280 x 720 reference, so the same layout reads
// at 1280 x 720 and at 800 x 360. Build before the first frame, after the sound managers (the switches are wired to
// them). Every object is named after its component or after the field that holds it.
#include "engine/scene/World.h"

class PopupMes;
class UIAnimation;
class UIManager;
class UIPerfectToast;
class UIToast;

struct UIShell {
  UIManager* manager = nullptr;
  UIAnimation* soundSettings = nullptr;
  PopupMes* popup = nullptr;
  UIToast* toast = nullptr;
  UIPerfectToast* banner = nullptr;
};

class UIShellLayout {
 public:
  static constexpr int kPopupSortingOrder = 50;
  static constexpr int kToastSortingOrder = 100;

  static UIShell Build(engine::World& world);
  static UIManager& BuildManager(engine::World& world);
  static PopupMes& BuildPopupMes(engine::World& world);
  static UIToast& BuildToast(engine::World& world);
  static UIPerfectToast& BuildBanner(engine::World& world);
  // The music and sound switches ("musicToggle", "soundToggle", stored under those names) on a panel under the
  // manager's canvas, wired to the sound managers present. The settings screen shows the panel.
  static UIAnimation& BuildSoundSettings(engine::GameObject& parent);
  // A screen-space canvas of the shell's scaling.
  static engine::GameObject& MakeCanvas(engine::World& world, const char* name, int sortingOrder);
};
