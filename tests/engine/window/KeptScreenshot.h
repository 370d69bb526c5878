#pragma once
// Where window tests keep their pictures for a reader ("screenshots/<folder>/<name>-<width>x<height>.png" next to the
// test program, the path printed), and a look at whether a picture shows anything at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "engine/render/Texture.h"

class KeptScreenshot {
 public:
  // Saves the picture and fails the test when it cannot.
  static void Keep(const engine::Texture& picture, const std::string& folder, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots" / folder;
    std::filesystem::create_directories(dir);
    const std::filesystem::path file =
        dir / (name + "-" + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + ".png");
    std::string error;
    ASSERT_TRUE(picture.SavePng(file.string(), &error)) << error;
    std::cout << "[ screenshot ] " << file.string() << "\n";
  }
  // How many colours a coarse grid of the picture shows: a blank frame shows one or two.
  static size_t Colours(const engine::Texture& picture) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 7)
      for (int x = 0; x < picture.width(); x += 7) {
        const glm::vec4 c = picture.GetPixel(x, y);
        colours.insert(static_cast<std::uint32_t>(c.x * 255) << 16 | static_cast<std::uint32_t>(c.y * 255) << 8 |
                       static_cast<std::uint32_t>(c.z * 255));
      }
    return colours.size();
  }
};
