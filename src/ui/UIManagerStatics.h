#pragma once
// What UIManager keeps for the whole run of one world (the registry, screen shape, screenshot, share address); a
// fresh world starts with the defaults. Only UIManager's files use it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/UIManager.h"

struct UIManagerStatics {
  engine::Handle<UIManager> instance;
  engine::Handle<UIAnimation> curScreen;
  engine::Handle<UIAnimation> curPopup;
  std::vector<engine::Handle<UIAnimation>> listScreen;
  std::vector<engine::Handle<UIAnimation>> listPopup;
  glm::vec2 startAnchoredPosition2D{0.f};
  ListenerList<> onSizeChanged;
  ListenerList<UIManager::Orientation> onOrientationChanged;
  bool firstPass = true;
  std::optional<UIScreenRect> uiScreenRect;
  float screenRatio = 1.78f;
  UIManager::Orientation currentOrientation = UIManager::Orientation::Unknown;
  bool autorotateToLandscape = false;
  std::shared_ptr<engine::Texture> screenshotTexture;
  std::string shareUrl;

  static UIManagerStatics& Get();
};
