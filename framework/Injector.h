#pragma once
// Fills the marked members of one object. The rule for each member is chosen at compile time from its
// declared type, in this order: the match controller; the application object; the component system of
// exactly that type; the asset system (clone) of exactly that type; the current rules object for any
// IGamePlayData type; else the resolve target of exactly that type. A member with no match keeps its
// value. With a type filter, only members whose declared type is listed are filled.
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/IGamePlayData.h"
#include "platform/engine/core/Ref.h"

namespace framework {

class ApplicationController;
class AssetLifeCycle;
class ComponentLifeCycle;
class GamePlayController;

class Injector {
 public:
  Injector(ApplicationController& application, const std::vector<std::type_index>* types);

  template <class T>
  void operator()(T*& member) {
    if (!Wanted(typeid(T))) return;
    if (T* value = Find<T>()) member = value;
  }

  template <class T>
  void operator()(engine::Ref<T>& member) {
    if (!Wanted(typeid(T))) return;
    if (T* value = Find<T>()) member = engine::Ref<T>(value);
  }

 private:
  template <class T>
  T* Find() {
    if constexpr (std::is_base_of_v<GamePlayController, T>) {
      return Downcast<T, GamePlayController>(Controller());
    } else if constexpr (std::is_base_of_v<ApplicationController, T>) {
      return Downcast<T, ApplicationController>(Application());
    } else if constexpr (std::is_base_of_v<ComponentLifeCycle, T> && !std::is_same_v<ComponentLifeCycle, T>) {
      return dynamic_cast<T*>(ComponentSystem(typeid(T)));
    } else if constexpr (std::is_base_of_v<AssetLifeCycle, T> && !std::is_same_v<AssetLifeCycle, T>) {
      return dynamic_cast<T*>(AssetSystem(typeid(T)));
    } else if constexpr (std::is_base_of_v<IGamePlayData, T>) {
      return dynamic_cast<T*>(RulesObject());
    } else {
      return static_cast<T*>(ResolveTarget(typeid(T)));
    }
  }

  template <class T, class Base>
  static T* Downcast(Base* base) {
    if constexpr (std::is_same_v<T, Base>) {
      return base;
    } else {
      return dynamic_cast<T*>(base);
    }
  }

  bool Wanted(const std::type_index& type) const;
  GamePlayController* Controller() const;
  ApplicationController* Application() const { return &application_; }
  ComponentLifeCycle* ComponentSystem(const std::type_index& type) const;
  AssetLifeCycle* AssetSystem(const std::type_index& type) const;
  IGamePlayData* RulesObject() const;
  void* ResolveTarget(const std::type_index& type) const;

  ApplicationController& application_;
  const std::vector<std::type_index>* types_;
};

}  // namespace framework
