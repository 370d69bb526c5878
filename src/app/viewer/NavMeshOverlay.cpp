/*
 * Builds flat meshes that show a navigation mesh: filled polygons, the edges they share and the
 * outer border. Show makes all three from the same data and puts each on its own child renderer,
 * created on first use and reused afterwards. The lines are thin quads, not line primitives, so
 * fill and lines go through the same vertex and triangle helper.
 */
#include "app/viewer/NavMeshOverlay.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

struct MeshParts {
  std::vector<engine::MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // Every call adds a new vertex, so neighbouring polygons share none. The texture coordinates are
  // the ground position, x and z.
  std::uint32_t Add(glm::vec3 p) {
    engine::MeshVertex v;
    v.position = p;
    v.normal = {0.f, 1.f, 0.f};
    v.uv = {p.x, p.z};
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  // One triangle wound to face up (+y), whichever way its corners come.
  void TriangleUp(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    // Corners (0,0,0), (1,0,0), (0,0,1) give a cross product with y = -1, so the last two are
    // swapped.
    if (glm::cross(pb - pa, pc - pa).y < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
};

// The mesh's points are flat: their second coordinate becomes z, and the height comes from the
// caller.
glm::vec3 At(const engine::NavMeshData& mesh, int vertex, float y) {
  const glm::dvec2 p = mesh.vertex(vertex);
  return {static_cast<float>(p.x), y, static_cast<float>(p.y)};
}

}  // namespace

int NavMeshOverlay::TriangleCount(const engine::NavMeshData& mesh) {
  int count = 0;
  // A polygon of n edges makes n - 2 triangles, so a quad makes 2. Fewer than three edges count as
  // 0, matching what the fill mesh skips.
  for (int i = 0; i < mesh.polyCount(); ++i) count += std::max(0, mesh.poly(i).edgeCount - 2);
  return count;
}

std::shared_ptr<const engine::Mesh> NavMeshOverlay::BuildFillMesh(const engine::NavMeshData& mesh, float lift) {
  MeshParts parts;
  for (int i = 0; i < mesh.polyCount(); ++i) {
    const engine::NavMeshData::Poly& poly = mesh.poly(i);
    if (poly.edgeCount < 3) continue;
    const float y = poly.y + lift;
    std::vector<std::uint32_t> ring;
    int e = poly.firstEdge;
    for (int k = 0; k < poly.edgeCount; ++k, e = mesh.nextEdge(e))
      ring.push_back(parts.Add(At(mesh, mesh.edgeVertex(e), y)));
    // Convex, so a fan from the first corner covers it (collinear corners on split edges give slivers of no area).
    for (size_t k = 1; k + 1 < ring.size(); ++k) parts.TriangleUp(ring[0], ring[k], ring[k + 1]);
  }
  return std::make_shared<const engine::Mesh>("NavMeshOverlay.Fill", std::move(parts.vertices),
                                              std::move(parts.indices));
}

std::shared_ptr<const engine::Mesh> NavMeshOverlay::BuildEdgeMesh(const engine::NavMeshData& mesh, bool outline,
                                                                  float width, float lift) {
  MeshParts parts;
  const float half = width * 0.5f;
  for (int i = 0; i < mesh.polyCount(); ++i) {
    const engine::NavMeshData::Poly& poly = mesh.poly(i);
    int e = poly.firstEdge;
    for (int k = 0; k < poly.edgeCount; ++k, e = mesh.nextEdge(e)) {
      const int twin = mesh.edgeTwin(e);
      // An edge without a twin is on the border. The outline keeps only those, and the other mesh
      // keeps only shared edges.
      if (outline != (twin < 0)) continue;
      // If edges 4 and 9 are twins, only edge 4 is drawn, at the height of its own polygon.
      if (!outline && twin < e) continue;  // a shared edge once, from its lower-numbered side
      const glm::vec3 a = At(mesh, mesh.edgeVertex(e), poly.y + lift);
      const glm::vec3 b = At(mesh, mesh.edgeEnd(e), poly.y + lift);
      glm::vec3 along = b - a;
      const float length = glm::length(along);
      // Ends that coincide have no direction, and dividing by their length would give NaN.
      if (length <= 1e-6f) continue;
      along /= length;
      // The direction turned a quarter in the ground plane, half a width long: along +x with width
      // 0.1 it is (0, 0, 0.05).
      const glm::vec3 side(-along.z * half, 0.f, along.x * half);
      const glm::vec3 a0 = a - along * half, b0 = b + along * half;  // overlap at corners so lines join
      const std::uint32_t v0 = parts.Add(a0 - side), v1 = parts.Add(b0 - side), v2 = parts.Add(b0 + side),
                          v3 = parts.Add(a0 + side);
      parts.TriangleUp(v0, v1, v2);
      parts.TriangleUp(v0, v2, v3);
    }
  }
  return std::make_shared<const engine::Mesh>(outline ? "NavMeshOverlay.Outline" : "NavMeshOverlay.Edges",
                                              std::move(parts.vertices), std::move(parts.indices));
}

engine::MeshRenderer& NavMeshOverlay::Layer(engine::Handle<engine::MeshRenderer>& slot, const char* name,
                                            glm::vec4 color) {
  // The child is made once per slot, while the colour is set on every call, so a changed colour
  // shows at the next Show.
  if (!slot) {
    engine::GameObject& child = world().CreateGameObject(name, &gameObject());
    slot = child.AddComponent<engine::MeshRenderer>();
  }
  engine::MeshRenderer& r = *slot;
  r.color = color;
  r.unlit = true;
  return r;
}

void NavMeshOverlay::Show(std::shared_ptr<const engine::NavMeshData> mesh) {
  data_ = std::move(mesh);
  // A null mesh is replaced by a default-constructed one, so the layers are rebuilt by the same
  // path instead of keeping the previous mesh.
  static const engine::NavMeshData kEmpty;
  const engine::NavMeshData& m = data_ ? *data_ : kEmpty;
  fill_ = BuildFillMesh(m, lift);
  // Drawn in this order (same distance, so the blend keeps creation order): fill, then lines a hair above it.
  Layer(fillRenderer_, "NavFill", fillColor).mesh = fill_;
  // With a lift of 0.05, the edges lie 0.06 and the outline 0.07 above the polygon.
  Layer(edgeRenderer_, "NavEdges", edgeColor).mesh = BuildEdgeMesh(m, false, edgeWidth, lift + 0.01f);
  Layer(borderRenderer_, "NavOutline", borderColor).mesh = BuildEdgeMesh(m, true, borderWidth, lift + 0.02f);
}
