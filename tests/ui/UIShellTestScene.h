#pragma once
// A world with the interface shell as the main scene builds it (UIManager's canvas, the message popup, the toasts),
// a 1280 x 720 landscape screen, its own data folder, and helpers that record panel statuses and step frames with
// the game clock stopped.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/ListenerOwner.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"
#include "ui/PanelTrace.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UIShellLayout.h"

class UIShellTestScene : public WorldTest {
 protected:
  UIShellTestScene() : data_(ScopedFolderOverride::Folder::Data, dataDir_.path()) {
    world->system<engine::Input>().state().SetScreenSize(1280, 720);
    shell = UIShellLayout::Build(*world);
    PanelTrace::listeners().Subscribe(&scope_, "test", [this](const std::string& panel, UIAnimStatus status) {
      trace.push_back(panel + ":" + engine::EnumToString(status));
    });
  }

  // A panel with a coloured image under the manager's canvas, hidden until shown.
  UIAnimation& MakePanel(const char* name, UIAnimation::NavigationType navigation,
                         engine::GameObject* parent = nullptr) {
    engine::GameObject& go = Make(name, parent ? parent : &shell.manager->gameObject());
    go.AddComponent<engine::Image>();
    engine::RectTransform::Of(go).SetSizeDelta({400.f, 300.f});
    UIAnimation& anim = go.AddComponent<UIAnimation>();
    anim.navigation = navigation;
    return anim;
  }

  void PausedFrames(int n) {
    world->time().SetTimeScale(0.f);
    Frames(n);
  }
  // Frames until the condition holds (at most `limit`); the number of frames it took.
  template <class Pred>
  int FramesUntil(Pred pred, int limit = 600) {
    int n = 0;
    while (!pred() && n < limit) Frames(1), ++n;
    return n;
  }

  UIShell shell;
  std::vector<std::string> trace;  // "panel:status" as the panel trace heard them

 private:
  TempDir dataDir_{"crewfall-ui-data"};
  ScopedFolderOverride data_;
  engine::ListenerScope scope_;
};
