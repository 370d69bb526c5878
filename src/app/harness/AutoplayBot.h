#pragma once
// The autoplay bot (--autoplay): plays the game through the same finger path as a person. It looks at the scene the
// way a player looks at the screen (where the impostor stands, which crewmates still live, where gold lies, which
// buttons show) and answers with touches: the play button on the main screen, the floating joystick dragged toward
// its target along the walkable floor, the attack and item buttons, a vote for a crewmate, next or back on the result
// screen, now and then a shop where it buys what it can afford. It never calls the game directly, so it can only do
// what a person could. Plans at the end of each frame for the next; its random choices come from the world's seeded
// source, so a run repeats exactly. Lives in the world as a system.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/harness/AttemptLog.h"
#include "app/harness/TouchPlan.h"
#include "core/GameState.h"
#include "engine/scene/System.h"

class AutoplayBot final : public engine::System {
 public:
  static constexpr int kStickFinger = 1;        // the steering finger
  static constexpr int kTapFinger = 2;          // buttons
  static constexpr int kPressGap = 20;          // frames between two button presses (panels animate in between)
  static constexpr float kStickRadius = 0.12f;  // of the screen height: a full push of the joystick

  explicit AutoplayBot(engine::World& world) : System(world) {}

  // Starts playing from the next frame; finished attempts are reported to `onLine`.
  void Start(AttemptLog::LineHandler onLine);
  void EndFrame() override;
  const AttemptLog& attempts() const { return *attempts_; }

 private:
  void Decide(int frame, GameState state);
  void OnMenu(int frame);
  void OnPlay(int frame);
  void OnVote(int frame);
  void OnResult(int frame);
  void OnShop(int frame);

  // Taps the first of the paths whose control a person could press now; false when none can be pressed.
  bool Press(int frame, std::initializer_list<std::string_view> paths);
  bool PressObject(int frame, const engine::GameObject& control);
  // Holds the joystick pushed toward `direction` (screen pixels, y down), or lets it go.
  void Steer(int frame, glm::vec2 direction);
  void ReleaseStick(int frame);

  struct Target {
    std::optional<glm::vec3> position;
    bool safe = false;      // no other crewmate would see the kill
    bool crewmate = false;  // a crewmate, not gold
  };
  // The nearest crewmate no other one watches, else the nearest one; in a gold stage the nearest gold.
  Target ChooseTarget(glm::vec3 player) const;
  // A crewmate's body lies on the floor, not yet cleaned up.
  bool BodyOnTheFloor() const;

  std::optional<AttemptLog> attempts_;
  TouchPlan plan_;
  bool started_ = false;
  int nextPressFrame_ = 0;
  bool stickHeld_ = false;
  glm::vec2 stickBase_{0.f};
  GameState lastState_ = GameState::None;
  int stateSince_ = 0;     // frame the current state began
  int menuVisits_ = 0;     // how often the main menu was reached; every few visits go shopping
  bool shopDone_ = false;  // this menu visit's shopping is over
  int shopTries_ = 0;      // presses on a shop button in this menu visit
  bool buyTried_ = false;  // this shop visit has pressed a buy button
  bool carefree_ = false;  // this attempt goes for the nearest crewmate, watched or not
  int inReachSince_ = -1;  // a crewmate in reach since this frame
  int progressCheckFrame_ = 0;
  glm::vec3 progressCheckAt_{0.f};
  int detourUntil_ = 0;     // sidestepping an obstacle until this frame
  float detourSide_ = 1.f;  // which way; the other way the next time
  int backOffUntil_ = 0;    // stepping out of a crewmate's reach until this frame
  int nextVentFrame_ = 0;   // no vent trip before this frame
  int nextCleanFrame_ = 0;  // no clean-up before this frame
};
