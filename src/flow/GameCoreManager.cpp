/*
 * Runs the stage: builds it, counts gold and kills, and decides when to ask GameStateManager for a
 * vote, a win or a loss. LoadGame picks the stage, InitGame clears the counters and starts
 * DoInitStage, and that routine ends by requesting Ready with the stage's totals. During play the
 * event handlers do the counting and judging. Routines can outlast the state that started them, so
 * they look at the current state again after waiting. Player, enemies and stage may be missing and
 * are tested before use.
 */
#include "flow/GameCoreManager.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/EventDispatcher.h"
#include "core/ObjectPool.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/HandleImpl.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/FlowTexts.h"
#include "flow/GameCoreLinks.h"
#include "outcome/GameStatisticsManager.h"
#include "ui/UIPerfectToast.h"
#include "ui/screens/TouchPanelEventScript.h"
#include "world/InteractChest.h"
#include "world/live/StageEffects.h"

namespace {

constexpr int kGoldPoolSize = 50;

// A missing stage and a stage without an id both give "", which LoadMain takes as no stage chosen.
std::string StageId(const std::shared_ptr<StageData>& stage) { return stage ? stage->id.value_or("") : ""; }

void Say(const std::string& text) { engine::DebugMode::Log(text); }

// Falls back to one default config kept for the whole run, so callers can read values without a
// null check.
GameConfig& Config() {
  if (GameConfig* config = DataManager::GameConfig()) return *config;
  static GameConfig defaults;
  return defaults;
}

}  // namespace

// Answers Normal in a scene without this manager.
GameMode GameCoreManager::CurrentGameMode() {
  GameCoreManager* core = instance();
  return core ? core->gameMode : GameMode::Normal;
}

void GameCoreManager::Start() {
  GameManagerBase<GameCoreManager>::Start();
  RegisterListeners();
  if (TouchPanelEventScript* panel = TouchPanelEventScript::instance())
    panel->OnPointerDownHandle.AddListener(this, [this](glm::vec2) { OnPointerDownHandle(); });
  // The pool is made once at the start; a scene without a gold piece gets none, and the spawn and
  // recycle calls then do nothing.
  if (engine::GameObject* piece = GoldPieceTemplate()) ObjectPool::CreatePool(piece, kGoldPoolSize);
}

void GameCoreManager::RegisterListeners() {
  auto on = [this](EventID id, EventCallback callback, DispatcherType band = DispatcherType::Normal) {
    EventDispatcherExtension::RegisterListener(*this, id, std::move(callback), band);
  };
  // This is the one event here registered in the Late band; the others use the default Normal
  // band.
  on(EventID::OnEnemyScanDie, EventCallback::Of(this, &GameCoreManager::OnEnemyScanDieHandle), DispatcherType::Late);
  on(EventID::OnTeleport, EventCallback::Of(this, &GameCoreManager::OnTeleportHandle));
  on(EventID::OnEnemyDie, EventCallback::Of(this, &GameCoreManager::OnEnemyDieHandle));
  on(EventID::OnUIVentClick, EventCallback::Of(this, &GameCoreManager::OnUIVentClickHandle));
  on(EventID::OnUICleanClick, EventCallback::Of(this, &GameCoreManager::OnUICleanClickHandle));
  on(EventID::OnUILightOffClick, EventCallback::Of(this, &GameCoreManager::OnUILightOffClickHandle));
  on(EventID::OnUIMapClick, EventCallback::Of(this, &GameCoreManager::OnUIMapClickHandle));
  on(EventID::OnGoldPickup, EventCallback::Of(this, &GameCoreManager::OnGoldPickupHandle));
  on(EventID::OnGoldSpawn, EventCallback::Of(this, &GameCoreManager::OnGoldSpawnHandle));
  on(EventID::OnItemPickup, EventCallback::Of(this, &GameCoreManager::OnItemPickupHandle));
  on(EventID::OnMapShow, EventCallback::Of(this, &GameCoreManager::OnMapShowHandle));
  on(EventID::OnMapHide, EventCallback::Of(this, &GameCoreManager::OnMapHideHandle));
  on(EventID::OnBuffActive, EventCallback::Of(this, &GameCoreManager::OnBuffActiveHandle));
  on(EventID::OnBuffDeActive, EventCallback::Of(this, &GameCoreManager::OnBuffDeActiveHandle));
}

