#pragma once
// Holds the game's difficulty curve, which the NPC view areas and the vote popup read through GetDiff. The curve is
// authored in curveFile (under assets/); a file at fault logs one error naming the file and field and leaves the
// identity curve in place, so a bad edit never stops the game.
#include <string>

#include "engine/scene/Component.h"
#include "flow/DifficultyCurve.h"

class GameLevelManager : public engine::ComponentT<GameLevelManager> {
 public:
  static constexpr const char* kCurveFile = "data/difficulty.json";

  std::string curveFile = kCurveFile;  // empty: keep `difficult` as set on the object
  DifficultyCurve difficult;

  void Awake() override;
  void OnDestroy() override;

  static GameLevelManager* instance();
  // min + (max - min) × difficult(process clamped to 0..1); the identity curve without a manager.
  static float GetDiff(float min, float max, float process);
};
