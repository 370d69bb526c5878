/*
 * Checks how a character's outfit, hat, body colour and weapon follow the current choice in the
 * skin and weapon assets, using the real crew model from the source tree. Select and Wield add an
 * entry to an asset and make it current. The components are handed no reference to these assets,
 * yet they react within that call, so the tests step no frames and look the parts up by name
 * straight away. The last test moves the same model and the direction marker through events and
 * game states instead.
 */
#include "characters/CharacterSkin.h"

#include <gtest/gtest.h>

#include "characters/CharacterWeapon.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/SkinsAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelView.h"
#include "support/WorldTest.h"

namespace {

using engine::GameObject;

// The impostor's model as the player template builds it: the crew model with two outfits, two hats and two weapons
// attached, hidden, under its anchors; the skin and weapon components on the player.
class CharacterSkinTest : public WorldTest {
 protected:
  CharacterSkinTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::AssetProblems problems;
    // The models have to be in the library before the view below asks for "Crewmate" and the
    // attached parts by name.
    engine::ModelLibrary::Of(*world).LoadFolder(CREWFALL_SOURCE_DIR "/assets/models", "models/", problems);
    EXPECT_TRUE(problems.empty());
    GameObject& player = Make("Player");
    // Inactive while the model view, skin and weapon components are filled in, so none of them
    // starts work half configured.
    player.SetActive(false);
    model = &Make("Model", &player);
    auto& view = model->AddComponent<engine::ModelView>();
    view.model = "Crewmate";
    // The two weapons get names of their own here: the part made from "Knife" is looked up as
    // "WP_Knife", which is also the id that Wield selects.
    view.attachments = {
        {"Torso", "OF_Chef", "", "outfit", false},           {"Torso", "OF_Pirate", "", "outfit", false},
        {"Head", "HAT_ChefHat", "", "hat", false},           {"Head", "HAT_Tricorn", "", "hat", false},
        {"HandRight", "Knife", "WP_Knife", "weapon", false}, {"HandRight", "Pistol", "WP_Pistol", "weapon", false}};
    director = &Make("Director", &player);
    skin = &player.AddComponent<CharacterSkin>();
    skin->mesh = model;
    skin->director = director;
    // Maps the material names used by the skins to colours, opaque white and opaque black, which
    // BodyColor then reads back.
    skin->materials = {{"Mat_Body_White", glm::vec4(1.f)}, {"Mat_Body_Black", glm::vec4(0, 0, 0, 1)}};
    weapon = &player.AddComponent<CharacterWeapon>();
    weapon->mesh = model;
    // Tests look for parts without running a frame, so the model must be fully built by the time
    // activation returns.
    player.SetActive(true);
  }

  static std::shared_ptr<SkinData> Skin(std::string id, std::string outfit, std::string hat, std::string material) {
    auto s = std::make_shared<SkinData>();
    s->id = id;
    s->name = id;
    s->outfitId = outfit;
    s->hatId = hat;
    s->bodyMat = material;
    return s;
  }
  // The entry joins the list before it becomes current, so the current skin is one that the asset
  // holds. Skins pile up over a test; only the latest is current.
  void Select(const std::shared_ptr<SkinData>& s) {
    skins.list.push_back(s);
    skins.SetCurrent(s);
  }
  void Wield(const std::string& id) {
    auto w = std::make_shared<WeaponData>();
    w->id = id;
    // One id serves as both the entry's id and the name of the part to show.
    w->weaponId = id;
    weapons.list.push_back(w);
    weapons.SetCurrent(w);
  }
  // A part counts as shown only if its parents are active too. The result is also false for a part
  // the model lacks, so a misspelt name would satisfy a check that expects it hidden.
  bool Shown(const char* part) {
    GameObject* go = engine::ModelBuilder::FindPart(*model, part);
    return go && go->activeInHierarchy();
  }
  // Requires a part called "Body" with a renderer; neither lookup is checked for null.
  glm::vec4 BodyColor() {
    return engine::ModelBuilder::FindPart(*model, "Body")->GetComponent<engine::MeshRenderer>()->color;
  }

  GameObject* model = nullptr;
  GameObject* director = nullptr;
  CharacterSkin* skin = nullptr;
  CharacterWeapon* weapon = nullptr;
  SkinsAsset skins;
  WeaponsAsset weapons;
};