void GameCoreManager::Update() { ReadDeveloperShortcuts(); }

// --- states ---------------------------------------------------------------------------------------------------------

void GameCoreManager::LoadMain(const EventParam&) {
  if (player) player->DoLoad();
  engine::GameObject* templ = nullptr;
  // A stage set by name in defaultStage wins over the player's current stage. With neither, the
  // method returns and whatever stage is standing stays.
  if (!defaultStage.empty()) {
    templ = engine::TemplateLibrary::Of(world()).Find(defaultStage);
  } else if (const std::string id = StageId(DataManager::CurrentStage()); !id.empty()) {
    templ = engine::TemplateLibrary::Of(world()).Find(id);
  } else {
    return;
  }
  // The old stage goes first because PlaceStage overwrites currentStageConfig, the handle needed
  // to destroy it. It goes even when no template was found, which leaves the scene without a
  // stage.
  DestroyStage();
  if (templ) PlaceStage(*templ);
}

void GameCoreManager::IdleGame(const EventParam&) {
  // Stopped before anything is cleared, so a build still under way cannot add to a scene that is
  // being emptied.
  StopStageRoutines();
  // A pause or the open map may have left time at 0, and the menu must not inherit that.
  world().time().SetTimeScale(1.f);
  GameCoreLinks::LightReset();
  Say("Game Core goto IdleGame");
  if (player) player->ResetAll();
  if (enemies) enemies->ClearAll();
  RecycleGold();
  GameCoreLinks::BuffResetAll();
  GameCoreLinks::IndicatorReset();
}

void GameCoreManager::LoadGame(const EventParam&) {
  std::shared_ptr<StageData> before = DataManager::CurrentStage();
  Say(std::string("Game Core goto LoadGame: ") + (before ? before->name.value_or("") : std::string()));
  gameMode = GameMode::Normal;
  StagesAsset* stages = DataManager::StagesAsset();
  UserData* user = DataManager::UserData();
  if (!stages) return;
  std::shared_ptr<StageData> stage = stages->ChooseStage(user ? user->totalWin : 0, Config(), gameMode);
  DataManager::SetCurrentStage(stage);
  // The preparation requests Init itself when it succeeds, so only failure is handled here, by
  // going back to Idle. The callback captures nothing and so does not depend on this manager still
  // existing.
  GameCoreLinks::PrepairDataToPlay(stage, [](bool ready) {
    if (!ready) GameStateManager::Idle({}, true);
  });
}

// Takes turns between the vote modes that the config switches on, by the number of wins. With both
// on, 0 wins gives Spin, 1 gives Voting and 2 gives Spin again; with one on it is always that one,
// and with none there is no vote.
void GameCoreManager::ChooseVoteMode() {
  std::vector<VoteMode> modes;
  if (Config().voteMode_0() != 0) modes.push_back(VoteMode::Spin);
  if (Config().voteMode_1() != 0) modes.push_back(VoteMode::Voting);
  UserData* user = DataManager::UserData();
  // Negative wins are raised to 0, because the cast to size_t below would turn them into a huge
  // number.
  const int wins = std::max(user ? user->totalWin : 0, 0);
  voteMode = modes.empty() ? VoteMode::None : modes[static_cast<size_t>(wins) % modes.size()];
}

void GameCoreManager::InitGame(const EventParam&) {
  // Ends a build or vote still running from the attempt before, so two builds never work on the
  // stage at once.
  StopStageRoutines();
  Say("Game Core goto InitGame");
  ChooseVoteMode();
  GameStatisticsManager::goldEarn() = 0;
  goldCount = 0;
  deadCount = 0;
  // Stays 0 until DoInitStage has counted the new stage's gold.
  goldTarget_ = 0;
  GameCoreLinks::LightReset();
  // A revival builds the same stage again: the NPCs of the attempt before go back to the pool first, or they would
  // stand in the new stage and count twice.
  if (enemies) enemies->ClearAll();
  if (player) player->ResetAll();
  initRoutine_ = StartRoutine(DoInitStage());
}

