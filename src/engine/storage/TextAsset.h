#pragma once
// A built-in resource read as text (language tables and other JSON); made by the resource loaders, owned by the
// caller that asked for it.
#include <string>

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace engine
