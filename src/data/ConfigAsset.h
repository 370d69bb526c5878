#pragma once
// The authored configuration asset ("data/config.json" of the assets folder): one GameConfig. Owned by the scene's
// DataManager (configAsset) for the whole run; its record is the live configuration.
#include "data/GameConfig.h"

struct ConfigAsset {
  GameConfig gameConfig;
};
