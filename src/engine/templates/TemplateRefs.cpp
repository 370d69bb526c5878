/*
 * Reading a reference field queues its path and a setter in the Pending that the current Scope has
 * installed for this thread; the handle stays empty until the setter is run with its target.
 */
#include "engine/templates/TemplateRefs.h"

namespace engine {
namespace {
thread_local TemplateRefs::Pending* currentPending = nullptr;
}  // namespace

// Keeping the previous list lets scopes nest, provided they end in reverse order on the thread
// that opened them.
TemplateRefs::Scope::Scope(Pending& pending) : previous_(currentPending) { currentPending = &pending; }
TemplateRefs::Scope::~Scope() { currentPending = previous_; }

std::string TemplateRefs::Defer(const nlohmann::json& v, Resolve resolve) {
  if (v.is_null()) return "";
  if (!v.is_string()) return "expected an object path (text) or null";
  if (!currentPending) return "object paths can only be used inside a template";
  currentPending->entries.push_back({v.get<std::string>(), std::move(resolve), currentPending->where});
  return "";
}

GameObject* TemplateRefs::Find(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts stay on the current object, so "" gives the root and "A//B" equals "A/B".
    if (!part.empty() && part != ".") at = at->FindChild(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

std::string TemplateRefs::Read(const nlohmann::json& v, Handle<GameObject>& out) {
  out.reset();
  // The setter keeps a reference to the field, so the field must not move or die before the queue
  // is run.
  return Defer(v, [&out](GameObject& target) {
    out = target.handle();
    return std::string();
  });
}

std::string TemplateRefs::Read(const nlohmann::json& v, Handle<Transform>& out) {
  out.reset();
  return Defer(v, [&out](GameObject& target) {
    out = Handle<Transform>(&target.transform());
    return std::string();
  });
}

}  // namespace engine
