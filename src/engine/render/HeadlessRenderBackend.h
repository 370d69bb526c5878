#pragma once
// The backend of runs without a window: draws nothing and records what each frame asked for, so tests can check
// what would be on screen (which objects, colours, texts) without a graphics device. Installed by default.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  struct RecordedDraw {
    std::string object;  // the scene object's name
    std::string mesh;
    glm::vec4 color{1.f};
    glm::vec3 position{0.f};  // world position of the mesh's origin
    int camera = 0;           // index of the camera pass
    bool transparent = false;
  };

  std::string_view name() const override { return "headless"; }
  void Submit(const DrawList& frame) override;
  bool drawsPixels() const override { return false; }
  std::shared_ptr<Texture> CaptureFrame() override { return nullptr; }

  int framesSubmitted() const { return frames_; }
  // The last frame as submitted, with its mesh, object and camera pointers cleared (they go stale); see draws().
  const DrawList& lastFrame() const { return last_; }
  // Mesh draws of the last frame, camera by camera, in drawing order.
  const std::vector<RecordedDraw>& draws() const { return draws_; }
  // Texts of the last frame in submission order (as given, tags included).
  std::vector<std::string> texts() const;
  int CountDraws(std::string_view objectName) const;

 private:
  DrawList last_;
  std::vector<RecordedDraw> draws_;
  int frames_ = 0;
};

}  // namespace engine
