#pragma once
// The font sizes of every screen, in canvas units of the 1280 x 720 reference. Each step is about a fifth larger
// than the one below; the smallest still reads on a 360-pixel-high phone (half size there).
struct UITypeScale {
  static constexpr float kDisplay = 96.f;  // the splash's name, the perfect-kill banner
  static constexpr float kHero = 60.f;     // a stage's won or lost title, big numbers
  static constexpr float kTitle = 50.f;    // a dialog's or shop's title
  static constexpr float kHeading = 42.f;  // values on counters, secondary titles
  static constexpr float kBody = 34.f;     // messages and button captions
  static constexpr float kLabel = 30.f;    // names, smaller captions
  static constexpr float kCaption = 28.f;  // counters' titles, tags
  static constexpr float kSmall = 24.f;    // badges and marks
};
