/*
 * Answers balance and unlock questions by asking DataManager anew on each call, keeping no state.
 * A missing user record or catalogue counts as 0.
 */
#include "data/ItemExtend.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "data/StagesAsset.h"
#include "data/UserData.h"

int ItemExtend::totalCoin() {
  ::UserData* user = DataManager::UserData();
  return user ? user->coin : 0;
}

int ItemExtend::totalDiamond() {
  ::UserData* user = DataManager::UserData();
  return user ? user->diamond : 0;
}

int ItemExtend::userLevel() {
  ::UserData* user = DataManager::UserData();
  return user ? user->stage() : 0;
}

int ItemExtend::totalStar() {
  ::StagesAsset* stages = DataManager::StagesAsset();
  if (!stages) return 0;
  int sum = 0;
  // Empty catalogue slots are skipped.
  for (const auto& stage : stages->list)
    if (stage) sum += stage->star;
  return sum;
}

// The price itself is enough: 100 coins unlock a Gold item priced 100. This only tests; nothing is
// spent.
bool ItemExtend::IsCanUnlock(const SaveData& item) {
  switch (item.unlockType) {
    case UnlockType::Gold:
      return totalCoin() >= item.unlockPrice;
    case UnlockType::Star:
      return totalStar() >= item.unlockPrice;
    case UnlockType::Ads:
      return true;
    default:
      return false;
  }
}
