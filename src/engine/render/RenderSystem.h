#pragma once
// The world's drawing service. Each frame, in BeforeDraw (after LateUpdate), it collects the active mesh renderers
// each camera sees (layer mask and view frustum), their shadow blobs, the scene light and the light-off effect; in
// Draw it adds the 2D canvas's work and hands the whole draw list to the active backend. Headless by default (a
// recording backend); the window installs its OpenGL renderer with SetBackend. Also answers MeshRenderer::isVisible
// and takes screenshot requests, which complete right after the frame is drawn (before end-of-frame sequences).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/System.h"

namespace engine {

class MeshRenderer;

class RenderSystem final : public System {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // The current world's render system (created when first asked for).
  static RenderSystem& Current();

  // nullptr puts the recording headless backend back.
  void SetBackend(std::shared_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // The headless backend while it is the active one, else nullptr.
  HeadlessRenderBackend* headless();

  Canvas2D& canvas() { return canvas_; }
  SceneLighting& lighting() { return lighting_; }
  LightOff& lightOff() { return lightOff_; }

  // Writes a PNG of the next frame drawn; onDone(true) once written, onDone(false) (with a log line) when the backend
  // has no picture (headless) or the file cannot be written.
  void SaveScreenshot(std::string path, std::function<void(bool)> onDone = {});
  // Hands the picture of the next frame drawn to `onDone` (nullptr headless).
  void CaptureScreenshot(std::function<void(std::shared_ptr<Texture>)> onDone);

  // The draw list of the last frame (mesh and object pointers are valid only until objects are destroyed).
  const DrawList& lastFrame() const { return frame_; }
  int registeredCount() const { return static_cast<int>(renderers_.size()); }

  void BeginFrame() override;
  void BeforeDraw() override;
  void Draw() override;

  // Used by MeshRenderer.
  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);

 private:
  void CollectScene();
  void FinishCaptures();

  std::shared_ptr<RenderBackend> backend_;
  std::shared_ptr<HeadlessRenderBackend> headless_;
  Canvas2D canvas_;
  SceneLighting lighting_;
  LightOff lightOff_;
  DrawList frame_;
  std::vector<MeshRenderer*> renderers_;  // in the order they were enabled
  std::vector<std::function<void(std::shared_ptr<Texture>)>> captures_;
  bool collected_ = false;
};

}  // namespace engine
