#pragma once
// The stored settings (single entity "SettingManager"): music, effects, vibration and frame-rate
// switches, then the quality level through its property. The start-up services turn this into the
// scene singleton with Init, Save and the quality event.
#include <algorithm>
#include <cstdint>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace services {

class SettingManager : public systems::PrefsEntity {
 public:
  bool _music = true;
  bool _sfx = true;
  bool _vibrator = false;
  bool _fps = false;

  // The quality property (QualityLevel High 0, Low 1): writing clamps to that range. The start-up
  // services add SetQuality, which stores any level.
  std::int32_t Quality() const { return _quality; }
  void WriteQuality(std::int32_t value) { _quality = std::clamp(value, 0, 1); }

  static const systems::PrefsSchema& Schema() {
    static const systems::PrefsSchema schema = systems::PrefsSchemaBuilder<SettingManager>("SettingManager")
                                                   .Field("_music", &SettingManager::_music)
                                                   .Field("_sfx", &SettingManager::_sfx)
                                                   .Field("_vibrator", &SettingManager::_vibrator)
                                                   .Field("_fps", &SettingManager::_fps)
                                                   .Property("quality", &SettingManager::Quality,
                                                             &SettingManager::WriteQuality)
                                                   .Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 private:
  std::int32_t _quality = 0;
};

}  // namespace services