void GameCoreManager::ReadyGame(const EventParam&) {
  Say("Game Core goto ReadyGame");
  // An empty list that lasts, so the markers can be made ready in a scene without an enemies
  // manager.
  static const std::vector<EnemiesManager::Npc> none;
  GameCoreLinks::IndicatorReady(enemies ? enemies->list() : none, player.get());
}

void GameCoreManager::PlayGame(const EventParam&) {
  Say("Game Core goto PlayGame");
  // An even chance: a draw of 0.3 shows LetsHunt, a draw of 0.5 or more KillEmAll.
  const HudText& banner = world().random().Value() < 0.5f ? FlowTexts::LetsHunt : FlowTexts::KillEmAll;
  if (UIPerfectToast* toast = UIPerfectToast::instance()) toast->Show(HudTexts::Get(banner));
}

void GameCoreManager::PauseGame(const EventParam&) {
  Say("Game Core goto PauseGame");
  // Must be read before time is stopped on the next line, or ResumeGame would restore 0.
  timeScaleAtPause = world().time().timeScale();
  world().time().SetTimeScale(0.f);
}

void GameCoreManager::ResumeGame(const EventParam&) {
  Say("Game Core goto ResumeGame");
  world().time().SetTimeScale(timeScaleAtPause);
}

void GameCoreManager::RestartGame(const EventParam&) {
  Say("Game Core goto RestartGame");
  if (enemies) enemies->ClearAll();
  GameCoreLinks::BuffResetAll();
}

void GameCoreManager::NextGame(const EventParam&) {
  Say("Game Core goto NextGame");
  if (enemies) enemies->ClearAll();
}

void GameCoreManager::WaitingGameComplete(const EventParam&) {
  if (player) player->Victory();
  GameCoreLinks::LightReset();
  GameCoreLinks::BuffResetAll();
}

void GameCoreManager::WaitingGameOver(const EventParam&) {
  Say("Game Core goto WaitingGameOver");
  if (player) player->CancelAttack();
  GameCoreLinks::LightReset();
  GameCoreLinks::BuffResetAll();
}

void GameCoreManager::GameOver(const EventParam& data) {
  Say("Game Core goto GameOver");
  const MessageGSOver* over = data.As<MessageGSOver>();
  // Without a message the cause is unknown, so the player plays no reaction.
  if (!over || !player) return;
  // The cause picks the reaction: a finished enemy schedule scares the player, while a reported
  // body or a lost vote, both sent as OnEnemyScanDie, ejects them. Other causes do nothing.
  if (over->eventID == EventID::OnEnemyScheduleDone)
    player->Scare();
  else if (over->eventID == EventID::OnEnemyScanDie)
    player->Eject();
}

void GameCoreManager::CompleteGame(const EventParam&) { Say("Game Core goto CompleteGame"); }
void GameCoreManager::RebornContinueGame(const EventParam&) { Say("Game Core goto RebornContinueGame"); }
void GameCoreManager::RebornCheckPointGame(const EventParam&) { Say("Game Core goto RebornCheckPointGame"); }

// Clears the handles as well, so neither still names a routine that has been stopped.
void GameCoreManager::StopStageRoutines() {
  StopRoutine(initRoutine_);
  StopRoutine(voteRoutine_);
  initRoutine_ = {};
  voteRoutine_ = {};
}

// --- the stage build ------------------------------------------------------------------------------------------------

bool GameCoreManager::StillInit() const { return GameStateManager::CurrentState() == GameState::Init; }

// Prefers the template with the stage's own id. If there is none, it tries the asset's stage names
// in random order and takes the first that has a template, so a stage missing from the library
// still leads to a playable one. Null when no name matches.
engine::GameObject* GameCoreManager::FindStageTemplate(const std::string& id) const {
  engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world());
  if (engine::GameObject* named = library.Find(id)) return named;
  StagesAsset* stages = DataManager::StagesAsset();
  if (!stages) return nullptr;
  // A copy, so that the shuffle leaves the asset's own order alone.
  std::vector<std::string> names = stages->stages;
  world().random().ShuffleByGuid(names);
  for (const std::string& name : names)
    if (engine::GameObject* templ = name.empty() ? nullptr : library.Find(name)) return templ;
  return nullptr;
}

