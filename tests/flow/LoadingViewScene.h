#pragma once
// The interface shell with a loading view of every element and the state machine, for the loading view and the
// stage preparation behind it.
#include "core/GameStateManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadGameContent.h"
#include "flow/UILoadGame.h"
#include "ui/UIShellTestScene.h"

class LoadingViewScene : public UIShellTestScene {
 protected:
  LoadingViewScene() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::GameObject& go = Make("UILoadGame", &shell.manager->gameObject());
    go.SetActive(false);
    anim = &go.AddComponent<UIAnimation>();
    view = &go.AddComponent<UILoadGame>();
    view->anim = anim;
    view->percentLabel = &Make("percentLabel", &go).AddComponent<engine::Text>();
    view->statusLabel = &Make("statusLabel", &go).AddComponent<engine::Text>();
    view->imageTimer = &Make("imageTimer", &go).AddComponent<engine::Image>();
    view->processSlider = &Make("processSlider", &go).AddComponent<engine::Slider>();
    go.SetActive(true);
  }

  std::string Percent() const { return view->percentLabel->text; }
  std::string StatusText() const { return view->statusLabel->text; }

  UIAnimation* anim = nullptr;
  UILoadGame* view = nullptr;
};
