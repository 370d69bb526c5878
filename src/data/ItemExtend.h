#pragma once
// Shortcuts from catalogue items to the player's money: balances, the stage counter, the star total, and whether an
// item can be unlocked now. Read the loaded user record and the live stage catalogue of DataManager. Main thread.
struct SaveData;

class ItemExtend {
 public:
  static int totalCoin();
  static int totalDiamond();
  // The user's stage counter with its read rule; 0 before loading.
  static int userLevel();
  // The sum of star over the live stage catalogue.
  static int totalStar();
  // Gold: enough coins; Star: enough stars; Ads: always; None, Gem, All: never.
  static bool IsCanUnlock(const SaveData& item);
};
