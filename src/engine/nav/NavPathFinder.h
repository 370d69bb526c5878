#pragma once
// Shortest paths over a NavMeshData. The search runs over intervals of polygon edges seen from a path corner (the
// last wall corner the path bends at), so its result is already pulled taut: straight lines between wall corners,
// the shortest path on the mesh rather than the best path through one chosen corridor. Owned by whoever plans
// (the crowd keeps one); holds only scratch memory between calls.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class NavMeshData;

class NavPathFinder {
 public:
  // Writes the path's corners, start first and goal last, into `corners`. Both points must lie in the polygons given.
  // False (and `corners` empty) when the goal cannot be reached from the start.
  bool FindPath(const NavMeshData& mesh, glm::dvec2 start, int startPoly, glm::dvec2 goal, int goalPoly,
                std::vector<glm::dvec2>& corners);
  // Nodes expanded by the last search (for tests and benchmarks).
  int lastExpanded() const { return expanded_; }

 private:
  struct Node {
    int parent;    // node holding the previous path corner, -1 for the start
    int rootVert;  // mesh vertex the path bends at, -1 for the start point
    glm::dvec2 root;
    glm::dvec2 left, right;   // the interval, as seen from the root looking into `poly`
    int leftVert, rightVert;  // mesh vertex at that end of the interval, or -1
    int edge;                 // half-edge of `poly` holding the interval
    int poly;                 // polygon to expand into; -1 marks a finished path to the goal, -2 a bare path corner
    glm::dvec2 via;           // for a finished path: the interval end it bends at before the goal
    bool hasVia;
    double g, f;
  };

  void Expand(int index);
  void Push(const Node& node);
  void AddSuccessor(int parent, int rootVert, glm::dvec2 root, double g, int edge, glm::dvec2 right, int rightVert,
                    glm::dvec2 left, int leftVert);
  bool Improves(int vertex, double g);  // root-level pruning: false when `vertex` was reached more cheaply
  void AddGoal(int from, double g, glm::dvec2 root, bool hasVia, glm::dvec2 via);
  double Heuristic(glm::dvec2 root, glm::dvec2 left, glm::dvec2 right) const;

  const NavMeshData* mesh_ = nullptr;
  glm::dvec2 goal_{0.0};
  int goalPoly_ = -1;
  std::vector<Node> nodes_;
  std::vector<std::pair<double, int>> open_;  // heap on (f, node index)
  std::vector<double> rootG_;
  std::vector<std::uint32_t> rootStamp_;
  std::uint32_t stamp_ = 0;
  int expanded_ = 0;
};

}  // namespace engine
