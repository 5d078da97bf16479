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

  // A T registered under the type `As` (a base of T, for a seam served under its interface): members
  // declared as As get it, and the instance pointer is the As part of the T.
  template <class T, class As = T>
  void Add(int order = 0) {
    static_assert(std::is_default_constructible_v<T>, "a resolve target needs a parameterless constructor");
    static_assert(std::is_base_of_v<As, T>, "a resolve target is registered under itself or a base");
    ResolveTarget target;
    target.type = typeid(As);
    target.name = engine::PlainTypeName<T>();
    target.order = order;
    target.create = [] { return std::static_pointer_cast<void>(std::static_pointer_cast<As>(std::make_shared<T>())); };
    target.asInjectable = [](void* p) -> IInjectable* {
      if constexpr (std::is_base_of_v<IInjectable, T>) {
        return static_cast<IInjectable*>(static_cast<T*>(static_cast<As*>(p)));
      } else {
        return nullptr;
      }
    };
    target.asLifeCycle = [](void* p) -> IApplicationLifeCycle* {
      if constexpr (std::is_base_of_v<IApplicationLifeCycle, T>) {
        return static_cast<IApplicationLifeCycle*>(static_cast<T*>(static_cast<As*>(p)));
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
