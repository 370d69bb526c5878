/*
 * Write rules for two texts: the test group stays as it is once non-empty, while the source can be
 * replaced later.
 */
#include "data/UserAnalysic.h"

#include "engine/scene/World.h"
#include "engine/util/Random.h"

std::string UserAnalysic::AbTesting() {
  if (!abTesting || abTesting->empty()) {
    static const char* const groups[] = {"A", "B", "C"};
    engine::World* world = engine::World::CurrentOrNull();
    // Without a world the draw is 0, and group "A" is kept.
    int draw = world ? world->random().Range(0, 3) : 0;
    abTesting = groups[draw];
  }
  return *abTesting;
}

void UserAnalysic::SetAbTesting(const std::string& value) {
  if ((!abTesting || abTesting->empty()) && !value.empty()) abTesting = value;
}

void UserAnalysic::SetSource(const std::string& value) {
  if (!value.empty() && value != source.value_or("")) source = value;
}
