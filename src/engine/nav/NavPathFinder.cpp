#include "engine/nav/NavPathFinder.h"

#include <algorithm>
#include <functional>

#include "engine/nav/NavGeom.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

using namespace navgeom;

namespace {
constexpr double kPathEps = 1e-9;
// A search on a stage mesh expands a few hundred nodes; this only guards against a malformed mesh.
constexpr size_t kMaxNodes = 1u << 20;

bool OnSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 ab = b - a;
  const double t = Dot(p - a, ab);
  return t >= -kPathEps && t <= Dot(ab, ab) + kPathEps;
}

// Where the line through `root` and `through` crosses the segment a-b (a and b on opposite sides of it).
glm::dvec2 CrossLine(glm::dvec2 root, glm::dvec2 through, glm::dvec2 a, glm::dvec2 b) {
  const double oa = Orient(root, through, a), ob = Orient(root, through, b);
  const double t = oa / (oa - ob);
  return a + (b - a) * std::clamp(t, 0.0, 1.0);
}
}  // namespace

bool NavPathFinder::FindPath(const NavMeshData& mesh, glm::dvec2 start, int startPoly, glm::dvec2 goal, int goalPoly,
                             std::vector<glm::dvec2>& corners) {
  corners.clear();
  expanded_ = 0;
  if (startPoly < 0 || goalPoly < 0 || startPoly >= mesh.polyCount() || goalPoly >= mesh.polyCount()) return false;
  if (mesh.poly(startPoly).component != mesh.poly(goalPoly).component) return false;
  if (startPoly == goalPoly) {
    corners = {start, goal};
    return true;
  }
  mesh_ = &mesh;
  goal_ = goal;
  goalPoly_ = goalPoly;
  nodes_.clear();
  open_.clear();
  if (rootG_.size() < static_cast<size_t>(mesh.vertexCount())) {
    rootG_.resize(static_cast<size_t>(mesh.vertexCount()));
    rootStamp_.resize(static_cast<size_t>(mesh.vertexCount()), 0);
  }
  if (++stamp_ == 0) {
    std::fill(rootStamp_.begin(), rootStamp_.end(), 0);
    stamp_ = 1;
  }

  // From the start every edge of its polygon is in full view.
  const NavMeshData::Poly& first = mesh.poly(startPoly);
  for (int i = 0; i < first.edgeCount; ++i) {
    const int e = first.firstEdge + i;
    if (mesh.edgeNeighbour(e) < 0) continue;
    const int a = mesh.edgeVertex(e), b = mesh.edgeEnd(e);
    AddSuccessor(-1, -1, start, 0.0, mesh.edgeTwin(e), mesh.vertex(a), a, mesh.vertex(b), b);
  }

  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), std::greater<>());
    const int index = open_.back().second;
    open_.pop_back();
    const Node& n = nodes_[static_cast<size_t>(index)];
    if (n.poly < 0) {
      corners.push_back(goal_);
      if (n.hasVia) corners.push_back(n.via);
      for (int at = n.parent; at >= 0; at = nodes_[static_cast<size_t>(at)].parent) {
        const glm::dvec2 p = nodes_[static_cast<size_t>(at)].root;
        if (Distance(p, corners.back()) > kPathEps) corners.push_back(p);
      }
      if (Distance(start, corners.back()) > kPathEps) corners.push_back(start);
      std::reverse(corners.begin(), corners.end());
      return true;
    }
    if (n.rootVert >= 0 && n.g > rootG_[static_cast<size_t>(n.rootVert)] + kPathEps)
      continue;  // a better way was found
    ++expanded_;
    Expand(index);
    if (nodes_.size() > kMaxNodes) break;
  }
  return false;
}

void NavPathFinder::Push(const Node& node) {
  nodes_.push_back(node);
  open_.emplace_back(node.f, static_cast<int>(nodes_.size()) - 1);
  std::push_heap(open_.begin(), open_.end(), std::greater<>());
}

void NavPathFinder::AddGoal(int from, double g, glm::dvec2 root, bool hasVia, glm::dvec2 via) {
  Node n{};
  n.parent = from;
  n.rootVert = -1;
  n.root = root;
  n.poly = -1;
  n.edge = -1;
  n.hasVia = hasVia;
  n.via = via;
  n.g = n.f = g;
  Push(n);
}

