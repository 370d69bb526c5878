#pragma once
// A component that records its life-cycle hooks into a shared list, for asserting order and counts.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

struct HookLog {
  std::vector<std::string> entries;
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : entries) n += e == entry ? 1 : 0;
    return n;
  }
};

class HookRecorder : public engine::ComponentT<HookRecorder> {
 public:
  std::shared_ptr<HookLog> hooks = std::make_shared<HookLog>();
  std::string label = "c";

  HookRecorder() = default;
  // A copy (Instantiate, pools) records into a log of its own.
  HookRecorder(const HookRecorder& other) : ComponentT(other), label(other.label) {}

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* hook) { hooks->entries.push_back(label + ":" + hook); }
};
