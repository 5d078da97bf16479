/*
 * Counts the passes of a coroutine that resumes once per frame. StarBenchmark checks the sample
 * time and starts Measure as a routine; the result leaves it through the log and the optional
 * callback.
 */
#include "utility/benchmark/Benchmarker.h"

#include <charconv>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"

namespace utility {
namespace {

// The shortest text that reads back as the same float.
std::string ShortestText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the end pointer gives the length.
  return std::string(buffer, result.ptr);
}

engine::Routine Measure(int sampleTime, std::function<void(float)> onComplete) {
  int frames = 0;
  const double start = engine::Time::GetTime();
  engine::Log::Error("BenchMark Start");
  while (engine::Time::GetTime() - start < sampleTime) {
    ++frames;
    co_await engine::NextFrame{};
  }
  // Divides by the requested time, not the elapsed one: 300 frames with a sampleTime of 5 give 60.
  const float average = static_cast<float>(frames) / static_cast<float>(sampleTime);
  engine::Log::Error("BenchMark Done");
  engine::Log::Error("平均FPS :" + ShortestText(average));
  if (onComplete) onComplete(average);
}

}  // namespace

engine::Node* Benchmarker::instanceNode = nullptr;

void Benchmarker::StarBenchmark(int sampleTime, std::function<void(float)> OnComplete) {
  // Also keeps the division in Measure away from zero.
  if (sampleTime <= 0) {
    engine::Log::Error("Benchmarker.StarBenchmark: the sample time must be positive, not " + std::to_string(sampleTime));
    return;
  }
  StartRoutine(Measure(sampleTime, std::move(OnComplete)));
}

}  // namespace utility
