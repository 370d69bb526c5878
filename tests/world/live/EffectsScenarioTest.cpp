// The markers and the overhead HUDs in the whole game: using the map in a stage switches the off-screen markers on
// for the map's buff and off at its end, every marker shown stays inside the safe area for an NPC no camera sees,
// and every crewmate of the stage carries its HUD.
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "flow/PopupMap.h"
#include "support/GameScenario.h"
#include "world/live/EnemiesManager.h"
#include "world/live/HUDCharacter.h"
#include "world/live/IndicatorManager.h"

namespace {

// Boots the whole game and reads the live managers' state instead of building its own objects.
// ToPlay takes the game from Boot through Idle into Play, and each test then works on the
// singletons of the loaded stage. The marker test sends the map request through the event bus,
// closes the popup with its button and compares markers with NPCs by index. The HUD test starts
// from the NPC list and looks for a HUD below each entry.
class EffectsScenario : public GameScenario {
 protected:
  // RunUntil limits are counted in frames, so 3 * kSecond allows 180 frames.
  static constexpr int kSecond = 60;

  void ToPlay() {
    Boot();
    // Idle has to be reached before LoadGame is called. The ASSERT macros return from the function
    // they stand in, which therefore has to be void.
    ASSERT_TRUE(RunUntilState(GameState::Idle, 3 * kSecond));
    GameStateManager::LoadGame();
    ASSERT_TRUE(RunUntilState(GameState::Play, 25 * kSecond));
  }
  static int ShownMarkers() {
    int n = 0;
    for (const auto& marker : IndicatorManager::instance()->indicators) n += marker->gameObject().activeSelf();
    return n;
  }
};

TEST_F(EffectsScenario, TheMapSwitchesTheMarkersOnForItsBuffAndOffAtItsEnd) {
  ToPlay();
  IndicatorManager* markers = IndicatorManager::instance();
  ASSERT_TRUE(markers);
  EXPECT_FALSE(markers->active);
  EXPECT_EQ(ShownMarkers(), 0);
  EXPECT_EQ(markers->enemies.size(), EnemiesManager::instance()->list().size()) << "handed the stage's NPCs";

  EventDispatcher::Instance()->PostEvent(EventID::OnUIMapClick, EventParam(EventID::OnUIMapClick));
  ASSERT_TRUE(RunUntil([] { return PopupMap::instance()->Status() == UIAnimStatus::IsShow; }, kSecond));
  // The close button is pressed only once the popup reports IsShow, not during its opening
  // animation.
  Press("PopupMap/closeButton");
  ASSERT_TRUE(RunUntil([] { return PopupMap::instance()->Status() == UIAnimStatus::IsHide; }, kSecond));
  Frames(2);
  EXPECT_TRUE(markers->active) << "while the map's buff runs";
  EXPECT_GT(ShownMarkers(), 0) << "the first stage has crewmates out of view";
  const glm::vec3 low = markers->anchorPointBottom->position(), high = markers->anchorPointTop->position();
  // Marker i belongs to enemies[i], so the index is checked against the enemy list before it is
  // used.
  for (size_t i = 0; i < markers->indicators.size(); ++i) {
    const engine::Transform& marker = *markers->indicators[i];
    if (!marker.gameObject().activeSelf()) continue;
    ASSERT_LT(i, markers->enemies.size());
    const EnemyController& npc = *markers->enemies[i];
    EXPECT_FALSE(npc.isDead);
    // An NPC without a renderer has no visibility to compare, but its marker still has to lie
    // between the anchors.
    if (npc.rend) {
      EXPECT_FALSE(npc.rend->isVisible()) << "marker " << i << " for an NPC in view";
    }
    EXPECT_GE(marker.position().x, low.x);
    EXPECT_LE(marker.position().x, high.x);
    EXPECT_GE(marker.position().y, low.y);
    EXPECT_LE(marker.position().y, high.y);
  }
  ASSERT_TRUE(RunUntil([markers] { return !markers->active; }, 30 * kSecond)) << "the buff ends";
  Frames(1);
  EXPECT_EQ(ShownMarkers(), 0);
}

TEST_F(EffectsScenario, EveryCrewmateOfTheStageCarriesItsHud) {
  ToPlay();
  ASSERT_GT(EnemiesManager::instance()->EnemiesCount(), 0);
  for (const auto& npc : EnemiesManager::instance()->list()) {
    const HUDCharacter* hud = npc->gameObject().GetComponentInChildren<HUDCharacter>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->character.get(), static_cast<const Character*>(npc.get()));
    EXPECT_TRUE(hud->cameraGO) << "found the game camera";
  }
}

}  // namespace
