#pragma once
// `crewfall assets check [--assets DIR]`: loads and checks every content file the game knows in an assets folder
// (stage maps: parsed, compiled, built, given their navigation mesh and walked from the player's spawn; JSON
// templates: built through the component registry; models: every field checked, then built; data files: checked by
// their own loaders where those exist; language files: read, and holding every key any language, the code or a template
// label uses). Prints "ok  <file>" or "FAIL  <file>" per file, then each problem indented; runs in a scratch world of
// its own.
#include <ostream>
#include <string>

// Returns 0 when every file is fine, 1 when any file has a problem, 2 when the folder cannot be checked at all.
int RunAssetsCheck(const std::string& assetsDir, std::ostream& out, std::ostream& err);
