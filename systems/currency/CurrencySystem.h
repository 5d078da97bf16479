#pragma once
// The amount of every currency: the premium currency, coins, keys and one kind of card per skill. Each
// amount is a stored CurrencyStatus, saved at every change; other systems and screens add, consume and
// check amounts by type.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "systems/currency/Currency.h"
#include "systems/currency/CurrencyStatus.h"
#include "systems/currency/CurrencySystemContent.h"
#include "systems/currency/CurrencyUsageData.h"
#include "systems/enums/CurrencyType.h"

namespace systems {

class CurrencySystem : public engine::Cloneable<CurrencySystem, framework::AssetLifeCycle> {
 public:
  using CurrencyUsageData = systems::CurrencyUsageData;
  using CurrencyStatus = systems::CurrencyStatus;
  // Records that no operation uses.
  struct ChestPrize {
    std::string chestSettingId;
  };
  struct ChestPrizeWithAmount {
    std::string chestSettingId;
    std::int32_t amount = 0;
  };

  CurrencySystem() = default;
  explicit CurrencySystem(const CurrencySystemContent& content) : datas(content.datas) {}
  // Copies the editor data only.
  CurrencySystem(const CurrencySystem& other) : Cloneable(other), datas(other.datas) {}

  // Editor data: one definition per currency in use.
  std::vector<Currency> datas;
  // The registered currency system, through which VerifyCurrencyEnough looks amounts up (this one when
  // none is injected).
  CurrencySystem* currencySystem = nullptr;

  void InjectMembers(framework::Injector& inject) override;
  // Once: a status per definition, loaded under its id. A type listed twice fails.
  void Init() override;
  bool IsInit() const { return init; }

  // Non-owning, valid while this system lives; none, with the logged error "Target Currency not found
  // : <type>", for a type without a status.
  CurrencyStatus* GetCurrency(CurrencyType type);
  // The definition; an empty one (type 0, no sprites) when there is none.
  Currency GetCurrencyData(CurrencyType type) const;
  std::vector<CurrencyStatus*> GetAllCurrency();
  // The amount held; 0, without a log, for a type without a status.
  std::int32_t Amount(CurrencyType type);

  // `source` is a label nothing reads ("GamePlay" from the match).
  void AddCurrency(CurrencyType type, std::int32_t amount, const std::string& source = "");
  void AddCurrency(const CurrencyUsageData& usage, const std::string& source = "");
  // Each in order, committed together.
  void BatchAddCurrency(const std::vector<CurrencyUsageData>& usages, const std::string& source = "");
  // `purpose` is not read. False when the type has no status or the consume is refused.
  bool ConsumeCurrency(CurrencyType type, std::int32_t amount, const std::string& purpose = "");
  // Each in order, results not checked, committed together.
  void BatchConsumeCurrency(const std::vector<CurrencyUsageData>& usages, const std::string& purpose = "");

  // False when the type has no status.
  bool VerifyCurrencyEnough(CurrencyType type, std::int32_t amount);
  bool VerifyCurrencyEnough(const CurrencyUsageData& usage);
  // False for no list, true for an empty one; stops at the first record not covered.
  bool VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* usages);

 private:
  CurrencyStatus* Find(CurrencyType type);
  CurrencySystem& Registered() { return currencySystem != nullptr ? *currencySystem : *this; }

  bool init = false;
  // A map: the statuses handed out never move.
  std::map<CurrencyType, CurrencyStatus> runtimeCurrency;
};

}  // namespace systems
