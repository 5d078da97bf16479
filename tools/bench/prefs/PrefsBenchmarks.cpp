// Save of a typical profile with 0, 1 and 50 keys changed (synchronous NORMAL and FULL), one mapper save
// of an entity, and the full start-up load: store, mapper loads of every entity, content with checks.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/song/SongScore.h"
#include "tools/bench/prefs/TypicalProfile.h"

#ifndef MURLO_BENCH_BUILD
// Used when the build passes no name of its own, so the context entry in main is still filled.
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

namespace fs = std::filesystem;

// A temporary folder holding a store with the typical profile.
class ProfileFolder {
 public:
  // Writes the profile through a short-lived engine that is gone when the constructor returns, so
  // the benchmarks start from a filled folder and open it themselves.
  explicit ProfileFolder(bool fullSync) {
    std::string pattern = (fs::temp_directory_path() / "murlo-bench-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in place, hence the writable buffer.
    path_ = mkdtemp(pattern.data());
    // Has to come before Open, which reads the options.
    options_.fullSync = fullSync;
    engine::HeadlessPlatform platform;
    engine::EngineConfig config;
    config.prefs = Open();
    engine::Engine world(config, platform);
    // WriteTypicalProfile takes no store; it works on the engine in scope, whose config carries
    // the one just opened.
    engine::EngineScope scope(world);
    benchprefs::WriteTypicalProfile();
  }
  ~ProfileFolder() {
    // The error code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Opens the folder anew on each call with the same options, so the writing engine and the
  // measured code have separate store objects.
  std::shared_ptr<prefs::PrefsStore> Open() const {
    prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::Open(path_, options_);
    return std::shared_ptr<prefs::PrefsStore>(std::move(result.store));
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  prefs::SqlitePrefsOptions options_;
};

void BM_SaveTypicalProfile(benchmark::State& state) {
  const bool fullSync = state.range(0) != 0;
  const int changed = static_cast<int>(state.range(1));
  ProfileFolder folder(fullSync);
  // Declared after the folder, so the store is released before the folder is deleted.
  std::shared_ptr<prefs::PrefsStore> store = folder.Open();
  const std::vector<std::string> keys = benchprefs::ScoreKeys();
  std::int32_t value = 0;
  for (auto _ : state) {
    // A new value in each iteration makes every SetInt a real change; repeating the old one might
    // leave nothing to save.
    ++value;
    // Takes the first keys of the list, 50 at most out of 300. With 0 changed, the loop does
    // nothing and only the bare Save is timed.
    for (int i = 0; i < changed; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], value);
    if (!store->Save()) state.SkipWithError("save failed");
  }
  state.counters["keys"] = static_cast<double>(store->KeyCount());
  state.SetLabel(fullSync ? "synchronous=FULL" : "synchronous=NORMAL");
}
// Two sync modes by three change counts make six runs.
BENCHMARK(BM_SaveTypicalProfile)
    ->ArgNames({"full", "changed"})
    ->ArgsProduct({{0, 1}, {0, 1, 50}})
    ->Unit(benchmark::kMicrosecond);

void BM_MapperSaveOneEntity(benchmark::State& state) {
  ProfileFolder folder(false);
  engine::HeadlessPlatform platform;
  engine::EngineConfig config;
  config.prefs = folder.Open();
  engine::Engine world(config, platform);
  engine::EngineScope scope(world);
  systems::SongScore score;
  // An id that WriteTypicalProfile has already stored, so the save updates an existing score
  // instead of adding one.
  score.id = "Song7_Author7_TwoTeams";
  for (auto _ : state) {
    // Changes a field so that no save repeats the one before.
    ++score.star;
    systems::PrefsMapper::Save(score);
  }
}
BENCHMARK(BM_MapperSaveOneEntity)->Unit(benchmark::kMicrosecond);

void BM_StartUpLoad(benchmark::State& state) {
  // Outside the loop, so writing the profile isn't timed; opening the store is, since each
  // iteration builds its engine from scratch.
  ProfileFolder folder(false);
  for (auto _ : state) {
    engine::HeadlessPlatform platform;
    engine::EngineConfig config;
    config.prefs = folder.Open();
    engine::Engine world(config, platform);
    engine::EngineScope scope(world);
    benchprefs::LoadTypicalProfile();
    content::RegisterContent(world);
    const content::ContentLoadResult result = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
    if (!result.Ok()) state.SkipWithError("content errors");
    // Shutdown is no part of starting up, so the clock stops for it.
    state.PauseTiming();
    world.Shutdown();
    state.ResumeTiming();
  }
  std::error_code ec;
  state.counters["fileBytes"] = static_cast<double>(fs::file_size(folder.Path() / "prefs.db", ec));
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

std::string CompilerName() {
#if defined(__clang__)
  // __VERSION__ is a string literal in both compilers, which is why it can be appended directly.
  return std::string("clang ") + __VERSION__;
#else
  return std::string("GCC ") + __VERSION__;
#endif
}

}  // namespace

// Replaces the library's stock main so that compiler, core count and build name get into the
// report; they are added before the benchmarks run.
int main(int argc, char** argv) {
  benchmark::AddCustomContext("compiler", CompilerName());
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::AddCustomContext("build", MURLO_BENCH_BUILD);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever is left is a mistake, such as a
  // mistyped filter, and ends the run with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
