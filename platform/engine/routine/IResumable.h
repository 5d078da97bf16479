#pragma once
// Something an executor can step once per frame.
namespace engine {

class IResumable {
 public:
  virtual ~IResumable() = default;
  virtual void Resume(double dt) = 0;
  virtual bool Finished() const = 0;
};

}  // namespace engine
