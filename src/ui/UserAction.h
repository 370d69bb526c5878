#pragma once
// Marks code that runs in answer to a player's press, so that services which leave the game (the desktop's handler
// for addresses) act only for the player and never for a timer, a script or content. Wrap a button's listener with
// Bind; code that continues the press later (after a capture) carries the mark with Scope. Main thread.
#include <functional>

class UserAction {
 public:
  class Scope {
   public:
    explicit Scope(bool byPlayer = true);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool counted_;
  };
  // True while a Scope of the player's is open in the current world.
  static bool active();
  static std::function<void()> Bind(std::function<void()> listener);
};
