#pragma once
// Item tips and the per-mode tutorials (editor data). Its GetID is not implemented and fails when
// called.
#include <string>
#include <vector>

#include "systems/data/QueryableData.h"
#include "systems/tips/ItemTips.h"
#include "systems/tips/TutorialData.h"

namespace systems {

class TipsData : public engine::Cloneable<TipsData, QueryableData> {
 public:
  using ItemTips = systems::ItemTips;
  using TutorialData = systems::TutorialData;

  std::vector<ItemTips> itemTips;
  std::vector<TutorialData> tutorialData;

  std::string GetID() const override;

  // The one tutorial of a play mode; an empty entry (no id, no steps) when none matches; two fail.
  TutorialData GetTutorialData(const std::string& id) const;
};

}  // namespace systems
