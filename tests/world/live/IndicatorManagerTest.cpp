// The map's off-screen markers over a stage seen from straight above (screen right is world +x, screen up world +z):
// a crewmate beyond each edge gets its marker on that edge inside the safe margin, turned toward it; a crewmate in
// view, a dead one and any beyond the markers get none; and nothing shows unless the map is in use.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"
#include "world/live/IndicatorLayout.h"
#include "world/live/IndicatorManager.h"

namespace {

// Places crewmates at known world positions under a fixed orthographic camera and compares the
// markers with screen positions worked out by hand. The constructor builds the marker layout,
// hands it the crew and the player through DoReady, and reads the two anchors once frames have
// run. Tests then move crewmates, call Active and let frames pass before looking, since markers
// are updated as frames run. Marker i follows crew[i], and the anchors bound where it may be.
constexpr float kPi = 3.14159265f;
constexpr float kViewHalfHeight = 8.f;                     // world units, orthographic
// Half the screen height, 360 pixels, covers 8 units, which gives 45 pixels per unit. Sideways the
// view reaches 640 / 45, about 14.2 units from the centre.
constexpr float kPixelsPerUnit = 360.f / kViewHalfHeight;  // on the 1280 x 720 screen

class IndicatorManagerTest : public WorldTest {
 protected:
  IndicatorManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    world->system<engine::RenderSystem>();
    engine::GameObject& eye = Make("GameCamera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kViewHalfHeight;
    eye.transform().SetPosition({0.f, 20.f, 0.f});
    // A quarter turn about x tips the camera from looking along +z to looking straight down, with
    // world +z as the top of the screen.
    eye.transform().SetRotation(glm::angleAxis(kPi / 2.f, glm::vec3(1.f, 0.f, 0.f)));
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    player = world->Instantiate(*library.Find("Player")).GetComponent<PlayerController>();
    for (int i = 0; i < 3; ++i) {
      EnemyController* npc = world->Instantiate(*library.Find("Crewmate_Blue")).GetComponent<EnemyController>();
      // All three start at the origin, in the middle of the view, so a crewmate has no marker
      // until a test moves it out.
      npc->transform().SetPosition({0.f, 0.f, 0.f});
      crew.emplace_back(npc);
    }
    markers = &IndicatorLayout::Build(*world);
    markers->DoReady(crew, player);
    Frames(2);
    // The anchors are read after the frames above, when the layout has placed them. Tests use
    // these copies as the limits of the safe area.
    bottom = markers->anchorPointBottom->position();
    top = markers->anchorPointTop->position();
  }
  engine::GameObject& Marker(size_t i) const { return markers->indicators[i]->gameObject(); }
  void Place(size_t i, glm::vec3 at) { crew[i]->transform().SetPosition(at); }

