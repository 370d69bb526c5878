/*
 * Gathers what each camera sees into a draw list, adds the 2D canvas's work and submits it to the
 * active backend. BeforeDraw collects the scene and Draw submits it, collecting first if
 * BeforeDraw did not run. Meshes and shadow blobs are stored once per frame and shared by the
 * camera passes through indices. Screenshot requests wait in a queue of callbacks that Draw
 * empties after submitting.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The six planes (inside: dot(n, p) + d >= 0) of a clip matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm matrices are indexed column first, so each row is gathered across the columns. A point is
  // inside when -w <= x <= w in clip space, and likewise for y and z, which gives row 3 plus or
  // minus each other row. The planes are not normalised, as only the sign of the result is used.
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  return {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

bool Intersects(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
  if (b.empty) return false;
  for (const glm::vec4& p : planes) {
    // Tests the box corner farthest along the plane's normal: if even that is outside, the whole
    // box is. For plane (1, 0, 0, 1) and x from -3 to -2, the corner gives -2 + 1 = -1, so the box
    // is culled. A box near a frustum corner may pass while being outside.
    glm::vec3 farthest(p.x > 0.f ? b.max.x : b.min.x, p.y > 0.f ? b.max.y : b.min.y, p.z > 0.f ? b.max.z : b.min.z);
    if (p.x * farthest.x + p.y * farthest.y + p.z * farthest.z + p.w < 0.f) return false;
  }
  return true;
}

}  // namespace

RenderSystem::RenderSystem(World& world) : System(world), headless_(std::make_shared<HeadlessRenderBackend>()) {
  // Assigned here rather than in the initialiser list, because backend_ is declared before
  // headless_ and would be initialised first.
  backend_ = headless_;
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() { return World::Current().system<RenderSystem>(); }

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::shared_ptr<RenderBackend>(headless_);
}

HeadlessRenderBackend* RenderSystem::headless() { return backend_ == headless_ ? headless_.get() : nullptr; }

void RenderSystem::Register(MeshRenderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) renderers_.push_back(&renderer);
}

// CollectScene dereferences these raw pointers, so a renderer must be removed before it is
// destroyed.
void RenderSystem::Unregister(MeshRenderer& renderer) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &renderer), renderers_.end());
}

void RenderSystem::SaveScreenshot(std::string path, std::function<void(bool)> onDone) {
  captures_.push_back([path = std::move(path), onDone = std::move(onDone)](std::shared_ptr<Texture> picture) {
    bool ok = false;
    if (!picture) {
      Log::Info("[Screenshot] no picture to write to " + path + " (nothing is drawn without a window)");
    } else {
      std::string error;
      ok = picture->SavePng(path, &error);
      if (!ok) Log::Error("[Screenshot] " + error);
    }
    if (onDone) onDone(ok);
  });
}

void RenderSystem::CaptureScreenshot(std::function<void(std::shared_ptr<Texture>)> onDone) {
  captures_.push_back(std::move(onDone));
}

void RenderSystem::BeginFrame() { canvas_.BeginFrame(); }

void RenderSystem::BeforeDraw() {
  CollectScene();
  collected_ = true;
}

void RenderSystem::CollectScene() {
  frame_.Clear();
  const InputState& input = world().system<Input>().state();
  frame_.frame = world().time().frameCount();
  frame_.screenSize = {input.screenWidth(), input.screenHeight()};
  frame_.lighting = lighting_;
  frame_.lightOff = lightOff_;

  std::vector<Camera*> cameras = world().FindComponents<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  struct Item {
    MeshRenderer* renderer;
    Bounds bounds;
    glm::mat4 model;
    std::uint32_t layerBit;
    int drawIndex = -1;
    int blobIndex = -1;
  };
  std::vector<Item> items;
  items.reserve(renderers_.size());
  for (MeshRenderer* r : renderers_) {
    // Cleared for every registered renderer before the camera loop, so that one ends up seen if at
    // least one camera sees it.
    r->SetSeen(false);
    glm::mat4 model = r->drawMatrix();
    // A layer outside 0 to 31 gets no bit, so no camera mask matches it; this also avoids an
    // undefined shift. Layer 5 gives 32.
    int layer = r->gameObject().layer();
    items.push_back({r, r->resolvedMesh().bounds().Transformed(model), model,
                     layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u});
  }

  for (Camera* camera : cameras) {
    CameraProjection proj = camera->projection();
    CameraPass pass;
    pass.view = proj.worldToCameraMatrix();
    pass.projection = proj.projectionMatrix();
    pass.position = proj.position;
    pass.right = proj.rotation * glm::vec3(1.f, 0.f, 0.f);
    pass.up = proj.rotation * glm::vec3(0.f, 1.f, 0.f);
    pass.clear = camera->clearFlags;
    pass.clearColor = camera->backgroundColor;
    pass.cullingMask = camera->cullingMask;
    pass.camera = camera;
    const auto planes = FrustumPlanes(pass.projection * pass.view);
    std::vector<std::pair<float, std::uint32_t>> transparent;
    for (Item& item : items) {
      if (!(item.layerBit & camera->cullingMask) || !Intersects(planes, item.bounds)) continue;
      MeshRenderer& r = *item.renderer;
      r.SetSeen(true);
      if (item.drawIndex < 0) {
        item.drawIndex = static_cast<int>(frame_.meshes.size());
        frame_.meshes.push_back({&r.resolvedMesh(), item.model, r.color, r.unlit, &r.gameObject()});
      }
      auto index = static_cast<std::uint32_t>(item.drawIndex);
      if (r.color.w < 0.999f) {
        // Squared distance orders the same as distance and saves a root: distances 2 and 5 become
        // 4 and 25, and the larger is sorted first.
        glm::vec3 d = item.bounds.center() - pass.position;
        transparent.emplace_back(glm::dot(d, d), index);
      } else {
        pass.opaque.push_back(index);
      }
      if (r.castShadowBlob) {
        if (item.blobIndex < 0) {
          glm::vec3 size = item.bounds.size();
          // With no radius set, a box 1 wide and 0.5 deep gets 0.6 * 1 = 0.6.
          float radius = r.shadowBlobRadius > 0.f ? r.shadowBlobRadius : 0.6f * std::max(size.x, size.z);
          glm::vec3 c = item.bounds.center();
          c.y = r.transform().root().position().y;
          item.blobIndex = static_cast<int>(frame_.blobs.size());
          frame_.blobs.push_back({c, radius});
        }
        pass.blobs.push_back(static_cast<std::uint32_t>(item.blobIndex));
      }
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& t : transparent) pass.transparent.push_back(t.second);
    frame_.cameras.push_back(std::move(pass));
  }
}

void RenderSystem::Draw() {
  if (!collected_) CollectScene();
  collected_ = false;
  canvas_.TakeInto(frame_);
  if (backend_->drawsPixels()) canvas_.atlas().RasterizePending();
  backend_->Submit(frame_);
  FinishCaptures();
}

void RenderSystem::FinishCaptures() {
  if (captures_.empty()) return;
  std::vector<std::function<void(std::shared_ptr<Texture>)>> pending;
  // Swapped out first, so a callback may request another capture without changing the list being
  // walked; that request waits for the next Draw.
  pending.swap(captures_);
  std::shared_ptr<Texture> picture = backend_->CaptureFrame();
  for (auto& done : pending)
    if (done) done(picture);
}

}  // namespace engine
