/*
 * Keeps a copy of the latest submitted frame and flattens its camera passes into one list of named
 * draws. The queries read only these copies, so they describe the last Submit until the next one
 * replaces it.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include "engine/scene/GameObject.h"

namespace engine {

void HeadlessRenderBackend::Submit(const DrawList& frame) {
  ++frames_;
  last_ = frame;
  draws_.clear();
  auto record = [&](std::uint32_t index, int camera, bool transparent) {
    const MeshDraw& d = frame.meshes[index];
    RecordedDraw r;
    // Names are copied now, while the pointers are still valid.
    r.object = d.object ? d.object->name() : std::string();
    r.mesh = d.mesh ? d.mesh->name() : std::string();
    r.color = d.color;
    // The fourth column of the model matrix is its translation.
    r.position = glm::vec3(d.model[3]);
    r.camera = camera;
    r.transparent = transparent;
    draws_.push_back(std::move(r));
  };
  for (size_t c = 0; c < frame.cameras.size(); ++c) {
    for (std::uint32_t i : frame.cameras[c].opaque) record(i, static_cast<int>(c), false);
    for (std::uint32_t i : frame.cameras[c].transparent) record(i, static_cast<int>(c), true);
  }
  // Pointers into the scene are only good during the hand-over.
  for (MeshDraw& d : last_.meshes) {
    d.object = nullptr;
    d.mesh = nullptr;
  }
  for (CameraPass& p : last_.cameras) p.camera = nullptr;
}

std::vector<std::string> HeadlessRenderBackend::texts() const {
  std::vector<std::string> out;
  for (const TextRecord& t : last_.texts) out.push_back(t.text);
  return out;
}

// A mesh seen by two cameras counts twice, as each pass records its own draw.
int HeadlessRenderBackend::CountDraws(std::string_view objectName) const {
  int n = 0;
  for (const RecordedDraw& d : draws_)
    if (d.object == objectName) ++n;
  return n;
}

}  // namespace engine
