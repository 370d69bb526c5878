#pragma once
// An effect known by name whose samples are read only when it is first played, so that listing the "Sounds" folder at
// start-up costs a directory read rather than decoding every clip. Decoding happens once; a file that cannot be read
// is reported with its path and reads as absent (the next call tries again).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class LazySoundClip {
 public:
  // `path` is the clip's file; the clip is named `name`.
  LazySoundClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  // Wraps a clip already in memory.
  explicit LazySoundClip(std::shared_ptr<const engine::AudioClip> clip);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool decoded() const { return clip_ != nullptr; }
  // The samples, decoded now if they were not yet; nullptr (with an error line) when the file cannot be read.
  std::shared_ptr<const engine::AudioClip> Get();

  // The file of a built-in sound resource ("Sounds/sfx_click"), or "" when there is none that can be decoded.
  static std::string FindResourceFile(const std::string& resourceName);

 private:
  std::string name_;
  std::string path_;
  std::shared_ptr<const engine::AudioClip> clip_;
};
