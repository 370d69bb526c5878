/*
 * Checks the geometry of the built-in meshes through properties that hold for any tessellation, so
 * the detail can change without new expected data. Closed solids are measured by signed volume,
 * bounds and triangle facing, while flat shapes, which enclose nothing, are checked by facing
 * alone. The remaining tests cover the sharing and naming of primitives and how Bounds behaves
 * under a transform.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Mesh;
using engine::PrimitiveMesh;

// Volume by the divergence theorem: positive only for a closed surface wound counter-clockwise around outward
// normals, and close to the shape's true volume when nothing is missing.
float SignedVolume(const Mesh& m) {
  // Each triple product is six times the signed volume of the tetrahedron between a triangle and
  // the origin, hence the division at the end. Summing in double keeps rounding small over many
  // triangles.
  double v = 0.0;
  const auto& vs = m.vertices();
  const auto& is = m.indices();
  for (size_t i = 0; i < is.size(); i += 3)
    v += glm::dot(vs[is[i]].position, glm::cross(vs[is[i + 1]].position, vs[is[i + 2]].position));
  return static_cast<float>(v / 6.0);
}

// The expected volume and bounding box size of one primitive, which must also be centred on the
// origin.
struct Solid {
  PrimitiveMesh kind;
  float volume;
  glm::vec3 size;
};

class ClosedPrimitive : public ::testing::TestWithParam<Solid> {};

TEST_P(ClosedPrimitive, IsClosedWoundOutwardAndOfTheDocumentedSize) {
  const Solid& s = GetParam();
  const Mesh& mesh = *Mesh::Primitive(s.kind);
  // Flat facets cut inside a curved surface, so a round mesh falls a little short of the exact
  // volume; 5 percent allows for that. A reversed winding makes the volume negative and fails
  // clearly.
  EXPECT_NEAR(SignedVolume(mesh), s.volume, s.volume * 0.05f) << mesh.name();
  EXPECT_NEAR(glm::length(mesh.bounds().size() - s.size), 0.f, 1e-4f) << mesh.name();
  EXPECT_NEAR(glm::length(mesh.bounds().center()), 0.f, 1e-4f) << mesh.name();
  for (const auto& v : mesh.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << mesh.name();
  // Every triangle faces the way its vertex normals say.
  const auto& vs = mesh.vertices();
  const auto& is = mesh.indices();
  for (size_t i = 0; i < is.size(); i += 3) {
    glm::vec3 n = glm::cross(vs[is[i + 1]].position - vs[is[i]].position, vs[is[i + 2]].position - vs[is[i]].position);
    // Only the sign matters, so n is not normalised. Summing the three normals gives an average
    // direction on smooth shapes, and a triangle without area yields 0 and fails too.
    ASSERT_GT(glm::dot(n, vs[is[i]].normal + vs[is[i + 1]].normal + vs[is[i + 2]].normal), 0.f)
        << mesh.name() << " tri " << i / 3;
  }
}

const float kPi = glm::pi<float>();
// The volumes follow from radius 0.5. The capsule is 2 tall, so its two caps form a sphere of pi /
// 6 and leave a cylinder of height 1, pi * 0.25. The cone is a third of a cylinder of height 1.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedPrimitive,
                         ::testing::Values(Solid{PrimitiveMesh::Box, 1.f, {1, 1, 1}},
                                           Solid{PrimitiveMesh::Sphere, kPi / 6.f, {1, 1, 1}},
                                           Solid{PrimitiveMesh::Capsule, kPi * 0.25f + kPi / 6.f, {1, 2, 1}},
                                           Solid{PrimitiveMesh::Cylinder, kPi * 0.5f, {1, 2, 1}},
                                           Solid{PrimitiveMesh::Cone, kPi * 0.25f / 3.f, {1, 1, 1}}));

TEST(MeshFactory, FlatShapesFaceTheDocumentedWay) {
  struct Flat {
    PrimitiveMesh kind;
    glm::vec3 facing;
  };
  for (Flat f : {Flat{PrimitiveMesh::Plane, {0, 1, 0}}, Flat{PrimitiveMesh::Disc, {0, 1, 0}},
                 Flat{PrimitiveMesh::Quad, {0, 0, -1}}}) {
    const Mesh& mesh = *Mesh::Primitive(f.kind);
    const auto& vs = mesh.vertices();
    const auto& is = mesh.indices();
    // Without this an empty mesh would pass, since the loop below would check nothing.
    ASSERT_GT(is.size(), 0u);
    for (size_t i = 0; i < is.size(); i += 3) {
      glm::vec3 n =
          glm::cross(vs[is[i + 1]].position - vs[is[i]].position, vs[is[i + 2]].position - vs[is[i]].position);
      // A cosine above 0.999 allows a tilt of about 2.5 degrees.
      EXPECT_GT(glm::dot(glm::normalize(n), f.facing), 0.999f) << mesh.name();
    }
  }
}

TEST(MeshFactory, PrimitivesAreSharedAndNamed) {
  EXPECT_EQ(Mesh::Primitive(PrimitiveMesh::Sphere).get(), Mesh::Primitive(PrimitiveMesh::Sphere).get());
  EXPECT_NE(Mesh::Primitive(PrimitiveMesh::Sphere)->id(), Mesh::Primitive(PrimitiveMesh::Box)->id());
  // Relies on the enum values running from 0 without gaps up to the count, so a newly added
  // primitive is covered as well.
  for (int i = 0; i < engine::kPrimitiveMeshCount; ++i) {
    auto kind = static_cast<PrimitiveMesh>(i);
    EXPECT_EQ(Mesh::Primitive(kind)->name(), engine::PrimitiveMeshName(kind));
    EXPECT_EQ(engine::PrimitiveMeshFromName(engine::PrimitiveMeshName(kind)), kind);
  }
  EXPECT_FALSE(engine::PrimitiveMeshFromName("Teapot").has_value());
  // More detail, more triangles, same shape.
  auto coarse = engine::MeshFactory::Sphere(8, 6), fine = engine::MeshFactory::Sphere(48, 32);
  EXPECT_GT(fine->triangleCount(), coarse->triangleCount());
  EXPECT_NEAR(SignedVolume(*fine), kPi / 6.f, 0.01f);
}

TEST(Bounds, TransformedBoxEnclosesTheRotatedCorners) {
  engine::Bounds unit = engine::Bounds::FromMinMax(glm::vec3(-0.5f), glm::vec3(0.5f));
  // Applied right to left: scale, then turn, then move. The box becomes 2 by 1 by 1 before the
  // turn, so its half width along x is (1 + 0.5) * cos(45) = 1.061 and the full width 1.5 *
  // sqrt(2) = 2.121.
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(10, 0, 0)) *
                glm::rotate(glm::mat4(1.f), glm::radians(45.f), glm::vec3(0, 1, 0)) *
                glm::scale(glm::mat4(1.f), glm::vec3(2, 1, 1));
  engine::Bounds b = unit.Transformed(m);
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        glm::vec3 p = glm::vec3(m * glm::vec4(x, y, z, 1.f));
        // The bounds are widened by 1e-4 because corners that lie exactly on the edge may fall
        // outside by rounding.
        EXPECT_TRUE(engine::Bounds::FromMinMax(b.min - 1e-4f, b.max + 1e-4f).Contains(p));
      }
  EXPECT_NEAR(b.size().x, 1.5f * std::sqrt(2.f), 1e-4f);
  // A default Bounds is empty, and transforming it must not turn it into a box of real size.
  EXPECT_TRUE(engine::Bounds{}.Transformed(m).empty);
}

}  // namespace
