// Engine benchmarks. The run's context names the compiler, the cores and the build flags, since the
// numbers mean little without them.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "tools/bench/BenchmarkSuites.h"

#ifndef MURLO_BENCH_BUILD
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

std::string CompilerName() {
#if defined(__clang__)
  return std::string("clang ") + __VERSION__;
#elif defined(__GNUC__)
  return std::string("GCC ") + __VERSION__;
#else
  return __VERSION__;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("compiler", CompilerName());
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::AddCustomContext("build", MURLO_BENCH_BUILD);
#ifndef __OPTIMIZE__
  benchmark::AddCustomContext("warning", "built without optimisation; numbers are not representative");
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tools::RegisterMemoryBenchmarks();
  tools::RegisterFrameBenchmarks();
  tools::RegisterRoutineBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
