/*
 * Builds the engine in a fixed order of platform, types, engine, scope and modules, and after each
 * test reports every logged error that no expected text covers.
 */
#include "tests/support/HeadlessEngine.h"

#include "content/RegisterModules.h"
#include "content/RegisterTypes.h"

namespace testsupport {

HeadlessEngine::HeadlessEngine(std::string name, std::uint64_t seed, bool withModules)
    : platform_(1.7e9),
      engine_(
          [&] {
            // Registering here, inside the initializer of engine_, puts the types in place before
            // the engine is constructed.
            content::RegisterTypes();
            engine::EngineConfig config;
            config.name = std::move(name);
            config.seed = seed;
            return config;
          }(),
          platform_),
      scope_(engine_) {
  if (withModules) content::RegisterModules(engine_);
}

HeadlessEngine::~HeadlessEngine() { engine_.Shutdown(); }

HeadlessEngineTest::HeadlessEngineTest() = default;
HeadlessEngineTest::~HeadlessEngineTest() = default;

std::size_t HeadlessEngineTest::ErrorCount(const std::string& text) const {
  std::size_t n = 0;
  for (const auto& e : capture_.Errors()) {
    if (e.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

void HeadlessEngineTest::TearDown() {
  for (const auto& e : capture_.Errors()) {
    bool expected = false;
    // An expected text matches anywhere in the message, so an empty one would excuse every error.
    for (const auto& text : expectedErrors_) {
      if (e.text.find(text) != std::string::npos) expected = true;
    }
    if (!expected) ADD_FAILURE() << "Unexpected error logged: " << e.text;
  }
}

}  // namespace testsupport