// Builds the stage under `enviroiment`, or without a parent when that is unset, and makes it the
// current one. Returns null when the template has no StageConfig, which the build reports as an
// error.
StageConfig* GameCoreManager::PlaceStage(engine::GameObject& templ) {
  engine::GameObject* parent = enviroiment ? &enviroiment->gameObject() : nullptr;
  engine::GameObject& instance = world().Instantiate(templ, parent);
  StageConfig* config = instance.GetComponent<StageConfig>();
  currentStageConfig = config;
  return config;
}

void GameCoreManager::DestroyStage() {
  if (StageConfig* old = currentStageConfig.get()) world().Destroy(old->gameObject());
  // Cleared at once, so nothing reaches the old stage through this handle while it is going away.
  currentStageConfig.reset();
}

// Every wait is followed by a look at the state: once the game has left Init (a failed preparation went back to the
// menu, or the player quit), the rest of the build must not run, and above all must not request Ready.
engine::Routine GameCoreManager::DoInitStage() {
  StagesAsset* stages = DataManager::StagesAsset();
  // With no stages listed the build ends here and Ready is not requested.
  if (!stages || stages->stages.empty()) co_return;
  // Gold left from the attempt before goes back to the pool, so it cannot be picked up towards the
  // new target.
  RecycleGold();
  co_await engine::NextFrame{};
  if (!StillInit()) co_return;

  GameCoreLinks::BuffInit(gameMode);
  co_await engine::WaitSeconds{kInitStep};
  if (!StillInit()) co_return;

  // Read only now, after the waits, so the build uses the stage that is current at this moment.
  std::shared_ptr<StageData> stage = DataManager::CurrentStage();
  const std::string id = StageId(stage);
  Say("Game Core builds stage '" + id + "'");
  engine::GameObject* templ = FindStageTemplate(id);
  if (!templ) co_return;
  if (currentStageConfig) {
    DestroyStage();
    // Gives the old stage a frame to go before the new one is placed.
    co_await engine::NextFrame{};
    if (!StillInit()) co_return;
  }

  StageConfig* config = PlaceStage(*templ);
  if (!config) {
    engine::Log::Error("CurrentStage '" + id + "' => Instantiate StageConfig is wrong");
    co_return;
  }
  // The raw pointer could dangle after a wait, since the stage may be destroyed meanwhile. The
  // handle then turns empty, which is why the checks below test `built` along with the state.
  engine::Handle<StageConfig> built(config);
  co_await engine::NextFrame{};
  if (!StillInit() || !built) co_return;

  // Owned by the stage, so it ends with the stage if that goes first.
  co_await built->StartRoutine(built->DoInit(gameMode));
  if (!StillInit() || !built) co_return;
  co_await engine::WaitSeconds{kInitStep};
  if (!StillInit() || !built) co_return;

  MoveImpostorToSpawn();
  co_await engine::WaitSeconds{kInitStep};
  if (!StillInit() || !built) co_return;

  // A gold stage has no NPCs. The crazy mode fills the spawn points using the stage itself and a
  // number of gold keepers, the normal mode using the enemy schedules. The routine belongs to the
  // enemies manager and is waited for here, so the enemy total below is counted after it has
  // ended.
  if (enemies && gameMode != GameMode::Gold) {
    engine::RoutineHandle population =
        gameMode == GameMode::Crazy
            ? enemies->StartRoutine(
                  enemies->DoInitCrazyMode(built->NpcSpawnPoints(), built, Config().goldKeeperCount()))
            : enemies->StartRoutine(enemies->DoInitNormalMode(built->NpcSpawnPoints(), built->EnemySchedules()));
    co_await population;
    if (!StillInit() || !built) co_return;
    co_await engine::WaitSeconds{kInitStep};
    if (!StillInit() || !built) co_return;
  }

  const int chests = static_cast<int>(built->gameObject().GetComponentsInChildren<InteractChest>().size());
  // The target is a number of pieces: those lying in the stage plus what its chests will throw.
  // With 20 pieces and 2 chests of 5 it is 20 + 5 x 2 = 30. A negative chest amount counts as 0,
  // just as OnItemPickupHandle then throws nothing.
  goldTarget_ = built->GoldCount() + std::max(Config().chestGoldAmout(), 0) * chests;
  MessageGSReady ready;
  ready.stageIndex = stage ? stage->index : 0;
  ready.enemyTotal = enemies ? enemies->EnemiesCount() : 0;
  ready.missionTotal = built->MissionCount();
  ready.gameMode = gameMode;
  // Carries the stage's own gold without the chests' share, so it can be lower than goldTarget_.
  ready.goldTotal = built->GoldCount();
  // Comes last, because play may begin from here and relies on stage, NPCs and target being in
  // place.
  GameStateManager::Ready(ready);
}

