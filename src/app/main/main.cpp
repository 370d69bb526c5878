// crewfall: entry point. Parses the command line and hands over to the headless run, the window or a tool command.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "crewfall: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  const CommandLine& cl = *parsed.options;
  switch (cl.mode) {
    case CommandLine::Mode::Help:
      std::cout << UsageText();
      return 0;
    case CommandLine::Mode::Headless: {
      HeadlessResult r = RunHeadless(cl.frames < 0 ? 600 : cl.frames, cl.seed);
      std::cout << r.summary << "\n";
      return 0;
    }
    case CommandLine::Mode::AssetsCheck:
      std::cerr << "crewfall: the asset checker is not built yet\n";
      return 2;
    case CommandLine::Mode::SaveShow:
      std::cerr << "crewfall: 'save show' is not built yet\n";
      return 2;
    case CommandLine::Mode::View:
    case CommandLine::Mode::Play:
      std::cerr << "crewfall: this build has no window yet; run with --headless\n";
      return 2;
  }
  return 2;
}
