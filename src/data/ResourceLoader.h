#pragma once
// How FileExtend::DOLoadRes reads a built-in resource as a T. Text, bytes, pictures and sounds are supported here;
// another kind joins by specialising ResourceLoader for it with `supported = true` and a Load(name). Sounds load as
// `const engine::AudioClip`: clips are immutable and shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/render/Texture.h"
#include "engine/storage/BuiltInResources.h"
#include "engine/storage/TextAsset.h"
#include "engine/util/Log.h"

template <class T>
struct ResourceLoader {
  static constexpr bool supported = false;
  static std::shared_ptr<T> Load(const std::string&) { return nullptr; }
};

template <>
struct ResourceLoader<engine::TextAsset> {
  static constexpr bool supported = true;
  static std::shared_ptr<engine::TextAsset> Load(const std::string& name) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = name;
    if (!engine::BuiltInResources::ReadText(name, asset->text)) return nullptr;
    return asset;
  }
};

template <>
struct ResourceLoader<std::vector<std::uint8_t>> {
  static constexpr bool supported = true;
  static std::shared_ptr<std::vector<std::uint8_t>> Load(const std::string& name) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    if (!engine::BuiltInResources::ReadBytes(name, *bytes)) return nullptr;
    return bytes;
  }
};

template <>
struct ResourceLoader<engine::Texture> {
  static constexpr bool supported = true;
  static std::shared_ptr<engine::Texture> Load(const std::string& name) {
    auto path = engine::BuiltInResources::Find(name);
    return path ? engine::Texture::Load(*path) : nullptr;
  }
};

template <>
struct ResourceLoader<const engine::AudioClip> {
  static constexpr bool supported = true;
  // "Sounds/sfx_click" or "tracks/theme": the WAV file of that name, else the first file of that name. A file that is
  // no readable sound gives one warning naming it and what is wrong, and no clip.
  static std::shared_ptr<const engine::AudioClip> Load(const std::string& name) {
    auto path = engine::BuiltInResources::Find(name + ".wav");
    if (!path) path = engine::BuiltInResources::Find(name);
    if (!path) return nullptr;
    std::string error;
    std::shared_ptr<const engine::AudioClip> clip = engine::WavReader::Load(*path, &error);
    if (!clip) engine::Log::Warning("[FileHelper] DOLoadRes: " + error);
    return clip;
  }
};