bool NavPathFinder::Improves(int vertex, double g) {
  const size_t i = static_cast<size_t>(vertex);
  if (rootStamp_[i] == stamp_ && g > rootG_[i] + kPathEps) return false;
  if (rootStamp_[i] != stamp_ || g < rootG_[i]) rootG_[i] = g;
  rootStamp_[i] = stamp_;
  return true;
}

void NavPathFinder::AddSuccessor(int parent, int rootVert, glm::dvec2 root, double g, int edge, glm::dvec2 right,
                                 int rightVert, glm::dvec2 left, int leftVert) {
  if (Distance(left, right) <= kPathEps) return;
  if (Side(right, left, root) == 0 && !OnSegment(root, right, left)) {
    // Seen edge-on from a root further along the same line: the only way in runs along that line (a wall) to the
    // nearer end of the interval and bends there, so that end becomes the root, when it is a corner.
    const bool rightNearer = Distance(root, right) < Distance(root, left);
    const int v = rightNearer ? rightVert : leftVert;
    if (v < 0 || !mesh_->isCorner(v)) return;
    const glm::dvec2 corner = rightNearer ? right : left;
    const double g2 = g + Distance(root, corner);
    if (!Improves(v, g2)) return;
    Node record{};  // holds the old root as the new root's predecessor; never expanded
    record.parent = parent;
    record.rootVert = rootVert;
    record.root = root;
    record.poly = -2;
    record.g = record.f = g;
    nodes_.push_back(record);
    parent = static_cast<int>(nodes_.size()) - 1;
    rootVert = v;
    root = corner;
    g = g2;
  }
  const int poly = mesh_->edgePoly(edge);
  if (poly != goalPoly_ && mesh_->poly(poly).degree <= 1) return;  // a dead end: its only way out is back
  Node n{};
  n.parent = parent;
  n.rootVert = rootVert;
  n.root = root;
  n.left = left;
  n.right = right;
  n.leftVert = leftVert;
  n.rightVert = rightVert;
  n.edge = edge;
  n.poly = poly;
  n.hasVia = false;
  n.g = g;
  n.f = g + Heuristic(root, left, right);
  Push(n);
}

double NavPathFinder::Heuristic(glm::dvec2 root, glm::dvec2 left, glm::dvec2 right) const {
  // Lower bound through the interval: mirror the goal to the far side when it is on the root's side.
  glm::dvec2 g = goal_;
  if (Orient(left, right, g) < 0.0) {
    const glm::dvec2 d = (right - left) / Length(right - left);
    const glm::dvec2 foot = left + d * Dot(g - left, d);
    g = foot * 2.0 - g;
  }
  if (Side(left, right, root) == 0) return Distance(root, g);
  const double sr = Orient(root, right, g), sl = Orient(root, left, g);
  if (sr >= 0.0 && sl <= 0.0) return Distance(root, g);
  if (sr < 0.0) return Distance(root, right) + Distance(right, g);
  return Distance(root, left) + Distance(left, g);
}

