#include "audio/LazySoundClip.h"

#include <filesystem>

#include "engine/audio/WavReader.h"
#include "engine/storage/BuiltInResources.h"
#include "engine/util/Log.h"

LazySoundClip::LazySoundClip(std::shared_ptr<const engine::AudioClip> clip)
    : name_(clip ? clip->name() : std::string()), clip_(std::move(clip)) {}

std::shared_ptr<const engine::AudioClip> LazySoundClip::Get() {
  if (clip_ || path_.empty()) return clip_;
  std::string error;
  auto read = engine::WavReader::Load(path_, &error);
  if (!read) {
    engine::Log::Error("[Audio] " + path_ + ": " + error);
    return nullptr;
  }
  // The file's own name may differ in case or extension from the name it is played by.
  clip_ = read->name() == name_
              ? read
              : std::make_shared<const engine::AudioClip>(name_, read->frequency(), read->channels(), read->samples());
  return clip_;
}

std::string LazySoundClip::FindResourceFile(const std::string& resourceName) {
  auto path = engine::BuiltInResources::Find(resourceName);
  if (!path) return "";
  // WAV is the one format the engine decodes; anything else beside the clips (notes, sources) is not a sound.
  if (std::filesystem::path(*path).extension() != ".wav") return "";
  return *path;
}
