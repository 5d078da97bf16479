/*
 * Keeps one stored status per listed currency and routes adds, consumes and checks to it by type.
 * Init fills the map from the definitions; before that the map is empty, so adds and consumes on
 * this object only log an error. Changes go to this object's own map, while Amount and
 * VerifyCurrencyEnough read through the registered system, which may be another instance.
 */
#include "systems/currency/CurrencySystem.h"

#include "framework/Injector.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/prefs/PrefsBatch.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/PrefsMapper.h"

namespace systems {

void CurrencySystem::InjectMembers(framework::Injector& inject) { inject(currencySystem); }

void CurrencySystem::Init() {
  if (init) return;
  // Filled locally and moved over at the end, so a throw part-way leaves the system uninitialised
  // with its map untouched.
  std::map<CurrencyType, CurrencyStatus> loaded;
  for (const Currency& definition : datas) {
    CurrencyStatus status = PrefsMapper::Load<CurrencyStatus>(definition.Id());
    // The definition is not part of what is stored. Without this step a status would keep the
    // default type, and its GetId would answer "C_IAP".
    status.SetCurrency(definition);
    if (!loaded.emplace(definition.type, std::move(status)).second) {
      throw engine::Error("The currency " + EnumFieldHandler<CurrencyType>::Format(definition.type) +
                          " is listed twice");
    }
  }
  runtimeCurrency = std::move(loaded);
  init = true;
}

CurrencyStatus* CurrencySystem::Find(CurrencyType type) {
  auto it = runtimeCurrency.find(type);
  return it != runtimeCurrency.end() ? &it->second : nullptr;
}

CurrencyStatus* CurrencySystem::GetCurrency(CurrencyType type) {
  CurrencyStatus* status = Find(type);
  if (status == nullptr) {
    engine::Log::Error("Target Currency not found : " + EnumFieldHandler<CurrencyType>::Format(type), this);
  }
  return status;
}

// Searches the definitions rather than the statuses, so it also works before Init.
Currency CurrencySystem::GetCurrencyData(CurrencyType type) const {
  for (const Currency& definition : datas) {
    if (definition.type == type) return definition;
  }
  return Currency{};
}

std::vector<CurrencyStatus*> CurrencySystem::GetAllCurrency() {
  std::vector<CurrencyStatus*> all;
  // The map is ordered by enum value, so IAP, Coin and Key come before the skill cards whatever
  // the order of the definitions.
  for (auto& [type, status] : runtimeCurrency) all.push_back(&status);
  return all;
}

std::int32_t CurrencySystem::Amount(CurrencyType type) {
  // Uses Find rather than GetCurrency, because asking about an unlisted type is not treated as an
  // error here.
  const CurrencyStatus* status = Registered().Find(type);
  return status != nullptr ? status->GetAmount() : 0;
}

void CurrencySystem::AddCurrency(CurrencyType type, std::int32_t amount, const std::string& /*source*/) {
  if (CurrencyStatus* status = GetCurrency(type)) status->Add(amount);
}

void CurrencySystem::AddCurrency(const CurrencyUsageData& usage, const std::string& source) {
  AddCurrency(usage.type, usage.amount, source);
}

void CurrencySystem::BatchAddCurrency(const std::vector<CurrencyUsageData>& usages, const std::string& source) {
  // Each Add saves on its own; the batch stays open across the loop to join those saves.
  prefs::PrefsBatch batch;
  for (const CurrencyUsageData& usage : usages) AddCurrency(usage, source);
}

bool CurrencySystem::ConsumeCurrency(CurrencyType type, std::int32_t amount, const std::string& /*purpose*/) {
  CurrencyStatus* status = GetCurrency(type);
  return status != nullptr && status->Consume(amount);
}

void CurrencySystem::BatchConsumeCurrency(const std::vector<CurrencyUsageData>& usages, const std::string& purpose) {
  prefs::PrefsBatch batch;
  // A refused consume neither stops nor undoes the others: with 5 keys and 100 coins held, asking
  // for 10 keys and 50 coins takes only the coins.
  for (const CurrencyUsageData& usage : usages) ConsumeCurrency(usage.type, usage.amount, purpose);
}

bool CurrencySystem::VerifyCurrencyEnough(CurrencyType type, std::int32_t amount) {
  const CurrencyStatus* status = Registered().Find(type);
  return status != nullptr && status->GetAmount() >= amount;
}

bool CurrencySystem::VerifyCurrencyEnough(const CurrencyUsageData& usage) {
  return VerifyCurrencyEnough(usage.type, usage.amount);
}

bool CurrencySystem::VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* usages) {
  if (usages == nullptr) return false;
  for (const CurrencyUsageData& usage : *usages) {
    if (!VerifyCurrencyEnough(usage)) return false;
  }
  return true;
}

}  // namespace systems
