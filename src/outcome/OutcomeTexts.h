#pragma once
// The player-visible texts of the vote popup, the result and revival screens, the shops and the reward popup: one
// language key each, with its English text for runs without a language table. Patterns ("{0}") are filled after
// the lookup, so a language can move the number.
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "ui/screens/HudTexts.h"

class OutcomeTexts {
 public:
  // Vote popup.
  static constexpr HudText VoteTitle{"vote_Title", "Who is the Impostor?"};
  static constexpr HudText VoteSpinHint{"vote_SpinHint", "The wheel decides who is ejected."};
  static constexpr HudText VoteSpinAgain{"vote_SpinAgain", "Spin again"};
  static constexpr HudText VoteAccept{"vote_Accept", "Accept"};
  static constexpr HudText VoteBlockVotes{"vote_BlockVotes", "Block votes"};
  static constexpr HudText VoteButton{"vote_Vote", "Vote"};
  static constexpr HudText VoteDeadTag{"vote_DeadTag", "DEAD"};
  static constexpr HudText VoteReporterTag{"vote_ReporterTag", "REPORTER"};
  static constexpr HudText VoteVotedOutTag{"vote_VotedOutTag", "VOTED OUT"};
  static constexpr HudText VoteVotingIn{"vote_VotingIn", "Voting in... {0}s"};
  static constexpr HudText VoteProcessIn{"vote_ProcessIn", "Process in... {0}s"};
  static constexpr HudText VoteResultIn{"vote_ResultIn", "Result in... {0}s"};
  static constexpr HudText VoteYou{"vote_You", "You ({0})"};
  static constexpr HudText VoteReporter{"vote_Reporter", "Reporter"};
  static constexpr HudText VoteDead{"vote_Dead", "Dead"};
  static constexpr HudText VoteDiscuss{"vote_Discuss", "Discuss..."};
  static constexpr HudText VoteVoting{"vote_Voting", "Voting..."};
  static constexpr HudText VoteDone{"vote_Done", "Done"};
  static constexpr HudText VoteHasVoted{"vote_HasVoted", "{0} has been voted."};
  static constexpr HudText VoteEjected{"vote_Ejected", "{0} Importor is ejected!"};
  static constexpr HudText VoteNotFound{"vote_NotFound", "The Importor is not found!"};
  static constexpr HudText VoteGoodLuck{"vote_GoodLuck", "Goodluck!"};
  // The wheel's own "nobody"; authored participants are named by ParticipantNameKey.
  static constexpr HudText VoteNobody{"vote_Nobody", "Noone"};
  // Result and revival.
  static constexpr HudText NextSkin{"result_NextSkin", "NEXT SKIN"};
  static constexpr HudText ClaimFreeSkin{"result_ClaimFreeSkin", "CLAIM FREE SKIN"};
  static constexpr HudText Gold{"result_Gold", "GOLD"};
  static constexpr HudText Video{"result_Video", "VIDEO"};
  static constexpr HudText ReviveTitle{"result_ReviveTitle", "REVIVE?"};
  static constexpr HudText Revive{"result_Revive", "REVIVE"};
  static constexpr HudText Gems{"result_Gems", "GEMS"};
  static constexpr HudText NoThanks{"result_NoThanks", "NO THANKS"};
  static constexpr HudText StageComplete{"result_StageComplete", "STAGE COMPLETE!"};
  static constexpr HudText YouLose{"result_YouLose", "YOU LOSE"};
  static constexpr HudText Score{"result_Score", "SCORE"};
  static constexpr HudText Menu{"result_Menu", "MENU"};
  static constexpr HudText Retry{"result_Retry", "RETRY"};
  static constexpr HudText Next{"result_Next", "NEXT"};
  static constexpr HudText FromCheckpoint{"result_FromCheckpoint", "from last checkpoint"};
  static constexpr HudText SecondChance{"result_SecondChance", "second change"};
  static constexpr HudText NewRecord{"result_NewRecord",
                                     "Wow... <size=32><color=#FFFFFF>NEW RECORD</color></size> has been set ...!"};
  static constexpr HudText TryMore{"result_TryMore", "Try a lite bit!"};
  static constexpr HudText NotAvailable{"result_NotAvailable", "not available"};
  static constexpr HudText TaskCompleted{"result_TaskCompleted", "TASK\nCOMPLETED!!!"};
  static constexpr HudText ImpostorEjected{"result_ImpostorEjected", "THE IMPOSTOR\nHAS BEEN\nEJECTED!"};
  static constexpr HudText HighScore{"result_HighScore", "HIGH SCORE"};
  // The stage bar's gifts shown as words (gifts without a picture of their own).
  static constexpr HudText GiftGold{"result_GiftGold", "GOLD"};
  static constexpr HudText GiftSkin{"result_GiftSkin", "SKIN"};
  static constexpr HudText GiftCrazy{"result_GiftCrazy", "CRAZY"};
  // Reward popup.
  static constexpr HudText VideoClaim{"result_VideoClaim", "VIDEO: CLAIM"};
  static constexpr HudText Claim{"result_Claim", "CLAIM"};
  // Shops.
  static constexpr HudText Skins{"shop_Skins", "SKINS"};
  static constexpr HudText Weapons{"shop_Weapons", "WEAPONS"};
  static constexpr HudText Back{"shop_Back", "BACK"};
  static constexpr HudText Equip{"shop_Equip", "EQUIP"};
  static constexpr HudText Equipped{"shop_Equipped", "EQUIPPED"};
  static constexpr HudText NotEnoughMoney{"shop_NotEnoughMoney", "Not enough money!"};

  // A catalogue item's name in the active language: the key is its kind's prefix and its id ("skin_Ninja"); without
  // that key the catalogue's name is shown (its id when it has none).
  static std::string ItemNameKey(const char* prefix, const std::string& id);
  static std::string ItemName(const char* prefix, const ItemData& item);

  // A vote participant's name in the active language: the wheel's "nobody", or an authored name under its key
  // ("vote_Red" for "Red"); a name without a key passes unchanged.
  static std::string ParticipantNameKey(const std::string& name);
  static std::string ParticipantName(const std::string& english);
  // The active language's word for a stage bar gift named by its English word; other names pass unchanged.
  static std::string GiftWord(const std::string& english);
  // Every text above, for the language files and their check.
  static std::vector<HudText> All();
};
