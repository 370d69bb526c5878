#include "flow/ResultScreenLink.h"

// The result screen is not part of this game yet: it answers as absent.

bool ResultScreenLink::Present() { return false; }
void ResultScreenLink::Show(GameState, const EventParam&) {}
void ResultScreenLink::Hide() {}
void ResultScreenLink::Back() {}
UIAnimStatus ResultScreenLink::Status() { return UIAnimStatus::IsHide; }
