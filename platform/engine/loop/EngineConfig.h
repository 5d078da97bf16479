#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace prefs {
class PrefsStore;
}

namespace engine {

struct EngineConfig {
  std::string name = "engine";
  std::uint64_t seed = 1;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  // The preferences store; none gives a new in-memory store.
  std::shared_ptr<prefs::PrefsStore> prefs;
};

}  // namespace engine
