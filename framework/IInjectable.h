#pragma once
// An object whose marked members the application object fills by type. InjectMembers lists them once:
// the base class's first, then the class's own in declaration order, statics included.
namespace framework {

class Injector;

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void InjectMembers(Injector& inject) = 0;
};

}  // namespace framework
