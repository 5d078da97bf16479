#pragma once
// Measures the average frames per second over a number of seconds of game time and logs it.
#include <functional>

#include "platform/engine/scene/Node.h"
#include "utility/singleton/EngineSingleton.h"

namespace utility {

class Benchmarker : public engine::Cloneable<Benchmarker, EngineSingleton<Benchmarker>> {
 public:
  enum class BenchMarkResult { High = 0, Mid = 1, Low = 2, Faild = 3 };

  // Nothing uses it.
  static engine::Node* instanceNode;

  // Counts frames from this one while less than `sampleTime` seconds of game time have passed, then
  // logs the average and hands it to OnComplete. A sampleTime of 0 or less is logged and ignored.
  void StarBenchmark(int sampleTime, std::function<void(float)> OnComplete);
};

}  // namespace utility
