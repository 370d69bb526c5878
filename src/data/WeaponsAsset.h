#pragma once
// The weapon catalogue: one record per weapon with its model name and attack. Main thread.
#include "data/BaseAsset.h"
#include "data/WeaponData.h"

class WeaponsAsset : public BaseAsset<WeaponData> {};