// Slides the player to the first spawn point; does nothing when the player, the stage or the point
// is missing. The build does not wait for the tween itself, only for its next fixed step.
void GameCoreManager::MoveImpostorToSpawn() {
  if (!player || !currentStageConfig || currentStageConfig->SpawnPoints().empty()) return;
  const auto& first = currentStageConfig->SpawnPoints().front();
  if (!first) return;
  glm::vec3 spawn = first->position();
  // The height of the spawn marker is ignored, so the player ends on the ground plane at 0.
  spawn.y = 0.f;
  engine::Transform* body = &player->transform();
  // The reset's slide or jump home would fight this move: it is finished at once (its landing still plays).
  engine::TweenManager& tweens = world().tweens();
  tweens.CompleteTarget(body);
  // The functions hold a bare pointer to the player's transform, so the tween is linked to the
  // player's object and must not outlive it. The target set on it is what lets CompleteTarget find
  // the move later.
  tweens.To([body] { return body->position(); }, [body](glm::vec3 p) { body->SetPosition(p); }, spawn, kSpawnMoveTime)
      .SetTarget(body)
      .SetLink(player->gameObject().handle());
}

// --- gold -----------------------------------------------------------------------------------------------------------

engine::GameObject* GameCoreManager::GoldPieceTemplate() {
  // The template is looked up once and kept as a handle; the search is repeated only while the
  // handle is empty, for example after the object behind it was destroyed.
  if (!goldPiece)
    if (engine::GameObject* linked = GameCoreLinks::GoldPieceTemplate()) goldPiece = linked->handle();
  return goldPiece.get();
}

void GameCoreManager::RecycleGold() {
  if (engine::GameObject* piece = GoldPieceTemplate()) ObjectPool::RecycleAll(piece);
}

void GameCoreManager::OnGoldSpawnHandle(const EventParam& param) {
  const MessageGoldSpawn* spawn = param.As<MessageGoldSpawn>();
  engine::GameObject* templ = GoldPieceTemplate();
  // Ignores the event when it carries no spawn message or there is nothing to spawn from.
  if (!spawn || !templ) return;
  if (engine::GameObject* piece = ObjectPool::Spawn(templ, &gameObject(), spawn->position))
    GameCoreLinks::InitGoldPiece(*piece, spawn->velocity);
}

void GameCoreManager::OnGoldPickupHandle() {
  // One piece is worth goldBonus, multiplied while the money buff runs: a bonus of 10 with a
  // factor of 3 pays 30, without the buff 10.
  const int value =
      Config().goldBonus() * (GameCoreLinks::BuffIsActive(EventID::OnUIMoneyX3Click) ? Config().moneyBuffByAds() : 1);
  if (player) StageEffects::SpawnMoneyEfx("+" + std::to_string(value), player->transform().position());
  GameStatisticsManager::goldEarn() += value;
  SoundManager::Play("sfx_click");
  // Counts pieces and not their worth, because goldTarget_ is a number of pieces too. With a
  // target of 30, the 30th pickup ends a gold stage however much the buff paid.
  ++goldCount;
  // Only a gold stage ends by collecting; the crazy stage's dropped gold only counts.
  if (gameMode == GameMode::Gold && goldCount >= goldTarget_ && GameStateManager::CurrentState() == GameState::Play) {
    MessageGSOver over;
    over.gameMode = gameMode;
    GameStateManager::WaitComplete(over);
  }
}

