#pragma once
// The impostor's look: shows the outfit and hat of the selected skin on its model and colours the body with the
// skin's body material; shows or hides the model, its shadow and its direction marker by game state. The outfits and
// hats are objects named after the catalogue's ids (built from models of those names under the model's Torso and
// Head anchors by the template's ModelView); body materials are named colours given in the template.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameState.h"
#include "data/SkinData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class PlayerController;
class EventParam;

class CharacterSkin : public engine::ComponentT<CharacterSkin> {
 public:
  engine::Handle<PlayerController> character;
  engine::Handle<engine::GameObject> mesh;  // the model object (its ModelView holds the outfits and hats)
  engine::Handle<engine::GameObject> shadow;
  engine::Handle<engine::GameObject> director;
  std::vector<engine::Handle<engine::GameObject>> outfits;
  std::vector<engine::Handle<engine::GameObject>> hats;
  std::vector<engine::Handle<engine::MeshRenderer>> skinMeshes;  // the body's renderers (material "body")
  std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> outfitDic;
  std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> hatDic;
  // Body materials by name ("Mat_Body_Red"): the colour each gives the body.
  std::map<std::string, glm::vec4, std::less<>> materials;

  static constexpr const char* kBodyMaterial = "body";

  static void DescribeFields(engine::FieldList<CharacterSkin>& f);

  void Awake() override;

  // Dresses the model in the skin: the outfit and hat of those ids, the body material. Public for previews.
  void ApplySkin(const SkinData& skin);
  // Finds the outfits, hats and body renderers on the model (once it is built).
  void Index();

 private:
  void OnStateChanged(GameState current);
  void OnMeshTurn(const EventParam& param);
  static void ShowOnly(std::vector<engine::Handle<engine::GameObject>>& all, engine::GameObject* shown);
};
