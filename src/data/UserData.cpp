/*
 * Keeps the money, stage counters and dates of the player record. The three money setters share
 * ChangeMoney, while the listeners live in DataStatics outside the record, so copying a UserData
 * does not copy subscriptions. Dates are stored as text and converted in their accessors.
 */
#include "data/UserData.h"

#include "data/DataManager.h"
#include "data/DataStatics.h"
#include "data/DateText.h"
#include "data/ItemExtend.h"
#include "data/StagesAsset.h"

namespace {

struct MoneyEvents {
  MoneyChangedDelegate coin, diamond, star;
};

MoneyEvents& Events() { return DataStatics<MoneyEvents>(); }

// The money rule shared by coins, gems and stars: book the difference on the earned or spent sum, then notify.
void ChangeMoney(int& balance, int& earned, int& spent, int value, MoneyChangedDelegate& changed) {
  // Setting the same balance books nothing and notifies nobody.
  if (value == balance) return;
  // Widened first, since the difference of two ints can overflow an int. Going from 100 to 30
  // gives -70: spent grows by 70 and listeners receive 70 and 30.
  const long long difference = static_cast<long long>(value) - balance;
  if (difference < 0) {
    spent = static_cast<int>(spent - difference);
  } else {
    earned = static_cast<int>(earned + difference);
  }
  // Stored before the call, so a listener that reads the record sees the new balance.
  balance = value;
  const long long size = difference < 0 ? -difference : difference;
  changed.Invoke(static_cast<int>(size), balance);
}

}  // namespace

UserData::UserData()
    : _lastTimeUpdate(DateText::Format(DateText::kFallback)), _fistTimeOpen(DateText::Format(DateText::Now())) {}

int UserData::stage() {
  // With a counter of 0 and 12 wins, reading returns 12 and stores it.
  if (_stage <= 0 && totalWin > 0 && totalWin > _stage) _stage = totalWin;
  return _stage;
}

void UserData::SetStage(int value) {
  if (value >= 0) _stage = value;
}

std::int64_t UserData::lastTimeUpdate() const { return DateText::ParseOrFallback(_lastTimeUpdate); }
void UserData::SetLastTimeUpdate(std::int64_t localSeconds) { _lastTimeUpdate = DateText::Format(localSeconds); }
std::int64_t UserData::fistTimeOpen() const { return DateText::ParseOrFallback(_fistTimeOpen); }
void UserData::SetFistTimeOpen(std::int64_t localSeconds) { _fistTimeOpen = DateText::Format(localSeconds); }

void UserData::SetTotalCoin(int value) { ChangeMoney(coin, totalCoinEarn, totalCoinSpend, value, Events().coin); }

void UserData::SetTotalDiamond(int value) {
  ChangeMoney(diamond, totalDiamondEarn, totalDiamondSpend, value, Events().diamond);
}

int UserData::totalStar() {
  // Assigned directly, so this refill is neither booked as earned nor reported to listeners.
  if (star == 0) star = ItemExtend::totalStar();
  return star;
}

void UserData::SetTotalStar(int value) { ChangeMoney(star, totalStarEarn, totalStarSpend, value, Events().star); }

int UserData::TotalStageUnlocked() {
  ::StagesAsset* stages = DataManager::StagesAsset();
  if (!stages) return 1;
  int unlocked = static_cast<int>(stages->unlockedList().size());
  if (unlocked != totalStageUnlocked) totalStageUnlocked = unlocked;
  return totalStageUnlocked;
}

MoneyChangedDelegate& UserData::OnCoinChanged() { return Events().coin; }
MoneyChangedDelegate& UserData::OnDiamondChanged() { return Events().diamond; }
MoneyChangedDelegate& UserData::OnStarChanged() { return Events().star; }
