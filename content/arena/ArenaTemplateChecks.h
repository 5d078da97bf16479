#pragma once
// Content checks of the arena's zone templates: every collider tagged "Triggerable" needs a
// TriggerableBase on its node, or the players' trigger reaction would fail at each contact.
#include <string>

namespace engine {
class Template;
}

namespace content {

class ContentErrors;

struct ArenaTemplateChecks {
  // The zone templates and the wall, on the current engine; those not defined there are skipped.
  static void Check(ContentErrors& errors);
  // The path of the first "Triggerable" collider without a zone, or empty.
  static std::string TriggerableWithoutZone(const engine::Template& t);
};

}  // namespace content
