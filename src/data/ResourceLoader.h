#pragma once
// How FileExtend::DOLoadRes reads a built-in resource as a T. Text, bytes and pictures are supported here; another
// kind (an audio clip) joins by specialising ResourceLoader for it with `supported = true` and a Load(name).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/storage/BuiltInResources.h"
#include "engine/storage/TextAsset.h"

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
