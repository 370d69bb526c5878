// The palette's text colours read on the surfaces the screens put them on: captions on buttons need 3:1 (they are
// large), words on panels 4.5:1, measured as relative luminance contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/UIPalette.h"

namespace {

// Undoes the sRGB curve for one channel in 0 to 1: a straight line near black, a power curve above
// it. A channel of 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
// The three weights add up to 1, so white has luminance 1 and black 0. Alpha is ignored: a
// see-through surface is measured as if it were solid.
float Luminance(glm::vec4 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
// The order of the arguments does not matter, as the lighter colour always goes on top of the
// fraction. White on black gives 1.05 / 0.05 = 21, and equal colours give 1. Mid grey (0.5) on
// white gives about 1.05 / 0.264 = 3.98, enough for a caption but not for words.
float Contrast(glm::vec4 a, glm::vec4 b) {
  const float hi = std::max(Luminance(a), Luminance(b)), lo = std::min(Luminance(a), Luminance(b));
  return (hi + 0.05f) / (lo + 0.05f);
}

struct Pairing {
  const char* what;
  glm::vec4 text;
  glm::vec4 surface;
  float atLeast;
};

TEST(UIPaletteTest, TextReadsOnEverySurfaceItIsPutOn) {
  constexpr float kCaption = 3.f, kWords = 4.5f;
  const Pairing pairings[] = {
      {"caption on play", UIPalette::kText, UIPalette::kAccent, kCaption},
      {"caption on confirm", UIPalette::kText, UIPalette::kConfirm, kCaption},
      {"caption on cancel", UIPalette::kText, UIPalette::kCancel, kCaption},
      {"caption on an advert's button", UIPalette::kText, UIPalette::kVideo, kCaption},
      {"caption on a plain button", UIPalette::kText, UIPalette::kNeutral, kCaption},
      {"caption on an item", UIPalette::kText, UIPalette::kItem, kCaption},
      {"caption on the kill button", UIPalette::kText, UIPalette::kAttack, kCaption},
      {"caption on the ballot's button", UIPalette::kText, UIPalette::kBallot, kCaption},
      {"advert badge", UIPalette::kText, UIPalette::kBadge, kCaption},
      {"reporter tag", UIPalette::kText, UIPalette::kReporter, kCaption},
      {"report alert", UIPalette::kText, UIPalette::kAlert, kCaption},
      {"price on gold", UIPalette::kInk, UIPalette::kGold, kWords},
      {"words on a panel", UIPalette::kText, UIPalette::kPanel, kWords},
      {"words on a card", UIPalette::kText, UIPalette::kCard, kWords},
      {"quiet words on a card", UIPalette::kTextMuted, UIPalette::kCard, kWords},
      {"quiet words on a panel", UIPalette::kTextMuted, UIPalette::kPanel, kWords},
      {"counters over the stage", UIPalette::kText, UIPalette::kHud, kWords},
      {"coins on a panel", UIPalette::kGold, UIPalette::kPanel, kWords},
      {"the lost title", UIPalette::kLoss, UIPalette::kBackdrop, kWords},
      {"the splash's name", UIPalette::kAccent, UIPalette::kBackdrop, kWords},
  };
  // A pair that falls short is reported by its name and the loop goes on, so one run shows every
  // bad pair after a colour change.
  for (const Pairing& p : pairings) EXPECT_GE(Contrast(p.text, p.surface), p.atLeast) << p.what;
}

}  // namespace
