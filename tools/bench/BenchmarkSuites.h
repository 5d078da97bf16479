#pragma once
// Registration of each group of benchmarks. main registers them in a fixed order: the peak-memory case
// first, before other cases have grown the heap.
namespace tools {

void RegisterMemoryBenchmarks();
void RegisterFrameBenchmarks();
void RegisterRoutineBenchmarks();

}  // namespace tools
