#pragma once
// A built navigation mesh: flat convex polygons over the ground plane that share whole edges with their neighbours,
// each at its own floor height. Made once by NavMeshBuilder (or by hand in tests), then read-only; surfaces own it
// through a shared pointer and the navigation system reads it every frame.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A point on a mesh: ground position (x, world z) and the polygon holding it.
struct NavPoint {
  glm::dvec2 p{0.0};
  int poly = -1;
};

class NavMeshData {
 public:
  struct Poly {
    int firstEdge = 0;
    int edgeCount = 0;
    float y = 0.f;      // floor height
    int component = 0;  // polygons reachable from each other share a component
    int degree = 0;     // edges shared with a neighbour
    glm::dvec2 min{0.0}, max{0.0};
  };

  // Construction: add vertices, then polygons as counter-clockwise vertex lists, then Finish, which joins polygons that
  // share an edge (same two vertices, opposite directions) and prepares the look-up tables.
  int AddVertex(glm::dvec2 p);
  void AddPoly(const std::vector<int>& vertices, float y);
  void Finish();

  bool empty() const { return polys_.empty(); }
  int polyCount() const { return static_cast<int>(polys_.size()); }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  const Poly& poly(int i) const { return polys_[i]; }
  glm::dvec2 vertex(int v) const { return verts_[v]; }
  // Edge e of a polygon starts at edgeVertex(e) and ends where the polygon's next edge starts.
  int edgeVertex(int e) const { return edgeVert_[e]; }
  int edgeEnd(int e) const { return edgeVert_[edgeNext_[e]]; }
  int nextEdge(int e) const { return edgeNext_[e]; }
  int edgeNeighbour(int e) const { return edgeNbr_[e]; }  // polygon across the edge, -1 for a wall
  int edgeTwin(int e) const { return edgeTwin_[e]; }      // the same edge in the neighbour, -1 for a wall
  int edgePoly(int e) const { return edgePoly_[e]; }
  // A vertex on the wall where the walkable angle exceeds 180 degrees: the only places a shortest path bends.
  bool isCorner(int v) const { return corner_[v] != 0; }

  // The polygon containing p (its boundary included), -1 off the mesh.
  int Locate(glm::dvec2 p) const;
  // Nearest mesh point to a 3-D point within maxDistance (3-D distance, polygon heights included); `component` limits
  // the search to one connected part (-1: any). False when nothing is that close.
  bool Nearest(glm::vec3 p, float maxDistance, int component, NavPoint& out, float* distance = nullptr) const;
  // Moves from `from` towards `to` over the mesh, sliding along walls; returns where it ends up.
  NavPoint MoveAlongSurface(NavPoint from, glm::dvec2 to) const;
  // Closest point of polygon `poly` to p (p itself when inside).
  glm::dvec2 ClosestInPoly(int poly, glm::dvec2 p) const;
  bool Contains(int poly, glm::dvec2 p) const;
  float HeightOf(int poly) const { return polys_[poly].y; }

 private:
  void BuildBuckets();
  template <class Fn>
  void ForPolysNear(glm::dvec2 min, glm::dvec2 max, Fn&& fn) const;

  std::vector<glm::dvec2> verts_;
  std::vector<Poly> polys_;
  std::vector<int> edgeVert_, edgeNext_, edgeNbr_, edgeTwin_, edgePoly_;
  std::vector<std::uint8_t> corner_;

  // Uniform buckets over the mesh bounds, each listing the polygons whose bounds overlap it.
  glm::dvec2 bucketOrigin_{0.0};
  double bucketSize_ = 1.0;
  int bucketsX_ = 0, bucketsZ_ = 0;
  std::vector<int> bucketStart_, bucketPolys_;
};

}  // namespace engine