TEST_F(CharacterSkinTest, TheSelectedSkinShowsItsOutfitAndHatAndColoursTheBody) {
  Select(Skin("Chef", "OF_Chef", "HAT_ChefHat", "Mat_Body_White"));
  EXPECT_TRUE(Shown("OF_Chef"));
  EXPECT_TRUE(Shown("HAT_ChefHat"));
  EXPECT_FALSE(Shown("OF_Pirate"));
  EXPECT_FALSE(Shown("HAT_Tricorn"));
  EXPECT_EQ(BodyColor(), glm::vec4(1.f));
  EXPECT_EQ(engine::ModelBuilder::FindPart(*model, "FistRight")->GetComponent<engine::MeshRenderer>()->color,
            glm::vec4(1.f))
      << "every body part takes the material";
  EXPECT_NE(engine::ModelBuilder::FindPart(*model, "Visor")->GetComponent<engine::MeshRenderer>()->color,
            glm::vec4(1.f))
      << "the visor is no body part";

  // A second choice must undo the first as well as apply itself, so both sets of parts are
  // checked.
  Select(Skin("Pirate", "OF_Pirate", "HAT_Tricorn", "Mat_Body_Black"));
  EXPECT_FALSE(Shown("OF_Chef"));
  EXPECT_FALSE(Shown("HAT_ChefHat"));
  EXPECT_TRUE(Shown("OF_Pirate"));
  EXPECT_TRUE(Shown("HAT_Tricorn"));
  EXPECT_EQ(BodyColor(), glm::vec4(0, 0, 0, 1));
}

TEST_F(CharacterSkinTest, AnUnknownOutfitLeavesTheBodyBareAndStillDressesTheRest) {
  Select(Skin("Chef", "OF_Chef", "HAT_ChefHat", "Mat_Body_White"));
  // Registered before the selection, because the warning is logged while Select runs.
  log.Expect(engine::LogLevel::Warning, "Cannot found outfit with id 'OF_Nothing'");
  Select(Skin("Odd", "OF_Nothing", "HAT_Tricorn", "Mat_Body_Black"));
  // The old outfit goes even though the new one cannot be found, and the hat and colour are still
  // applied.
  EXPECT_FALSE(Shown("OF_Chef"));
  EXPECT_FALSE(Shown("OF_Pirate"));
  EXPECT_TRUE(Shown("HAT_Tricorn"));
  EXPECT_EQ(BodyColor(), glm::vec4(0, 0, 0, 1));
  // No hat at all is no mistake.
  Select(Skin("Plain", "OF_Pirate", "", ""));
  EXPECT_FALSE(Shown("HAT_Tricorn"));
  EXPECT_TRUE(Shown("OF_Pirate"));
}

TEST_F(CharacterSkinTest, TheSelectedWeaponIsTheOnlyOneInHand) {
  Wield("WP_Knife");
  EXPECT_TRUE(Shown("WP_Knife"));
  EXPECT_FALSE(Shown("WP_Pistol"));
  Wield("WP_Pistol");
  EXPECT_FALSE(Shown("WP_Knife"));
  EXPECT_TRUE(Shown("WP_Pistol"));
  log.Expect(engine::LogLevel::Warning, "Cannot found weapon with id 'WP_Spoon'");
  Wield("WP_Spoon");
  // As with outfits, an unknown id does not keep the previous item: the pistol is put away and the
  // hand stays empty.
  EXPECT_FALSE(Shown("WP_Pistol"));
}

TEST_F(CharacterSkinTest, TheModelFollowsMeshTurnsAndTheGameStates) {
  // The event's parameter is the visibility wanted: false hides the whole model, true brings it
  // back.
  EventDispatcher::Instance()->PostEvent(EventID::OnMeshTurn, EventParam(false));
  EXPECT_FALSE(model->activeSelf());
  EventDispatcher::Instance()->PostEvent(EventID::OnMeshTurn, EventParam(true));
  EXPECT_TRUE(model->activeSelf());
  // The model was just switched on by the event, so finding it hidden shows that LoadMain does it.
  // Idle then brings the model back.
  GameStateManager::LoadMain();
  EXPECT_FALSE(model->activeSelf());
  EXPECT_FALSE(director->activeSelf());
  GameStateManager::Idle();
  EXPECT_TRUE(model->activeSelf());
  GameStateManager::Play();
  EXPECT_TRUE(director->activeSelf()) << "the direction marker shows only in play";
}

}  // namespace
