#pragma once
// `crewfall save show [FILE]`: prints a saved game as indented JSON. FILE defaults to the player's save in the data
// folder (--data-dir applies). Reads only; never writes or moves the file. Runs without a world.
#include <ostream>
#include <string>
#include <vector>

// args: the positional arguments after "save show" (at most one: FILE). Returns the process exit code: 0 when the
// file was read, 1 when it is missing or cannot be read (the reason goes to err), 2 for wrong arguments.
int RunSaveShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
