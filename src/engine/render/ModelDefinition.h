#pragma once
// A model as content describes it (assets/models/<Name>.json, see docs/models.md): named parts built from the
// renderer's primitive shapes, each turning about its own pivot under a parent part, and named anchors where other
// objects attach (hats, weapons in hand). Colours go by named slots the model gives defaults for, so one model serves
// every crew colour. Plain data, read by ModelReader, kept by ModelLibrary and turned into scene objects by
// ModelBuilder; parents always come before their children in `parts`.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace engine {

struct ModelPart {
  std::string name;
  std::string parent;       // a part earlier in the list; empty: the model's root
  bool anchor = false;      // an attachment point: no shape, found by name
  glm::vec3 pivot{0.f};     // where the part turns, in its parent's space (the root's: y = 0 is the floor, +z forward)
  glm::vec3 rotation{0.f};  // the rest pose about the pivot, Euler degrees (Z, then X, then Y)

  std::optional<PrimitiveMesh> shape;  // none: a bare node that only carries children
  glm::vec3 center{0.f};               // the shape's centre from the pivot, in the part's turned space
  glm::vec3 shapeRotation{0.f};        // turns the shape alone (a cylinder laid along z), Euler degrees
  glm::vec3 size{1.f};                 // the primitive's unit size scaled by this
  std::string colorSlot;               // a slot of the model's `colors`; empty: `color` as given
  glm::vec4 color{1.f};                // the slot's default, or the part's own colour
  std::string material;                // a material name skins can look for
  bool unlit = false;
  bool lowDetail = false;           // a few pixels on screen: a coarser mesh (crowds cost fewer vertices)
  std::optional<float> shadowBlob;  // casts a soft floor shadow of this radius; 0: from the shape's size
};

struct ModelDefinition {
  std::string name;                                       // the file name without ".json"
  std::string file;                                       // as shown to authors, e.g. "models/Crewmate.json"
  std::vector<std::pair<std::string, glm::vec4>> colors;  // slots and their default colours, in file order
  std::vector<ModelPart> parts;                           // shaped parts, bare nodes and anchors; parents first

  const ModelPart* FindPart(std::string_view partName) const {
    for (const ModelPart& p : parts)
      if (p.name == partName) return &p;
    return nullptr;
  }
  const glm::vec4* FindColor(std::string_view slot) const {
    for (const auto& [slotName, color] : colors)
      if (slotName == slot) return &color;
    return nullptr;
  }
};

}  // namespace engine
