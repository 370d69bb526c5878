#pragma once
// Every colour the screens paint with, named by what it is for: night-blue panels, light text, one warm accent for
// the way forward and a few signal colours that mean the same thing on every screen (green goes on, red stops or
// leaves, amber costs an advert, gold is money). Light text reads on every surface and signal colour: at least 3:1
// on a button's face, 4.5:1 on a panel.
#include <glm/glm.hpp>

struct UIPalette {
  // Surfaces, from the back of the screen to the front.
  static constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.11f, 1.f};     // full-screen views (splash, loading)
  static constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.6f};               // shade behind a popup, shields what is under it
  static constexpr glm::vec4 kDimDeep{0.f, 0.f, 0.f, 0.8f};           // behind the map, whose lines need the stage gone
  static constexpr glm::vec4 kVeil{0.f, 0.f, 0.f, 0.35f};             // under a notice: the screen still reads through
  static constexpr glm::vec4 kPanel{0.12f, 0.14f, 0.21f, 0.97f};      // dialogs and shop boxes
  static constexpr glm::vec4 kPanelDeep{0.08f, 0.09f, 0.14f, 0.96f};  // a panel inside a panel, opaque views
  static constexpr glm::vec4 kCard{0.19f, 0.22f, 0.32f, 1.f};         // one item in a list or grid
  static constexpr glm::vec4 kHud{0.09f, 0.11f, 0.17f, 0.8f};  // counters over the stage, the stage shows through
  static constexpr glm::vec4 kTrack{0.2f, 0.23f, 0.33f, 1.f};  // the empty part of a bar
  static constexpr glm::vec4 kShade{0.f, 0.f, 0.f, 0.55f};     // darkens a picture while it counts down
  static constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
  static constexpr glm::vec4 kPicture{1.f, 1.f, 1.f, 1.f};  // a picture in its own colours, or a white shape

  // Text.
  static constexpr glm::vec4 kText{0.96f, 0.96f, 0.98f, 1.f};
  static constexpr glm::vec4 kTextMuted{0.72f, 0.77f, 0.88f, 1.f};
  static constexpr glm::vec4 kInk{0.13f, 0.1f, 0.05f, 1.f};  // text on gold and amber

  // Meanings.
  static constexpr glm::vec4 kAccent{0.95f, 0.34f, 0.24f, 1.f};    // play, the brand, progress
  static constexpr glm::vec4 kConfirm{0.2f, 0.62f, 0.36f, 1.f};    // yes, next, claim, equip
  static constexpr glm::vec4 kCancel{0.72f, 0.25f, 0.25f, 1.f};    // no, close, retry
  static constexpr glm::vec4 kVideo{0.84f, 0.44f, 0.06f, 1.f};     // paid by watching an advert
  static constexpr glm::vec4 kNeutral{0.3f, 0.35f, 0.48f, 1.f};    // back, menu, shops, pause
  static constexpr glm::vec4 kGold{1.f, 0.83f, 0.22f, 1.f};        // coins, the winner
  static constexpr glm::vec4 kLoss{1.f, 0.47f, 0.42f, 1.f};        // the lost stage's title
  static constexpr glm::vec4 kAttack{0.86f, 0.14f, 0.18f, 0.95f};  // the kill button
  static constexpr glm::vec4 kItem{0.17f, 0.44f, 0.8f, 0.94f};     // the stage's item buttons
  static constexpr glm::vec4 kBadge{0.16f, 0.56f, 0.27f, 1.f};     // "AD" tags on buttons
  static constexpr glm::vec4 kAlert{0.64f, 0.11f, 0.13f, 0.92f};   // a crewmate reports
  static constexpr glm::vec4 kReporter{0.8f, 0.42f, 0.08f, 1.f};   // the reporter's tag on the ballot
  static constexpr glm::vec4 kBallot{0.3f, 0.42f, 0.8f, 1.f};      // the ballot's own action
};