void GameCoreManager::OnItemPickupHandle(const EventParam& param) {
  engine::GameObject* chest = param.gameObject();
  // The event carries the opened chest; without it there is no place to throw the gold from.
  if (!chest) return;
  engine::Random& random = world().random();
  for (int i = 0; i < Config().chestGoldAmout(); ++i) {
    MessageGoldSpawn spawn;
    // Starts above the chest by kChestGoldLift, and the random x and z speeds drawn for each piece
    // scatter them.
    spawn.position = chest->transform().position() + glm::vec3(0.f, kChestGoldLift, 0.f);
    const float x = static_cast<float>(random.Range(-kChestGoldSpread, kChestGoldSpread + 1));
    const float z = static_cast<float>(random.Range(-kChestGoldSpread, kChestGoldSpread + 1));
    spawn.velocity = glm::vec3(x, kChestGoldUpSpeed, z);
    // Posted as an event and not spawned directly, so chest gold takes the same path through
    // OnGoldSpawnHandle as gold from elsewhere.
    EventDispatcherExtension::PostEvent(*this, EventID::OnGoldSpawn, spawn);
  }
}

// --- kills, reports and votes ---------------------------------------------------------------------------------------

void GameCoreManager::OnEnemyDieHandle(const EventParam&) {
  ++deadCount;
  GameStatisticsManager::goldEarn() += Config().goldPerKillNormal();
  // While the clean buff runs, a new kill is cleaned up at once by the handler of the button
  // itself. That hides all bodies and also makes the player use the item again.
  if (GameCoreLinks::BuffIsActive(EventID::OnUICleanClick)) OnUICleanClickHandle();
}

// Decides what a found body leads to: it is hidden, a vote starts, or the stage is lost.
void GameCoreManager::OnEnemyScanDieHandle(const EventParam& param) {
  const MessageEnemyScanDie* scan = param.As<MessageEnemyScanDie>();
  // Reports count only during play, so a second one that arrives while a vote is running is
  // dropped.
  if (!scan || GameStateManager::CurrentState() != GameState::Play) return;
  // With becomeKiller at 1, a report in which the player was not seen has no consequence: the body
  // is removed and play goes on.
  if (Config().becomeKiller == 1 && !scan->playerScanned) {
    if (enemies && scan->victim) enemies->HiddenDeadBody(scan->victim.get());
    return;
  }
  const int living = enemies ? enemies->LivingCount() : 0;
  // A vote needs at least two living NPCs. With one left, or with no vote mode, the report ends
  // the stage straight away.
  if ((voteMode == VoteMode::Spin || voteMode == VoteMode::Voting) && living > 1) {
    MessageGSVote vote;
    vote.voteMode = voteMode;
    const EnemyController* reporter = scan->scanner ? scan->scanner->GetComponent<EnemyController>() : nullptr;
    // Falls back to 0, the id that stands for the player in a vote, when the scanner is gone or is
    // not an enemy.
    vote.reporterId = reporter ? reporter->id : 0;
    vote.victim = scan->victim;
    GameStateManager::Voting(vote);
    return;
  }
  MessageGSOver over;
  over.eventID = EventID::OnEnemyScanDie;
  over.gameMode = gameMode;
  GameStateManager::WaitGameOver(over);
}

void GameCoreManager::GoToVoting(const EventParam& data) {
  if (player) player->ResetMoveParams();
  const MessageGSVote* vote = data.As<MessageGSVote>();
  // A vote still waiting is stopped first, so only one popup can come of it.
  StopRoutine(voteRoutine_);
  // Without a message the vote runs on default values and hides no body at its end.
  voteRoutine_ = StartRoutine(DoVote(vote ? *vote : MessageGSVote{}));
}

