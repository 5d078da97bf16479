#include "systems/skill/SkillStatus.h"

namespace systems {

const PrefsSchema& SkillStatus::Schema() {
  static const PrefsSchema schema =
      PrefsSchemaBuilder<SkillStatus>("SkillStatus").Id("id", &SkillStatus::id).Field("level", &SkillStatus::level).Build();
  return schema;
}

}  // namespace systems
