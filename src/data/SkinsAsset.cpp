/*
 * A lookup by outfit that also writes to the shared record.
 */
#include "data/SkinsAsset.h"

SkinsAsset::Item SkinsAsset::GetSkinById(const std::string& id) {
  for (const Item& skin : list)
    if (skin && skin->outfitId == id) {
      skin->isUnlocked = true;
      return skin;
    }
  return nullptr;
}
