/*
 * Opens web and mail addresses through a launcher stored per world. Open checks the address, looks
 * up the current world's launcher and passes it the program name and the address as separate
 * arguments. SpawnDetached has the signature of a launcher and starts a real process.
 */
#include "ui/DesktopLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/scene/World.h"
#include "engine/util/Log.h"

extern char** environ;

namespace {
struct LaunchSlot {
  DesktopLauncher::Launch fn;
};
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

void DesktopLauncher::Set(Launch launch) { engine::World::Current().statics<LaunchSlot>().fn = std::move(launch); }

bool DesktopLauncher::IsAllowedAddress(const std::string& address) {
  // Schemes match in lower case only. Since an accepted address begins with one of them, it cannot
  // be mistaken for a command-line option.
  if (!StartsWith(address, "https://") && !StartsWith(address, "http://") && !StartsWith(address, "mailto:"))
    return false;
  if (address.size() > 4096) return false;
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass instead of counting as negative.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool DesktopLauncher::Open(const std::string& address) {
  if (!IsAllowedAddress(address)) {
    engine::Log::Warning("[UIManager] not an address to open: " + address.substr(0, 80));
    return false;
  }
  engine::World* world = engine::World::CurrentOrNull();
  const Launch* launch = world ? &world->statics<LaunchSlot>().fn : nullptr;
  // Covers both a run without a world and a world whose launcher was not set.
  if (!launch || !*launch) {
    engine::Log::Info("[UIManager] no desktop handler in this run for " + address);
    return false;
  }
  return (*launch)({"xdg-open", address});
}

bool DesktopLauncher::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the list by this null pointer; the strings still belong to argv.
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    engine::Log::Error("Unable to open URL: could not start " + argv[0]);
    return false;
  }
  // Reaped in the background so that no finished handler lingers.
  std::thread([pid] {
    // The thread works on its own copy of the pid, because it can outlive the call.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
