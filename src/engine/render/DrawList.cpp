/*
 * Empties the per-frame arrays; frame number, screen size and lighting keep their values.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  meshes.clear();
  blobs.clear();
  cameras.clear();
  billboards.clear();
  clips.clear();
  quads.clear();
  texts.clear();
}

}  // namespace engine
