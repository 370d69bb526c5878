#pragma once
// The skin catalogue: outfits and hats the player's character can wear. Main thread.
#include <string>

#include "data/BaseAsset.h"
#include "data/SkinData.h"

class SkinsAsset : public BaseAsset<SkinData> {
 public:
  // The first skin whose outfitId is id, marked unlocked; none when no skin has it.
  Item GetSkinById(const std::string& id);
};
