#pragma once
// `crewfall render-icons DIR`: draws the shop's picture of every skin and weapon of the catalogues with the game's own
// renderer (a hidden window; SDL_VIDEODRIVER=offscreen needs no display) and writes DIR/skins/<id>.png and
// DIR/weapons/<id>.png, ItemIcons::kSize pixels square. `crewfall render-icons assets/icons` refreshes the shipped
// pictures. Prints one line per picture written.
#include <ostream>
#include <string>

// 0 when every picture was written; 1 when some could not be drawn or written; 2 without a window or content.
int RunRenderIcons(const std::string& folder, std::ostream& out, std::ostream& err);