// Takes the message by value, because the routine goes on after the event that carried it has
// ended.
engine::Routine GameCoreManager::DoVote(MessageGSVote msg) {
  // Waits in real time, so the delay passes even when the time scale is 0.
  co_await engine::WaitRealtime{kVoteDelay};
  if (GameStateManager::CurrentState() != GameState::Voting) co_return;
  // Repeated after the delay, as the player may have been given new movement since GoToVoting
  // cleared it.
  if (player) player->ResetMoveParams();
  std::vector<int> ids, deads;
  if (enemies) {
    enemies->StopAll();
    ids = enemies->LivingIds();
    deads = enemies->DeadIds();
  }
  // Two ids do not belong to NPCs: -1 means nobody and is offered only by the spin, 0 is the
  // player. With NPCs 3 and 5 alive, the spin gets 3, 5, -1, 0 and the voting gets 3, 5, 0.
  if (msg.voteMode == VoteMode::Spin) ids.push_back(-1);
  ids.push_back(0);
  const engine::Handle<engine::GameObject> victim = msg.victim;
  // The popup may close after this manager is gone, so the callback holds a handle and tests it
  // before the call.
  const engine::Handle<GameCoreManager> self(this);
  const bool shown = GameCoreLinks::ShowVote(msg, ids, deads, [self, victim](int result) {
    if (self) self->OnVoteHidden(result, victim);
  });
  // Without a vote popup in the scene nobody is voted out, so the stage goes on instead of waiting for ever.
  if (!shown) OnVoteHidden(-1, victim);
}

// Settles the vote. 0 means the player was voted out and the stage is lost; -1 means nobody, so
// play goes on; another number is the id of the NPC to eject.
void GameCoreManager::OnVoteHidden(int result, const engine::Handle<engine::GameObject>& victim) {
  // The game may have left the vote while the popup was open, for example to the menu; the result
  // is then void.
  if (GameStateManager::CurrentState() != GameState::Voting) return;
  if (result == 0) {
    MessageGSOver over;
    over.eventID = EventID::OnEnemyScanDie;
    over.gameMode = gameMode;
    GameStateManager::WaitGameOver(over);
    return;
  }
  // A vote started without a reported body hides none (hiding "no body" would hide them all).
  if (enemies && victim) enemies->HiddenDeadBody(victim.get());
  // Requested before the ejection, so the NPC is thrown out with play running again.
  GameStateManager::Play();
  if (result == -1 || !enemies) return;
  // Null when no living NPC has this id any more; the vote then has no further effect.
  if (EnemyController* ejected = enemies->FirstLivingWithId(result)) ejected->DoEjected();
}

// --- items, vents and the map ---------------------------------------------------------------------------------------

void GameCoreManager::OnTeleportHandle(const EventParam& param) {
  const MessageTeleport* teleport = param.As<MessageTeleport>();
  if (!teleport || !currentStageConfig || !player) return;
  // Asks for the portal after the one that was used. Without one the player stays put and no sound
  // plays.
  if (InteractPortal* next = currentStageConfig->GetNextPortal(teleport->index + 1)) {
    SoundManager::Play("sfx_vent");
    player->TeleportTo(next->transform().position());
  }
}

// Puts the player behind a living NPC picked at random; does nothing when none is alive or there
// is no walkable ground near the spot.
void GameCoreManager::OnUIVentClickHandle() {
  if (!enemies || !player) return;
  const auto& npcs = enemies->list();
  const int count = static_cast<int>(npcs.size());
  if (count == 0) return;
  // The draw is only a starting point, and the loop goes once round the list from there. With 8
  // NPCs and a draw of 57 it begins at 57 % 8 = 1, tries up to 7 and ends with 0, so a living NPC
  // is found whenever there is one.
  const int start = world().random().Range(0, 100);
  EnemyController* chosen = nullptr;
  for (int step = 0; step < count && !chosen; ++step) {
    const auto& npc = npcs[static_cast<size_t>((start + step) % count)];
    if (npc && !npc->isDead) chosen = npc.get();
  }
  if (!chosen) return;
  const engine::Transform& at = chosen->transform();
  engine::NavMeshHit hit;
  // The spot lies kVentBehind behind the NPC's back and is moved onto the NavMesh, so the player
  // does not land inside a wall.
  if (!engine::NavMesh::SamplePosition(at.position() - kVentBehind * at.forward(), kVentSampleRadius, hit)) return;
  // Must come before TeleportTo, since it marks the place the player is leaving.
  StageEffects::SpawnVentPortalEfx(player->transform().position(), kVentEffectTime);
  StageEffects::SpawnVentPortalEfx(hit.position, kVentEffectTime);
  player->TeleportTo(hit.position);
}