void NavPathFinder::Expand(int index) {
  const Node n = nodes_[static_cast<size_t>(index)];  // copied: successors may grow nodes_
  const NavMeshData& m = *mesh_;
  const NavMeshData::Poly& poly = m.poly(n.poly);
  // The polygon's other vertices, from the entry edge's right end round to its left end: c[0] = right end, c[last] =
  // left end; chain edge j runs c[j] -> c[j + 1] (counter-clockwise, so from the root's right to its left).
  const int count = poly.edgeCount;
  const int k = n.edge - poly.firstEdge;
  const int last = count - 1;
  glm::dvec2 c[64];
  int vid[64], edgeOf[64];
  if (count > 64) return;  // never produced by the builder
  for (int j = 0, local = k + 1; j < count; ++j, ++local) {
    if (local == count) local = 0;
    const int e = poly.firstEdge + local;
    edgeOf[j] = e;
    vid[j] = m.edgeVertex(e);
    c[j] = m.vertex(vid[j]);
  }
  const glm::dvec2 root = n.root;

  const bool allVisible = Side(c[last], c[0], root) >= 0;  // the root lies on the entry edge
  if (n.poly == goalPoly_) {
    if (allVisible) {
      AddGoal(index, n.g + Distance(root, goal_), root, false, {});
      return;
    }
    const int sr = Side(root, n.right, goal_), sl = Side(root, n.left, goal_);
    if (sr >= 0 && sl <= 0)
      AddGoal(index, n.g + Distance(root, goal_), root, false, {});
    else if (sr < 0)
      AddGoal(index, n.g + Distance(root, n.right) + Distance(n.right, goal_), root, true, n.right);
    else
      AddGoal(index, n.g + Distance(root, n.left) + Distance(n.left, goal_), root, true, n.left);
    return;
  }

  if (allVisible) {
    for (int j = 0; j < last; ++j) {
      const int e = edgeOf[j];
      if (m.edgeNeighbour(e) < 0) continue;
      AddSuccessor(n.parent, n.rootVert, root, n.g, m.edgeTwin(e), c[j], vid[j], c[j + 1], vid[j + 1]);
    }
    return;
  }

  // Where the rays from the root through the interval's ends leave the polygon.
  int iR = -1, jL = -1;
  for (int j = 0; j < last; ++j)
    if (Side(root, n.right, c[j + 1]) > 0) {
      iR = j;
      break;
    }
  for (int j = last; j >= 1; --j)
    if (Side(root, n.left, c[j - 1]) < 0) {
      jL = j - 1;
      break;
    }
  if (iR < 0 || jL < 0) return;
  glm::dvec2 pR = c[iR], pL = c[jL + 1];
  int pRVert = vid[iR], pLVert = vid[jL + 1];
  if (Side(root, n.right, c[iR]) < 0) {
    pR = CrossLine(root, n.right, c[iR], c[iR + 1]);
    pRVert = -1;
  }
  if (Side(root, n.left, c[jL + 1]) > 0) {
    pL = CrossLine(root, n.left, c[jL], c[jL + 1]);
    pLVert = -1;
  }

  // In view from the same root.
  for (int j = iR; j <= jL; ++j) {
    const int e = edgeOf[j];
    if (m.edgeNeighbour(e) < 0) continue;
    AddSuccessor(n.parent, n.rootVert, root, n.g, m.edgeTwin(e), j == iR ? pR : c[j], j == iR ? pRVert : vid[j],
                 j == jL ? pL : c[j + 1], j == jL ? pLVert : vid[j + 1]);
  }

  // Edges lying along a boundary ray are only grazed; what is beyond them is reached by running along the ray to a
  // corner on it (AddSuccessor moves the root there).
  for (int j = 0; j < iR; ++j)
    if (m.edgeNeighbour(edgeOf[j]) >= 0 && Side(root, n.right, c[j]) == 0 && Side(root, n.right, c[j + 1]) == 0)
      AddSuccessor(n.parent, n.rootVert, root, n.g, m.edgeTwin(edgeOf[j]), c[j], vid[j], c[j + 1], vid[j + 1]);
  for (int j = jL + 1; j < last; ++j)
    if (m.edgeNeighbour(edgeOf[j]) >= 0 && Side(root, n.left, c[j]) == 0 && Side(root, n.left, c[j + 1]) == 0)
      AddSuccessor(n.parent, n.rootVert, root, n.g, m.edgeTwin(edgeOf[j]), c[j], vid[j], c[j + 1], vid[j + 1]);

  // Out of view: reached by bending round a wall corner at an end of the interval.
  if (n.rightVert >= 0 && n.rightVert == vid[0] && m.isCorner(vid[0])) {
    const double g = n.g + Distance(root, c[0]);
    if (Improves(vid[0], g))
      for (int j = 0; j <= iR; ++j) {
        const int e = edgeOf[j];
        if (m.edgeNeighbour(e) < 0) continue;
        AddSuccessor(index, vid[0], c[0], g, m.edgeTwin(e), c[j], vid[j], j == iR ? pR : c[j + 1],
                     j == iR ? pRVert : vid[j + 1]);
      }
  }
  if (n.leftVert >= 0 && n.leftVert == vid[last] && m.isCorner(vid[last])) {
    const double g = n.g + Distance(root, c[last]);
    if (Improves(vid[last], g))
      for (int j = jL; j < last; ++j) {
        const int e = edgeOf[j];
        if (m.edgeNeighbour(e) < 0) continue;
        AddSuccessor(index, vid[last], c[last], g, m.edgeTwin(e), j == jL ? pL : c[j], j == jL ? pLVert : vid[j],
                     c[j + 1], vid[j + 1]);
      }
  }
}

}  // namespace engine
