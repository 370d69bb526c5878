#pragma once
// Reads an animation file (docs/animations.md) into an AnimationSet, checking every field: each mistake becomes one
// AssetProblem naming the file and the field ("clips.Walk.tracks[1].rotate[2]"), all of them in one pass, and a set
// with any problem is not returned. Used at start-up by AnimationLibrary and by the asset checker.
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationSet.h"
#include "engine/templates/AssetProblem.h"

namespace engine {

struct ModelDefinition;

class AnimationReader {
 public:
  // `name` is the set's name (its file name without ".json"); `file` names the file in problems.
  static std::optional<AnimationSet> Parse(std::string_view text, const std::string& name, const std::string& file,
                                           AssetProblems& problems);
  static std::optional<AnimationSet> Load(const std::string& path, const std::string& file, AssetProblems& problems);
  // Every part a clip moves must be a part or anchor of `model` (the set's own "model"): one problem per track that
  // names another.
  static void CheckParts(const AnimationSet& set, const ModelDefinition& model, AssetProblems& problems);
};

}  // namespace engine
