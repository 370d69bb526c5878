// Colliders and bodies as content builds them: fields read from data, copies made from templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/WorldTest.h"

namespace {

class ColliderTest : public WorldTest {
 protected:
  ColliderTest() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Create and LoadFields find a component type by its name, so both names must be registered
    // before the first test body runs. CapsuleCollider needs no entry because it is added directly
    // by type.
    registry.Register<engine::BoxCollider>("BoxCollider");
    registry.Register<engine::Rigidbody>("Rigidbody");
  }
};

TEST_F(ColliderTest, FieldsLoadFromDataAndBadValuesNameTheField) {
  auto& registry = engine::ComponentRegistry::Instance();
  auto& area = Make("vent");
  auto* box = dynamic_cast<engine::BoxCollider*>(registry.Create("BoxCollider", area));
  ASSERT_NE(box, nullptr);
  std::vector<std::string> errors;
  registry.LoadFields("BoxCollider", *box,
                      nlohmann::json::parse(R"({"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]})"),
                      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, glm::vec3(2, 1, 2));
  EXPECT_EQ(box->center, glm::vec3(0, 0.5f, 0));

  auto& mover = Make("mover");
  auto* rb = dynamic_cast<engine::Rigidbody*>(registry.Create("Rigidbody", mover));
  ASSERT_NE(rb, nullptr);
  // 112 is 16 + 32 + 64, three bits in one number, and must read back as the combined
  // FreezeRotation value.
  registry.LoadFields("Rigidbody", *rb, nlohmann::json::parse(R"({"isKinematic": true, "constraints": 112})"), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  // The vector was still empty after the two good loads, so a size of one counts this bad value
  // alone.
  registry.LoadFields("Rigidbody", *rb, nlohmann::json::parse(R"({"constraints": "all"})"), errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("constraints"), std::string::npos);
}

TEST_F(ColliderTest, InstantiatedCopyTakesPartOnItsOwnAndTheTemplateStaysOut) {
  auto& templ = Make("npc template");
  templ.SetActive(false);
  templ.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  templ.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
  templ.transform().SetPosition({0, 0, 5});
  // The template's capsule would be centred at (0, 1, 5), straight in the ray's way, so a miss can
  // only come from it being inactive.
  EXPECT_FALSE(engine::Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.f, engine::Physics::kAllLayers));

  auto& copy = world->Instantiate(templ);  // inactive like its template, as pools keep them
  EXPECT_FALSE(engine::Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.f, engine::Physics::kAllLayers));
  copy.SetActive(true);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.f, engine::Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject, &copy);
  // The copy keeps the template's place at z = 5, and the near side of a capsule with the default
  // radius is hit at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  Frames(3);
  // The copied collider must find the body on its own object, not keep a link to the template's.
  EXPECT_EQ(copy.GetComponent<engine::CapsuleCollider>()->attachedRigidbody(), copy.GetComponent<engine::Rigidbody>());
}

}  // namespace