  PlayerController* player = nullptr;
  std::vector<engine::Handle<EnemyController>> crew;
  IndicatorManager* markers = nullptr;
  glm::vec3 bottom{0.f}, top{0.f};
};

TEST_F(IndicatorManagerTest, TheAnchorsAreTheScreenInsetByTheSafeMargin) {
  EXPECT_FLOAT_EQ(bottom.x, IndicatorLayout::kSafeMargin);
  EXPECT_FLOAT_EQ(bottom.y, IndicatorLayout::kSafeMargin);
  EXPECT_FLOAT_EQ(top.x, 1280.f - IndicatorLayout::kSafeMargin);
  EXPECT_FLOAT_EQ(top.y, 720.f - IndicatorLayout::kSafeMargin);
  EXPECT_EQ(markers->imgIndicators[1]->color, markers->colors[1]) << "tinted when the stage is ready";
}

TEST_F(IndicatorManagerTest, AnOffScreenCrewmateGetsAMarkerOnItsEdgePointingAtIt) {
  const float midX = 640.f, midY = 360.f;
  struct Case {
    const char* edge;
    glm::vec3 npc;
    float x, y;  // where the marker is expected
  };
  const float left = bottom.x, right = top.x, down = bottom.y, up = top.y;
  // Each axis is clamped by itself. At 45 pixels per unit, x = 40 lies 1800 pixels from the centre
  // and z = 30 lies 1350, both far outside. The last case keeps its own x, 640 + 5 * 45 = 865, and
  // only its height is clamped. A marker placed along the line from the centre would sit much
  // closer to the middle.
  const Case cases[] = {
      {"right", {40.f, 0.f, 0.f}, right, midY},
      {"left", {-40.f, 0.f, 0.f}, left, midY},
      {"top", {0.f, 0.f, 30.f}, midX, up},
      {"bottom", {0.f, 0.f, -30.f}, midX, down},
      {"upper right corner", {40.f, 0.f, 30.f}, right, up},
      {"beside the top edge", {5.f, 0.f, 30.f}, midX + 5.f * kPixelsPerUnit, up},
  };
  markers->Active();
  // One crewmate is moved through all the cases while the others stay in view, so the same marker
  // also has to leave its previous edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    Place(0, c.npc);
    Frames(2);
    ASSERT_TRUE(Marker(0).activeSelf());
    const glm::vec3 at = Marker(0).transform().position();
    EXPECT_NEAR(at.x, c.x, 0.5f);
    EXPECT_NEAR(at.y, c.y, 0.5f);
    EXPECT_GE(at.x, left);
    EXPECT_LE(at.x, right);
    EXPECT_GE(at.y, down);
    EXPECT_LE(at.y, up);
    // From the impostor (wherever it settled) toward the crewmate, on the ground plane.
    const glm::vec3 from = player->transform().position();
    // World x and z become screen x and y, matching the camera's view from above. The direction
    // starts at the player, not at the screen centre, so its actual position is read each time.
    const glm::vec2 toward = glm::normalize(glm::vec2(c.npc.x - from.x, c.npc.z - from.z));
    // The marker's right axis is the side that points, so an unrotated marker points to the right
    // edge.
    const glm::vec3 axis = Marker(0).transform().right();
    EXPECT_NEAR(axis.x, toward.x, 1e-3f);
    EXPECT_NEAR(axis.y, toward.y, 1e-3f);
  }
}

TEST_F(IndicatorManagerTest, ACrewmateInViewHasNoMarkerAndADeadOneLosesItsMarkerTheNextFrame) {
  // This lands at 640 + 3 * 45 = 775 and 360 + 2 * 45 = 450, well inside the screen. The other two
  // are beyond the left and top edges.
  Place(0, {3.f, 0.f, 2.f});
  Place(1, {-40.f, 0.f, 0.f});
  Place(2, {0.f, 0.f, 30.f});
  markers->Active();
  Frames(2);
  EXPECT_FALSE(Marker(0).activeSelf()) << "in view";
  EXPECT_TRUE(Marker(1).activeSelf());
  EXPECT_TRUE(Marker(2).activeSelf());
  Place(0, {40.f, 0.f, 0.f});
  Frames(2);
  EXPECT_TRUE(Marker(0).activeSelf()) << "walked out of view";
  crew[1]->isDead = true;
  // A single frame has to be enough here, unlike the two allowed after a crewmate is moved.
  Frames(1);
  EXPECT_FALSE(Marker(1).activeSelf());
  // Three crewmates fill slots 0 to 2, so slot 3 is the first marker without one.
  EXPECT_FALSE(Marker(3).activeSelf()) << "no crewmate in that slot";
}

TEST_F(IndicatorManagerTest, MarkersShowOnlyWhileTheMapIsInUse) {
  Place(0, {40.f, 0.f, 0.f});
  // The crewmate is already out of view for these frames, so only the missing Active call keeps
  // its marker hidden.
  Frames(2);
  EXPECT_FALSE(Marker(0).activeSelf()) << "before the map is used";
  markers->Active();
  Frames(1);
  EXPECT_TRUE(Marker(0).activeSelf());
  markers->ResetAll();
  Frames(2);
  for (size_t i = 0; i < markers->indicators.size(); ++i) EXPECT_FALSE(Marker(i).activeSelf()) << i;
  EXPECT_FALSE(markers->active);
}

TEST_F(IndicatorManagerTest, CrewmatesBeyondTheMarkersGetNone) {
  // Leaves two markers for three crewmates. The third is off screen as well, so the update has to
  // stop at the end of the shorter list.
  markers->indicators.resize(2);
  // All three stand beyond the left edge at z = 0, 5 and 10, so each of them would call for a
  // marker.
  for (size_t i = 0; i < crew.size(); ++i) Place(i, {-40.f, 0.f, 5.f * static_cast<float>(i)});
  markers->Active();
  Frames(2);
  EXPECT_TRUE(Marker(0).activeSelf());
  EXPECT_TRUE(Marker(1).activeSelf());
}

}  // namespace
