/*
 * Builds the workload's random layout from fixed seeds and compares it with a JSON file on
 * request. Generate draws the walls from one stream, the schedule points from a second, and each
 * agent's spawn and first target from that agent's own stream; points and spawns are tested
 * against the walls already placed. Since every draw advances its stream, the number and order of
 * draws are part of the result.
 */
#include "WorkloadMap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace workload {

// Zero is a fixed point of the xor-and-shift steps, so a zero seed would yield zeros for ever; a
// nonzero constant replaces it.
Stream::Stream(std::uint32_t seed) : x_(seed == 0 ? 0x6D2B79F5u : seed) {
  for (int i = 0; i < 8; ++i) Next();
}

std::uint32_t Stream::Next() {
  x_ ^= x_ << 13;
  x_ ^= x_ >> 17;
  x_ ^= x_ << 5;
  return x_;
}

// Halves round up, not away from zero: 0.125 gives 0.13 and -0.125 gives -0.12.
double Q(double x) { return std::floor(100.0 * x + 0.5) / 100.0; }

namespace {

// A point inside a footprint has both overhangs clamped to 0, so its distance is 0.
double DistanceToWalls(const std::vector<Wall>& walls, double x, double z) {
  double best = 1e30;
  for (const Wall& w : walls) {
    const double dx = std::max(std::abs(x - w.cx) - w.sx / 2, 0.0);
    const double dz = std::max(std::abs(z - w.cz) - w.sz / 2, 0.0);
    best = std::min(best, std::sqrt(dx * dx + dz * dz));
  }
  return best;
}

void FreePoint(Stream& s, const std::vector<Wall>& walls, double& x, double& z) {
  // A rejected pair still uses up two draws, so the spacing limit affects every later value of the
  // stream.
  do {
    x = Q(s.Range(-28, 28));
    z = Q(s.Range(-28, 28));
  } while (DistanceToWalls(walls, x, z) < 1.0);
}

}  // namespace

std::uint32_t AgentSeed(int i) {
  return kSeed ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(i + 1) * 0x9E3779B9u);
}

// Draws one of 23 values and shifts those at or above current up by one: with current 5, a draw of
// 4 stays 4 and a draw of 5 becomes 6.
int NextTarget(Stream& stream, int current) {
  int t = static_cast<int>(stream.Int(kPoints - 1));
  if (t >= current) ++t;
  return t;
}

Layout Generate() {
  Layout out;
  Stream walls(kSeed);
  for (int i = 0; i < kWalls; ++i) {
    const bool alongX = walls.Float() < 0.5;
    const double length = Q(walls.Range(3, 10));
    // Keeps the wall's ends within about 29 of the middle of the floor: a length of 10 leaves its
    // centre between -24 and 24.
    const double lim = 29 - length / 2;
    const double a = Q(walls.Range(-lim, lim));
    const double b = Q(walls.Range(-28, 28));
    out.walls.push_back(alongX ? Wall{a, b, length, 0.5} : Wall{b, a, 0.5, length});
  }
  Stream points(kSeed + 1);
  for (int i = 0; i < kPoints; ++i) {
    double x = 0, z = 0;
    FreePoint(points, out.walls, x, z);
    out.pointX.push_back(x);
    out.pointZ.push_back(z);
  }
  for (int i = 0; i < kMaxAgents; ++i) {
    Stream own(AgentSeed(i));
    AgentStart a;
    FreePoint(own, out.walls, a.x, a.z);
    a.firstTarget = static_cast<int>(own.Int(kPoints));
    out.agents.push_back(a);
  }
  return out;
}

std::string CompareWithFile(const Layout& layout, const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read " + path;
  nlohmann::json j;
  try {
    in >> j;
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
  auto differs = [](double a, double b) { return std::abs(a - b) > 1e-9; };
  const auto& walls = j.at("walls");
  if (walls.size() != layout.walls.size()) return "wall count differs";
  for (size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = layout.walls[i];
    if (differs(walls[i]["cx"], w.cx) || differs(walls[i]["cz"], w.cz) || differs(walls[i]["sx"], w.sx) ||
        differs(walls[i]["sz"], w.sz))
      return "wall " + std::to_string(i) + " differs";
  }
  const auto& points = j.at("points");
  for (size_t i = 0; i < points.size(); ++i)
    if (differs(points[i][0], layout.pointX[i]) || differs(points[i][1], layout.pointZ[i]))
      return "point " + std::to_string(i) + " differs";
  const auto& agents = j.at("agents");
  for (size_t i = 0; i < agents.size(); ++i) {
    const AgentStart& a = layout.agents[i];
    if (differs(agents[i]["spawn"][0], a.x) || differs(agents[i]["spawn"][1], a.z) ||
        agents[i]["first_target"].get<int>() != a.firstTarget)
      return "agent " + std::to_string(i) + " differs";
  }
  return "";
}

}  // namespace workload
