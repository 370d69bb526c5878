/*
 * Generates the vertices and triangles of the built-in shapes. Each shape function fills a local
 * Builder and ends with Finish, which hands the collected arrays to a new Mesh. Round sides are
 * given as a profile that Revolve sweeps around y; flat ends come from Cap and flat faces from
 * Quad. All triangles pass through Tri, which settles the winding from the vertex normals, so
 * shape code may list corners in either direction but has to supply correct normals.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// One point of a profile curve in the (radius, height) half plane, revolved around y; (nr, ny) is its normal there.
struct ProfilePoint {
  float r, y, nr, ny;
  float v;  // texture coordinate along the profile
};

class Builder {
 public:
  std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    // The normal must not be zero: normalising it would give NaN and leave Tri nothing to judge
    // the winding by.
    vertices_.push_back({p, glm::normalize(n), uv});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }
  // Adds the triangle wound counter-clockwise around the vertices' mean normal; degenerate ones are dropped.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    glm::vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    // The cross product is twice the triangle's area long, so this drops areas below 5e-8. It
    // removes the collapsed half of each quad at a sphere's pole or a cone's tip, where a whole
    // row of vertices shares practically one point.
    if (glm::dot(n, n) < 1e-14f) return;
    glm::vec3 mean = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // Swapping two corners reverses the winding. Plane relies on it: its first three corners give
    // a cross product along -y, against their up normal.
    if (glm::dot(n, mean) < 0.f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Lays down one row of vertices per profile point and joins neighbouring rows with quads. A row
  // has segments + 1 columns: the last repeats the first position with u = 1 instead of 0, so the
  // texture does not run backwards across the seam.
  void Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile)
      for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        float a = u * glm::two_pi<float>();
        float c = std::cos(a), sn = std::sin(a);
        Add({p.r * sn, p.y, p.r * c}, {p.nr * sn, p.ny, p.nr * c}, {u, p.v});
      }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
      for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // With 20 segments the stride is 21, so i = 1 and s = 2 give a, b, c, d = 23, 24, 45, 44,
        // each counted from base.
        std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
        Quad(a, b, c, d);
      }
  }
  // A flat disc at height y facing up (+1) or down (-1).
  void Cap(float radius, float y, float facing, int segments) {
    // The cap gets its own rim vertices even where a side wall ends at the same place, because a
    // shared vertex holds only one normal and the sharp edge would be shaded as if rounded.
    std::uint32_t centre = Add({0.f, y, 0.f}, {0.f, facing, 0.f}, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
      float x = std::sin(a), z = std::cos(a);
      Add({radius * x, y, radius * z}, {0.f, facing, 0.f}, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int s = 0; s < segments; ++s)
      Tri(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
  }
  std::shared_ptr<const Mesh> Finish(std::string name) {
    // Moves the arrays out, so this has to be the builder's last call.
    return std::make_shared<const Mesh>(std::move(name), std::move(vertices_), std::move(indices_));
  }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Half circle from the bottom pole to the top pole of a sphere of radius r centred at height `centre`, limited to
// the latitudes [fromLat, toLat] (radians, -pi/2 = bottom pole).
void Arc(std::vector<ProfilePoint>& out, float r, float centre, float fromLat, float toLat, int steps, float v0,
         float v1) {
  for (int i = 0; i <= steps; ++i) {
    // Needs steps of at least 1, or this divides by zero. Both end latitudes are included, giving
    // steps + 1 points.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float lat = fromLat + (toLat - fromLat) * t;
    float c = std::cos(lat), s = std::sin(lat);
    out.push_back({r * c, centre + r * s, c, s, v0 + (v1 - v0) * t});
  }
}

}  // namespace

std::shared_ptr<const Mesh> MeshFactory::Build(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Capsule:
      return Capsule();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Cone:
      return Cone();
    case PrimitiveMesh::Plane:
      return Plane();
    case PrimitiveMesh::Quad:
      return Quad();
    case PrimitiveMesh::Disc:
      return Disc();
  }
  return Box();
}

std::shared_ptr<const Mesh> MeshFactory::Box() {
  Builder b;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face.
    glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // This product is zero if u is parallel to n, hence the x axis for the top and bottom faces.
    // For n = (1, 0, 0), u is +y and w is +z.
    glm::vec3 w = glm::cross(n, u);
    glm::vec3 c = n * 0.5f;
    std::uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
    std::uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
    std::uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
    std::uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
  }
  return b.Finish("Box");
}

std::shared_ptr<const Mesh> MeshFactory::Sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  // With a single ring both rows would lie on the poles and Tri would drop every triangle.
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  Arc(profile, 0.5f, 0.f, -glm::half_pi<float>(), glm::half_pi<float>(), rings, 0.f, 1.f);
  Builder b;
  b.Revolve(profile, segments);
  return b.Finish("Sphere");
}

std::shared_ptr<const Mesh> MeshFactory::Capsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  std::vector<ProfilePoint> profile;
  Arc(profile, 0.5f, -0.5f, -glm::half_pi<float>(), 0.f, capRings, 0.f, 0.25f);
  // The two arcs meet the wall at heights -0.5 and 0.5, so the quads Revolve puts between their
  // neighbouring rows form the straight middle, with v running from 0.25 to 0.75.
  Arc(profile, 0.5f, 0.5f, 0.f, glm::half_pi<float>(), capRings, 0.75f, 1.f);
  Builder b;
  b.Revolve(profile, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<const Mesh> MeshFactory::Cylinder(int segments) {
  segments = std::max(segments, 3);
  Builder b;
  b.Revolve({{0.5f, -1.f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 1.f, 0.f, 1.f}}, segments);
  b.Cap(0.5f, 1.f, 1.f, segments);
  b.Cap(0.5f, -1.f, -1.f, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<const Mesh> MeshFactory::Cone(int segments) {
  segments = std::max(segments, 3);
  // Side normal leans up by the slope: radius 0.5 over height 1.
  glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));
  Builder b;
  b.Revolve({{0.5f, -0.5f, n.x, n.y, 0.f}, {0.f, 0.5f, n.x, n.y, 1.f}}, segments);
  b.Cap(0.5f, -0.5f, -1.f, segments);
  return b.Finish("Cone");
}

std::shared_ptr<const Mesh> MeshFactory::Plane() {
  Builder b;
  glm::vec3 up(0, 1, 0);
  // The language leaves the order of these Add calls open, so vertex numbers may vary, but each
  // index still lands in its own corner's place and the surface is the same.
  b.Quad(b.Add({-0.5f, 0, -0.5f}, up, {0, 0}), b.Add({0.5f, 0, -0.5f}, up, {1, 0}), b.Add({0.5f, 0, 0.5f}, up, {1, 1}),
         b.Add({-0.5f, 0, 0.5f}, up, {0, 1}));
  return b.Finish("Plane");
}

std::shared_ptr<const Mesh> MeshFactory::Quad() {
  Builder b;
  glm::vec3 back(0, 0, -1);
  b.Quad(b.Add({-0.5f, -0.5f, 0}, back, {0, 0}), b.Add({0.5f, -0.5f, 0}, back, {1, 0}),
         b.Add({0.5f, 0.5f, 0}, back, {1, 1}), b.Add({-0.5f, 0.5f, 0}, back, {0, 1}));
  return b.Finish("Quad");
}

std::shared_ptr<const Mesh> MeshFactory::Disc(int segments) {
  Builder b;
  b.Cap(0.5f, 0.f, 1.f, std::max(segments, 3));
  return b.Finish("Disc");
}

}  // namespace engine
