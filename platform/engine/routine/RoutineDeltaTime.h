#pragma once
// The frame time handed to the resume in progress; 0 outside every resume.
namespace engine {

double RoutineDeltaTime();

// Sets the routine frame time for its lifetime and restores the previous value.
class RoutineDeltaScope {
 public:
  explicit RoutineDeltaScope(double dt);
  ~RoutineDeltaScope();
  RoutineDeltaScope(const RoutineDeltaScope&) = delete;
  RoutineDeltaScope& operator=(const RoutineDeltaScope&) = delete;

 private:
  double previous_;
};

}  // namespace engine
