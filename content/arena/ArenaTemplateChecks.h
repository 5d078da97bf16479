#pragma once
// Every collider tagged "Triggerable" needs a TriggerableBase on its node, or the players' trigger
// reaction would fail at each contact. The content check runs it over the arena's templates.
#include <string>

namespace engine {
class Template;
}

namespace content {

struct ArenaTemplateChecks {
  // The path of the first "Triggerable" collider without a zone, or empty.
  static std::string TriggerableWithoutZone(const engine::Template& t);
};

}  // namespace content
