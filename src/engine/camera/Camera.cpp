/*
 * Finds the cameras of the current world and gathers what a camera's view depends on into a
 * CameraProjection. The pose comes from the transform, the lens from the fields and the screen
 * size from the world's Input. Each projection() call reads them afresh, so a result held across a
 * move or resize goes stale.
 */
#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace engine {

void Camera::DescribeFields(FieldList<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("orthographic", &Camera::orthographic)
      .Add("orthographicSize", &Camera::orthographicSize)
      .Add("depth", &Camera::depth)
      .Add("backgroundColor", &Camera::backgroundColor)
      .AddEnum("clearFlags", &Camera::clearFlags,
               {{"SolidColor", CameraClearFlags::SolidColor},
                {"DepthOnly", CameraClearFlags::DepthOnly},
                {"Nothing", CameraClearFlags::Nothing}});
}

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  // Searches the world's cameras on each call; the first match wins when several carry the tag.
  for (Camera* c : w->FindComponents<Camera>())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::CurrentOrNull();
  if (!w) return {};
  std::vector<Camera*> cams = w->FindComponents<Camera>();
  // The sort has to be stable: cameras of equal depth keep the order in which FindComponents gave
  // them.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

int Camera::pixelWidth() const { return world().system<Input>().state().screenWidth(); }
int Camera::pixelHeight() const { return world().system<Input>().state().screenHeight(); }

float Camera::aspect() const {
  // An override of zero or less is ignored, and the screen's shape is used.
  if (aspectOverride_ && *aspectOverride_ > 0.f) return *aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraProjection Camera::projection() const {
  CameraProjection p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.fieldOfView = fieldOfView;
  p.nearClipPlane = nearClipPlane;
  p.farClipPlane = farClipPlane;
  p.orthographic = orthographic;
  p.orthographicSize = orthographicSize;
  // An overridden aspect changes the lens but not pixelSize, which stays the real screen's.
  p.aspect = aspect();
  p.pixelSize = {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
  return p;
}

}  // namespace engine
