#pragma once
// Base of the two top-level managers (gameplay and screens): turns each game state notification into one handler call
// and publishes the manager in a per-type static `instance` (the last one created wins). `Play` after `Pause` arrives
// as ResumeGame.
#include <functional>
#include <string>

#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class GameManagerBaseCommon {
 public:
  static constexpr const char* GameTweenId = "GAME_TWEEN_ID";
  // Time scale from 1 to endValue over timeAnimation seconds (cubic ease-out, real time), then actionOnDone.
  static void DOSlowMotion(float endValue, float timeAnimation, std::function<void()> actionOnDone = {});
  // After timeDelay seconds, time scale from its present value back to 1 (cubic ease-out, real time).
  static void DOStopSlowMotion(float timeAnimation, float timeDelay, std::function<void()> actionOnDone = {});
};

template <class T>
class GameManagerBase : public engine::ComponentT<T>, public GameManagerBaseCommon {
 public:
  static T* instance() { return ManagerInstance<T>::Get(); }

  void Awake() override {
    ManagerInstance<T>::Publish(static_cast<T&>(*this));
    this->world().application().vSyncCount = 0;
    this->world().application().targetFrameRate = 60;
  }

  void Start() override {
    // Never removed: the managers live for the whole run, and the subscription dies with this component if not.
    GameStateManager::Subscribe(this, "GameManagerBase.StateManager_OnStateChanged",
                                [this](GameState current, GameState last, const EventParam& data) {
                                  StateManager_OnStateChanged(current, last, data);
                                });
  }

  void StateManager_OnStateChanged(GameState current, GameState last, const EventParam& data) {
    switch (current) {
      case GameState::LoadMain:
        LoadMain(data);
        break;
      case GameState::Idle:
        IdleGame(data);
        break;
      case GameState::LoadGame:
        LoadGame(data);
        break;
      case GameState::Init:
        InitGame(data);
        break;
      case GameState::Ready:
        ReadyGame(data);
        break;
      case GameState::Play:
        if (last == GameState::Pause)
          ResumeGame(data);
        else
          PlayGame(data);
        break;
      case GameState::Pause:
        PauseGame(data);
        break;
      case GameState::RebornContinue:
        RebornContinueGame(data);
        break;
      case GameState::RebornCheckPoint:
        RebornCheckPointGame(data);
        break;
      case GameState::WaitGameOver:
        WaitingGameOver(data);
        break;
      case GameState::GameOver:
        GameOver(data);
        break;
      case GameState::WaitComplete:
        WaitingGameComplete(data);
        break;
      case GameState::Complete:
        CompleteGame(data);
        break;
      case GameState::Restart:
        RestartGame(data);
        break;
      case GameState::Next:
        NextGame(data);
        break;
      case GameState::Tutorial:
        TutotialGame(data);
        break;
      case GameState::InShop:
        GoToShop(data);
        break;
      case GameState::Chatting:
        GoToChatting(data);
        break;
      case GameState::Voting:
        GoToVoting(data);
        break;
      case GameState::None:
      case GameState::WaitReborn:
        break;
    }
  }

 protected:
  virtual void IdleGame(const EventParam& data) = 0;
  virtual void LoadGame(const EventParam& data) = 0;
  virtual void InitGame(const EventParam& data) = 0;
  virtual void PlayGame(const EventParam& data) = 0;
  virtual void PauseGame(const EventParam& data) = 0;
  virtual void ResumeGame(const EventParam& data) = 0;
  virtual void RestartGame(const EventParam& data) = 0;
  virtual void NextGame(const EventParam& data) = 0;
  virtual void WaitingGameOver(const EventParam& data) = 0;
  virtual void WaitingGameComplete(const EventParam& data) = 0;
  virtual void RebornContinueGame(const EventParam& data) = 0;
  virtual void RebornCheckPointGame(const EventParam& data) = 0;
  virtual void GameOver(const EventParam& data) = 0;
  virtual void CompleteGame(const EventParam& data) = 0;
  virtual void ReadyGame(const EventParam& data) = 0;
  virtual void LoadMain(const EventParam&) {}
  virtual void TutotialGame(const EventParam&) {}
  virtual void GoToShop(const EventParam&) {}
  virtual void GoToChatting(const EventParam&) {}
  virtual void GoToVoting(const EventParam&) {}
};
