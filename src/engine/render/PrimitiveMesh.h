#pragma once
// The shapes the renderer builds in code. Each fits a unit size, centred on its origin unless stated:
// Box 1 x 1 x 1; Sphere diameter 1; Capsule diameter 1, height 2 (along y); Cylinder diameter 1, height 2;
// Cone base diameter 1 at y = -0.5, apex at y = +0.5; Plane 1 x 1 on the XZ plane facing +y;
// Quad 1 x 1 on the XY plane facing -z (towards a camera looking along +z); Disc diameter 1 on XZ facing +y.
#include <optional>
#include <string_view>

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Disc };

inline constexpr int kPrimitiveMeshCount = 8;

std::string_view PrimitiveMeshName(PrimitiveMesh kind);
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

}  // namespace engine
