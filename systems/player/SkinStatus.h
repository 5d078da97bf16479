#pragma once
// The stored unlock of one face skin. Its two record classes, EyeStatus and MouthStatus, add nothing
// but their class name, under which they are stored.
#include <string>

#include "systems/enums/UnlockMethod.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/player/FaceSpriteData.h"

namespace systems {

class SkinStatus : public PrefsEntity {
 public:
  std::string Id;  // entity id: the skin id
  bool isUnlock = false;
  FaceSpriteData data;  // copied in at load, not stored

  bool IsUnlock() const { return isUnlock || data.unlockMethod == UnlockMethod::Direct; }

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 protected:
  // The members of a skin status under the record class's name.
  template <class T>
  static PrefsSchema SchemaOf(std::string className) {
    return PrefsSchemaBuilder<T>(std::move(className))
        .Id("Id", &SkinStatus::Id)
        .Field("isUnlock", &SkinStatus::isUnlock)
        .Build();
  }
};

}  // namespace systems
