#pragma once
// The plain classes the application object creates one instance of at start-up, in ascending order
// (a stable sort keeps the order of registration among equal orders).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/IApplicationLifeCycle.h"
#include "framework/IInjectable.h"
#include "platform/engine/core/TypeName.h"

namespace framework {

struct ResolveTarget {
  std::type_index type = typeid(void);
  std::string name;
  int order = 0;
  std::function<std::shared_ptr<void>()> create;
  std::function<IInjectable*(void*)> asInjectable;
  std::function<IApplicationLifeCycle*(void*)> asLifeCycle;
};

class ResolveTargets {
 public:
  // The game's list, filled by content registration.
  static ResolveTargets& Global();

  template <class T>
  void Add(int order = 0) {
    static_assert(std::is_default_constructible_v<T>, "a resolve target needs a parameterless constructor");
    ResolveTarget target;
    target.type = typeid(T);
    target.name = engine::PlainTypeName<T>();
    target.order = order;
    target.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    target.asInjectable = [](void* p) -> IInjectable* {
      if constexpr (std::is_base_of_v<IInjectable, T>) {
        return static_cast<IInjectable*>(static_cast<T*>(p));
      } else {
        return nullptr;
      }
    };
    target.asLifeCycle = [](void* p) -> IApplicationLifeCycle* {
      if constexpr (std::is_base_of_v<IApplicationLifeCycle, T>) {
        return static_cast<IApplicationLifeCycle*>(static_cast<T*>(p));
      } else {
        return nullptr;
      }
    };
    targets_.push_back(std::move(target));
  }

  // In resolve order.
  std::vector<ResolveTarget> Sorted() const;
  bool Empty() const { return targets_.empty(); }

 private:
  std::vector<ResolveTarget> targets_;
};

}  // namespace framework
