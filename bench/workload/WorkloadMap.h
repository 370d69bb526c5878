#pragma once
// The shared simulation workload's layout, generated exactly as its description prescribes: the portable xorshift32
// stream, the 40 walls, the 24 schedule points and the agents' spawns and first targets. Plain numbers, no scene
// objects, so a run can be checked against the published layout before anything is built.
#include <cstdint>
#include <string>
#include <vector>

namespace workload {

constexpr std::uint32_t kSeed = 424242;
constexpr int kWalls = 40;
constexpr int kPoints = 24;
constexpr int kMaxAgents = 300;

// xorshift32; the output is the new state. A fresh stream drops its first eight outputs.
class Stream {
 public:
  explicit Stream(std::uint32_t seed);
  std::uint32_t Next();
  double Float() { return Next() / 4294967296.0; }
  double Range(double a, double b) { return a + (b - a) * Float(); }
  std::uint32_t Int(std::uint32_t n) { return Next() % n; }

 private:
  std::uint32_t x_;
};

// Rounded to 0.01 the way the layout is.
double Q(double x);

struct Wall {
  double cx = 0, cz = 0, sx = 0, sz = 0;  // footprint centre and size on the floor; 2 units tall
};

struct AgentStart {
  double x = 0, z = 0;
  int firstTarget = 0;
};

struct Layout {
  std::vector<Wall> walls;
  std::vector<double> pointX, pointZ;
  std::vector<AgentStart> agents;  // all 300; a run of N uses the first N
};

Layout Generate();
// The seed of agent i's own stream (0-based).
std::uint32_t AgentSeed(int i);
// Next target after `current`: never the same point twice in a row.
int NextTarget(Stream& stream, int current);

// Compares with the published layout file; "" when every value matches, else the first difference.
std::string CompareWithFile(const Layout& layout, const std::string& path);

}  // namespace workload
