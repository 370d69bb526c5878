/*
 * Turns English words and catalogue names into the active language's texts, and hands the given
 * name back where the language has no entry. Fixed texts go through HudTexts, while participants
 * and items get a key built from a prefix and looked up in LocalizedManager.
 */
#include "outcome/OutcomeTexts.h"

#include "ui/LocalizedManager.h"

// The match is exact, case included: "GOLD" finds GiftGold, while "Gold" comes back as it is.
std::string OutcomeTexts::GiftWord(const std::string& english) {
  for (const HudText& text : {GiftGold, GiftSkin, GiftCrazy})
    if (english == text.english) return HudTexts::Get(text);
  return english;
}

std::string OutcomeTexts::ParticipantNameKey(const std::string& name) { return "vote_" + name; }

std::string OutcomeTexts::ParticipantName(const std::string& english) {
  // Must come before the key lookup: "Noone" would otherwise give the key "vote_Noone", but its
  // text is stored under "vote_Nobody".
  if (english == VoteNobody.english) return HudTexts::Get(VoteNobody);
  const std::string key = ParticipantNameKey(english);
  return LocalizedManager::HasKey(key) ? LocalizedManager::Key(key) : english;
}

std::string OutcomeTexts::ItemNameKey(const char* prefix, const std::string& id) { return prefix + id; }

std::string OutcomeTexts::ItemName(const char* prefix, const ItemData& item) {
  const std::string authored = item.name.value_or(item.id.value_or(""));
  // No id means no key can be built, so the name, or an empty string, is the answer.
  if (!item.id) return authored;
  const std::string key = ItemNameKey(prefix, *item.id);
  return LocalizedManager::HasKey(key) ? LocalizedManager::Key(key) : authored;
}

std::vector<HudText> OutcomeTexts::All() {
  // Kept by hand: a text added to the class stays out of this list until it is added here too.
  return {VoteTitle,
          VoteSpinHint,
          VoteSpinAgain,
          VoteAccept,
          VoteBlockVotes,
          VoteButton,
          VoteDeadTag,
          VoteReporterTag,
          VoteVotedOutTag,
          VoteVotingIn,
          VoteProcessIn,
          VoteResultIn,
          VoteYou,
          VoteReporter,
          VoteDead,
          VoteDiscuss,
          VoteVoting,
          VoteDone,
          VoteHasVoted,
          VoteEjected,
          VoteNotFound,
          VoteGoodLuck,
          VoteNobody,
          NextSkin,
          ClaimFreeSkin,
          Gold,
          Video,
          ReviveTitle,
          Revive,
          Gems,
          NoThanks,
          StageComplete,
          YouLose,
          Score,
          Menu,
          Retry,
          Next,
          FromCheckpoint,
          SecondChance,
          NewRecord,
          TryMore,
          NotAvailable,
          TaskCompleted,
          ImpostorEjected,
          HighScore,
          GiftGold,
          GiftSkin,
          GiftCrazy,
          VideoClaim,
          Claim,
          Skins,
          Weapons,
          Back,
          Equip,
          Equipped,
          NotEnoughMoney};
}
