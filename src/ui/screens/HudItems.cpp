/*
 * Compares the index with fixed thresholds: in normal mode index 4 yields clean, light and vent,
 * otherwise vent, addTime and moneyX3.
 */
#include "ui/screens/HudItems.h"

HudItems HudItems::OfferedAt(int stageIndex, GameMode mode) {
  const bool normal = mode == GameMode::Normal;
  HudItems items;
  items.clean = normal && stageIndex >= 0;
  items.light = normal && stageIndex > 1;
  items.vent = stageIndex > 3;
  items.map = stageIndex > 5;
  items.hide = normal && stageIndex > 7;
  items.addTime = !normal;
  items.moneyX3 = !normal;
  return items;
}
