/*
 * Collects floor rectangles and obstacle boxes, dropping those without area when seen from above.
 * AddGrid sweeps a grid row by row, keeps a rectangle open while the same run of cells repeats,
 * and passes each finished one through the transform to AddFloor.
 */
#include "engine/nav/NavBuildInput.h"

#include <algorithm>
#include <glm/vec4.hpp>

namespace engine {

void NavBuildInput::AddFloor(float minX, float minZ, float maxX, float maxZ, float y) {
  if (maxX > minX && maxZ > minZ) floors.push_back({minX, minZ, maxX, maxZ, y});
}

void NavBuildInput::AddObstacle(glm::vec3 min, glm::vec3 max) {
  if (max.x > min.x && max.z > min.z && max.y >= min.y) obstacles.push_back({min, max});
}

void NavBuildInput::AddGrid(const NavGrid& grid, const glm::mat4& localToWorld) {
  if (grid.empty()) return;
  auto emit = [&](int i0, int k0, int i1, int k1) {
    const float x0 = grid.origin.x + static_cast<float>(i0) * grid.cellSize;
    const float x1 = grid.origin.x + static_cast<float>(i1) * grid.cellSize;
    const float z0 = grid.origin.z + static_cast<float>(k0) * grid.cellSize;
    const float z1 = grid.origin.z + static_cast<float>(k1) * grid.cellSize;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (float x : {x0, x1})
      for (float z : {z0, z1}) {
        const glm::vec3 w(localToWorld * glm::vec4(x, grid.origin.y, z, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    // The highest corner gives the height, so a tilted rectangle becomes a flat floor at its top.
    AddFloor(lo.x, lo.z, hi.x, hi.z, hi.y);
  };
  // Runs of walkable cells per row; a run repeated exactly in the next row grows the open rectangle instead.
  struct Open {
    int i0, i1, k0;
  };
  std::vector<Open> open, next;
  // The extra pass at `depth` finds no runs and so emits whatever is still open. In a 3 x 3 grid
  // with rows 0 and 1 fully walkable and row 2 only in cells 0 and 1, k = 2 emits (0, 0) to (3, 2)
  // and k = 3 emits (0, 2) to (2, 3).
  for (int k = 0; k <= grid.depth; ++k) {
    next.clear();
    int i = 0;
    while (k < grid.depth && i < grid.width) {
      if (!grid.IsWalkable(i, k)) {
        ++i;
        continue;
      }
      int end = i + 1;
      while (end < grid.width && grid.IsWalkable(end, k)) ++end;
      auto it = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.i0 == i && o.i1 == end; });
      if (it != open.end()) {
        next.push_back(*it);
        it->i1 = -1;  // taken over
      } else {
        next.push_back({i, end, k});
      }
      i = end;
    }
    for (const Open& o : open)
      if (o.i1 >= 0) emit(o.i0, o.k0, o.i1, k);
    open.swap(next);
  }
}

}  // namespace engine
