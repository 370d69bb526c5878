#include "world/stagemap/StageNavigation.h"

void StageNavigation::AddSurface(engine::TemplateNode& /*root*/, const StageMap& /*map*/) {}

void StageNavigation::CheckPaths(engine::GameObject& /*stage*/, const StageMap& /*map*/, const std::string& /*file*/,
                                 engine::AssetProblems& /*problems*/) {}