void GameCoreManager::OnUICleanClickHandle() {
  if (player) player->UseItem();
  // Null stands for all bodies, unlike the calls after a report or vote, which name one.
  if (enemies) enemies->HiddenDeadBody(nullptr);
}

void GameCoreManager::OnUILightOffClickHandle() {
  if (player) player->UseItem();
  GameCoreLinks::LightActive();
}

void GameCoreManager::OnUIMapClickHandle() {
  // Only the player's reaction happens here; the markers appear when the map's buff reports itself
  // active in OnBuffActiveHandle.
  if (player) player->UseItem();
}

void GameCoreManager::OnMapShowHandle() {
  // Time stops for the map only during play, so the handler does not touch a time scale that
  // another state has set.
  if (GameStateManager::CurrentState() == GameState::Play) world().time().SetTimeScale(0.f);
}

void GameCoreManager::OnMapHideHandle() {
  // When the map closes in another state, such as Pause, time stays as that state left it.
  if (GameStateManager::CurrentState() == GameState::Play) world().time().SetTimeScale(1.f);
}

void GameCoreManager::OnBuffActiveHandle(const EventParam& param) {
  const MessageBuff* buff = param.As<MessageBuff>();
  // The map button's buff is the one that switches on the off-screen markers; other buffs need
  // nothing from this handler.
  if (buff && buff->eventID == EventID::OnUIMapClick) GameCoreLinks::IndicatorActive();
}

void GameCoreManager::OnBuffDeActiveHandle(const EventParam& param) {
  const MessageBuff* buff = param.As<MessageBuff>();
  if (!buff) return;
  // Undoes what the map and lights-off buffs had switched on. The money and clean buffs need no
  // undoing, as they are asked for with BuffIsActive when a piece or a kill is counted.
  if (buff->eventID == EventID::OnUIMapClick) GameCoreLinks::IndicatorReset();
  if (buff->eventID == EventID::OnUILightOffClick) GameCoreLinks::LightReset();
}

void GameCoreManager::OnPointerDownHandle() {
  // A tap on the touch panel continues a paused game; in other states it is ignored.
  if (GameStateManager::CurrentState() == GameState::Pause) GameStateManager::Play();
}

// --- developer shortcuts --------------------------------------------------------------------------------------------

void GameCoreManager::ReadDeveloperShortcuts() {
  if (!developerShortcuts) return;
  // Before the stage is ready there is nothing to win or vote on, so the shortcuts are off in the
  // states up to Init.
  switch (GameStateManager::CurrentState()) {
    case GameState::None:
    case GameState::LoadMain:
    case GameState::Idle:
    case GameState::LoadGame:
    case GameState::Init:
      return;
    default:
      break;
  }
  if (engine::Input::GetButtonDown("Jump")) {
    MessageGSOver over;
    over.gameMode = gameMode;
    over.eventID = EventID::OnEnemyScanDie;
    // Jump wins the stage on the spot, whatever the mode and the gold collected.
    GameStateManager::WaitComplete(over);
  } else if (engine::Input::GetKeyDown(engine::Key::V)) {
    // V opens a vote with no victim, so no body is hidden afterwards. The first living NPC is
    // named as the reporter, or 0 when none is alive.
    MessageGSVote vote;
    vote.voteMode = voteMode;
    const std::vector<int> living = enemies ? enemies->LivingIds() : std::vector<int>{};
    vote.reporterId = living.empty() ? 0 : living.front();
    GameStateManager::Voting(vote);
  }
}

// Names the fields that template data may set. The two object references go through TemplateRefs,
// since JSON cannot hold a handle directly.
void GameCoreManager::DescribeFields(engine::FieldList<GameCoreManager>& f) {
  f.Add("defaultStage", &GameCoreManager::defaultStage);
  f.Add("developerShortcuts", &GameCoreManager::developerShortcuts);
  f.AddCustom("enviroiment",
              [](GameCoreManager& m, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, m.enviroiment); });
  f.AddCustom("goldPiece",
              [](GameCoreManager& m, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, m.goldPiece); });
}
