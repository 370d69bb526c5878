/*
 * Builds the whole advert setup in a test world and drives it by frames. A test calls Start once
 * per world, then Show to make a request and Run to let time pass. What comes back is kept in
 * three records: answers from the caller's callback, events from the manager's state changes, and
 * the presenter's list of screen requests.
 */
#pragma once
// A world with the state machine, the main-thread queue, a music source that is playing and the advert facade over
// the local network (fast loads and a short countdown). Records every advert event and what the screens were asked
// to show.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsBehaviour.h"
#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "ads/MediationAdsHelper.h"
#include "audio/MusicManager.h"
#include "core/GameStateManager.h"
#include "core/MainThreadDispatcher.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/WorldTest.h"

// Writes each call as one line with its kind in front, so a test can compare kind, wording and
// order in a single list.
class RecordingPresenter : public AdsPresenter {
 public:
  void ShowLoading(const std::string& m, float seconds) override {
    // The cast drops the decimals: 3 seconds is recorded as 3, not as 3.000000.
    shown.push_back("loading " + m + " " + std::to_string(static_cast<int>(seconds)));
  }
  void ShowNotice(const std::string& m) override { shown.push_back("notice " + m); }
  void ShowError(const std::string& m) override { shown.push_back("error " + m); }
  void HideToast() override { shown.push_back("hide"); }
  void ShowPopup(const std::string& title, const std::string& message, const std::string& confirm,
                 const std::string& cancel) override {
    shown.push_back("popup " + title + " | " + message + " | " + confirm + " | " + cancel);
  }
  std::vector<std::string> shown;
};

class AdsWorldTest : public WorldTest {
 protected:
  static constexpr float kCountdown = 2.f;
  static constexpr float kLoad = 0.5f;

  // The behaviour is a static setting that outlives the world, so a test that chose another one
  // must not pass it on to the next.
  ~AdsWorldTest() override { AdsBehaviourSetting::Set(AdsBehaviour::Fill); }

  void Start(AdsBehaviour behaviour) {
    AdsBehaviourSetting::Set(behaviour);
    world->system<engine::AudioSystem>();
    engine::GameObject& framework = Make("GameManager");
    framework.AddComponent<GameStateManager>();
    framework.AddComponent<MainThreadDispatcher>();

    engine::GameObject& music = Make("Music");
    source = &music.AddComponent<engine::AudioSource>();
    // 8000 samples a second for 60 seconds make a minute of silence; with the loop, the music does
    // not end by itself during a test.
    source->clip = std::make_shared<engine::AudioClip>("theme", 8000, 1, std::vector<std::int16_t>(8000 * 60, 0));
    source->SetLoop(true);
    music.AddComponent<MusicManager>().playOnStart = false;
    source->Play();

    engine::GameObject& ads = Make("AdsManager");
    // Stays inactive until all three components are present and the network has its short times,
    // so that nothing starts with the default ones.
    ads.SetActive(false);
    manager = &ads.AddComponent<AdsManager>();
    network = &ads.AddComponent<LocalAdNetwork>();
    ads.AddComponent<MediationAdsHelper>();
    network->loadSeconds = kLoad;
    network->countdownSeconds = kCountdown;
    ads.SetActive(true);
    // The presenter and the recorder are attached before Init, so nothing that Init sets off is
    // missed.
    AdsManager::SetPresenter(presenter);
    AdsManager::OnStateChanged().Subscribe(
        this, "record", [this](AdType type, AdEvent event, const std::string& placement, const ItemData&) {
          events.push_back(engine::EnumToString(type) + " " + engine::EnumToString(event) + " " + placement);
        });
    manager->Init();
  }

  // Runs frames for `seconds` of the real (and, unpaused, the game) clock.
  void Run(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

  // Appends every answer and does not overwrite, so a request answered twice shows as two entries.
  void Show(const std::string& placement = "Ingame") {
    AdsManager::ShowVideoReward([this](AdEvent e) { answers.push_back(e); }, placement,
                                ItemData{std::nullopt, "AddTime"});
  }

  float timeScale() { return world->time().timeScale(); }
  // Hands over the events so far and leaves the record empty, so the next call returns only what
  // happened since.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  // These three point into the current world. After replacing the world, call Start again before
  // using them.
  AdsManager* manager = nullptr;
  LocalAdNetwork* network = nullptr;
  engine::AudioSource* source = nullptr;
  std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
  std::vector<std::string> events;
  std::vector<AdEvent> answers;
};
