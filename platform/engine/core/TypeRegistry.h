/*
 * Turns C++ member pointers into callbacks that are found by name and work on Object and Value.
 * Add registers a TypeInfo at once and returns a TypeBuilder, whose chained calls edit that
 * registered entry in place; AddEnum and EnumBuilder do the same for enums. The callbacks get from
 * Object back to T with SelfOf, and between members and Value with ToValue and FromValue. Bases
 * must be registered before their subclasses and enums before the members that use them, since
 * both are looked up during the chain.
 */
#pragma once
// TypeRegistry: the explicit registry of C++ types, their named properties and handlers, and enums,
// for content and tools that name them as text. It is filled by explicit Add calls at start-up (nothing
// registers itself); after that it is only read, so it has no lock. Global() is the process's
// registry; tests may build their own.
//
//   registry.Add<Player>("Game.Player").Base<Actor>()
//       .Property("speed", &Player::speed).Alias("moveSpeed").Tag("tuning")
//       .Property("hp", &Player::Hp, &Player::SetHp)
//       .Handler("OnClick", &Player::OnClick).Group("UI");
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EnumInfo.h"
#include "platform/engine/core/EventAccess.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/HandlerInfo.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/PropertyInfo.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/TypeInfo.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/core/Value.h"

namespace engine {

namespace registry_detail {

template <class F>
inline constexpr bool kIsRef = false;
template <class U>
inline constexpr bool kIsRef<Ref<U>> = true;

// Compares exact types, so short or const int does not count; getter results and handler arguments
// are decayed before they are tested.
template <class F>
inline constexpr bool kIsPlain =
    std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, std::int64_t> ||
    std::is_same_v<F, float> || std::is_same_v<F, double> || std::is_same_v<F, std::string> ||
    std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4> ||
    std::is_same_v<F, Quat> || std::is_same_v<F, Color>;

// What a property or handler argument may be: a Value kind, a Ref to an Object class, or an enum.
template <class F>
inline constexpr bool kIsSupported = kIsPlain<F> || kIsRef<F> || std::is_enum_v<F>;

// Every Ref<U> maps to the one kind Object; which U it was is kept apart, in
// PropertyInfo::objectType.
template <class F>
constexpr ValueKind KindOf() {
  if constexpr (kIsRef<F>) {
    return ValueKind::Object;
  } else if constexpr (std::is_enum_v<F>) {
    return ValueKind::Enum;
  } else {
    return Value::KindOf<F>();
  }
}

// An enum travels as its registered name plus a 64-bit number, so that FromValue can refuse a
// value of another enum.
template <class F>
Value ToValue(const F& field, const std::string& enumName) {
  if constexpr (std::is_enum_v<F>) {
    return Value::Enum(enumName, static_cast<std::int64_t>(field));
  } else {
    return Value(field);
  }
}

// False when the value does not fit F; `out` is then unchanged.
template <class F>
bool FromValue(const Value& value, const std::string& enumName, F& out) {
  if constexpr (kIsRef<F>) {
    using U = typename F::element_type;
    // None clears a Ref and counts as success.
    if (value.IsNone()) {
      out = nullptr;
      return true;
    }
    if (!value.Is<Ref<Object>>()) return false;
    const Ref<Object>& ref = value.AsObject();
    // A Ref<Object> is copied whole and so keeps the slot of a destroyed object. Other Refs need
    // the live object for the cast, so a destroyed one becomes an empty Ref, still reported as
    // success.
    if constexpr (std::is_same_v<U, Object>) {
      out = ref;
    } else {
      Object* object = ref.Get();
      if (object == nullptr) {
        out = nullptr;
        return true;
      }
      U* typed = dynamic_cast<U*>(object);
      // Returning before the assignment keeps out unchanged when the object is of another class.
      if (typed == nullptr) return false;
      out = typed;
    }
    return true;
  } else if constexpr (std::is_enum_v<F>) {
    // The enum's name must match, not just the number. The number is not looked up among the
    // entries, so a combination of flags with no entry of its own passes.
    if (!value.Is<Value::EnumValue>() || value.AsEnum().enumName != enumName) return false;
    out = static_cast<F>(value.AsEnum().value);
    return true;
  } else {
    if (!value.Is<F>()) return false;
    out = value.As<F>();
    return true;
  }
}

// Accepts T and its subclasses, which lets a property registered on a base work on a derived
// object. An object of another class throws, whereas a value that does not fit makes FromValue
// return false.
template <class T>
T& SelfOf(Object& object) {
  if (T* self = dynamic_cast<T*>(&object)) return *self;
  throw Error("An object of type " + TypeName(object) + " is not a " + PlainTypeName<T>());
}
template <class T>
const T& SelfOf(const Object& object) {
  if (const T* self = dynamic_cast<const T*>(&object)) return *self;
  throw Error("An object of type " + TypeName(object) + " is not a " + PlainTypeName<T>());
}

// Splits a member function pointer into class, result and arguments. It is declared without a
// body, so a signature that none of the specialisations below covers fails to compile.
template <class M>
struct Method;
template <class C, class R, class... A>
struct Method<R (C::*)(A...)> {
  using Class = C;
  using Return = R;
  using Args = std::tuple<A...>;
  static constexpr bool kConst = false;
};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const> : Method<R (C::*)(A...)> {
  // Hides the false inherited from the non-const form.
  static constexpr bool kConst = true;
};
// noexcept is part of a function's type, so these signatures need their own specialisations; they
// inherit everything from the form without it.
template <class C, class R, class... A>
struct Method<R (C::*)(A...) noexcept> : Method<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const noexcept> : Method<R (C::*)(A...) const> {};

// Removes const from the pointed-to type before the test, so a handler may take a pointer to a
// const component.
template <class P>
inline constexpr bool kIsComponentPointer =
    std::is_pointer_v<P> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<P>>, Object>;

}  // namespace registry_detail

class TypeRegistry {
 public:
  // As nested classes, the builders may call the private Check functions and EnumForMember.
  template <class T>
  class TypeBuilder;
  class EnumBuilder;

  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  static TypeRegistry& Global();

  // Throws engine::Error when the full name or the C++ type is registered already.
  template <class T>
  TypeBuilder<T> Add(std::string fullName);
  template <class E>
    requires std::is_enum_v<E>
  EnumBuilder AddEnum(std::string fullName);
  // An enum that exists only as names and numbers.
  EnumBuilder AddEnum(std::string fullName);

  // By exact full name, else by exact plain name; a plain name that several types share throws
  // engine::Error naming them, since picking one would hide the mistake.
  const TypeInfo* Find(std::string_view name) const;
  // Null when the type is not registered.
  const TypeInfo* Find(std::type_index type) const;
  // The object's exact dynamic type only: an unregistered subclass of a registered type is not found.
  const TypeInfo* Find(const Object& object) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }

  // Through the object's exact dynamic type, then its registered bases.
  const PropertyInfo* FindProperty(const Object& object, std::string_view name) const;
  const HandlerInfo* FindHandler(const Object& object, std::string_view name) const;

  const EnumInfo* FindEnum(std::string_view fullName) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  template <class E>
  const EnumInfo* FindEnum() const {
    return FindEnum(std::type_index(typeid(E)));
  }

  // In registration order.
  std::vector<const TypeInfo*> Types() const;
  std::vector<const EnumInfo*> Enums() const;

 private:
  TypeInfo& Register(std::unique_ptr<TypeInfo> info);
  EnumInfo& Register(std::unique_ptr<EnumInfo> info);
  static bool InEngineNamespace(const std::type_info& type);
  // Throw engine::Error when `type` has a property (name or alias) or handler answering `name`.
  static void CheckNewPropertyName(const TypeInfo& type, std::string_view name);
  static void CheckNewHandlerName(const TypeInfo& type, std::string_view name);
  static void CheckNewEnumEntry(const EnumInfo& info, std::string_view name);
  const EnumInfo& EnumForMember(const std::type_info& type, const TypeInfo& owner,
                                std::string_view member) const;

  // Owns the entries in registration order. The maps below point to them, and nothing here removes
  // an entry, so pointers handed out last as long as the registry.
  std::vector<std::unique_ptr<TypeInfo>> types_;
  // std::less<> allows a lookup by string_view without building a string first.
  std::map<std::string, TypeInfo*, std::less<>> byFullName_;
  // A list for each name, because classes in different namespaces can share a plain name.
  std::map<std::string, std::vector<TypeInfo*>, std::less<>> byPlainName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::map<std::string, EnumInfo*, std::less<>> enumsByName_;
  // Has only the enums that were registered with a C++ type.
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

// Fills one TypeInfo. Alias, Flags and Tag apply to the property or handler added last, Group to the
// handler added last.
template <class T>
class TypeRegistry::TypeBuilder {
 public:
  // Keeps references to the registry and to the entry, so a builder must not outlive the registry.
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  TypeInfo& Info() { return info_; }

  // B must be registered already.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> needs a base class of T");
    const TypeInfo* base = registry_.Find<B>();
    if (base == nullptr) {
      throw Error("Register " + PlainTypeName<B>() + " before its subclass " + info_.plainName);
    }
    info_.base = base;
    // A void* has lost its type, so it goes back to T first and then up to B. The address can
    // change: if B lies 16 bytes into T, p becomes p + 16. TypeInfo::Create applies these steps
    // one base at a time.
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

  // `make()` returns a std::unique_ptr to an Object class, or a std::shared_ptr to another class.
  template <class F>
  TypeBuilder& Factory(F make) {
    // Sets the one function that fits T, in place of the default that Add may have installed. make
    // is copied into a std::function, so it must be copyable.
    if constexpr (std::derived_from<T, Object>) {
      info_.createObject = [make]() -> std::unique_ptr<Object> { return make(); };
    } else {
      info_.create = [make]() -> std::shared_ptr<void> { return make(); };
    }
    return *this;
  }
  // Clears both functions, so CreateObject and Create return null for this type.
  TypeBuilder& NoFactory() {
    info_.createObject = nullptr;
    info_.create = nullptr;
    return *this;
  }
  TypeBuilder& AddToNode(std::function<Object*(Object& node)> add) {
    info_.addToNode = std::move(add);
    return *this;
  }

  // A field of a Value kind, a Ref<U>, or a registered enum.
  template <class F, class C>
    requires(!std::is_function_v<F>)
  TypeBuilder& Property(std::string name, F C::*field) {
    // C may be a base of T: for a field that Player inherits from Actor, &Player::speed is a
    // pointer to a member of Actor.
    static_assert(std::is_base_of_v<C, T>, "the field is not a member of T");
    static_assert(registry_detail::kIsSupported<F>, "the field's type is not a Value kind");
    PropertyInfo p = MakeProperty<F>(std::move(name));
    // The callbacks keep their own copy, since p is moved into the type's list below.
    std::string enumName = p.enumName;
    p.get = [field, enumName](const Object& o) {
      return registry_detail::ToValue<F>(registry_detail::SelfOf<T>(o).*field, enumName);
    };
    // Returns false and leaves the field as it was when the value does not fit.
    p.set = [field, enumName](Object& o, const Value& v) {
      return registry_detail::FromValue<F>(v, enumName, registry_detail::SelfOf<T>(o).*field);
    };
    return Property(std::move(p));
  }

  // A const getter alone: read-only.
  template <class G>
    requires std::is_member_function_pointer_v<G>
  TypeBuilder& Property(std::string name, G getter) {
    using F = GetterType<G>;
    // The property is read through a const Object&, on which a non-const getter could not be
    // called.
    static_assert(registry_detail::Method<G>::kConst, "the getter must be const");
    static_assert(std::tuple_size_v<typename registry_detail::Method<G>::Args> == 0,
                  "a getter takes no argument");
    static_assert(std::is_base_of_v<typename registry_detail::Method<G>::Class, T>,
                  "the getter is not a member of T");
    // F is the decayed result, so a getter returning const std::string& makes a std::string
    // property. set is not assigned here.
    PropertyInfo p = MakeProperty<F>(std::move(name));
    std::string enumName = p.enumName;
    p.get = [getter, enumName](const Object& o) {
      return registry_detail::ToValue<F>((registry_detail::SelfOf<T>(o).*getter)(), enumName);
    };
    return Property(std::move(p));
  }

  // A const getter and a setter of one argument of the same type (by value or const reference).
  template <class G, class S>
    requires(std::is_member_function_pointer_v<G> && std::is_member_function_pointer_v<S>)
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using F = GetterType<G>;
    using SetterArgs = typename registry_detail::Method<S>::Args;
    static_assert(std::tuple_size_v<SetterArgs> == 1, "the setter takes one argument");
    // Decaying the argument lets a setter take const std::string& where the getter gives
    // std::string.
    static_assert(std::is_same_v<std::decay_t<std::tuple_element_t<0, SetterArgs>>, F>,
                  "the setter takes the getter's type");
    static_assert(std::is_base_of_v<typename registry_detail::Method<S>::Class, T>,
                  "the setter is not a member of T");
    // The getter overload checks the name and appends the property, so back() on the next line is
    // that property and only set has to be added.
    Property(std::move(name), getter);
    PropertyInfo& p = info_.properties.back();
    p.set = [setter, enumName = p.enumName](Object& o, const Value& v) {
      // The value is converted into a local first, so the setter is not called with one that does
      // not fit.
      F value{};
      if (!registry_detail::FromValue<F>(v, enumName, value)) return false;
      (registry_detail::SelfOf<T>(o).*setter)(std::move(value));
      return true;
    };
    return *this;
  }

  // An event field (an EventAccess), as a property of kind Event.
  template <class F, class C>
    requires std::derived_from<F, EventAccess>
  TypeBuilder& Event(std::string name, F C::*field) {
    static_assert(std::is_base_of_v<C, T>, "the field is not a member of T");
    static_assert(std::derived_from<T, Object>, "events belong to Object classes");
    PropertyInfo p;
    p.name = std::move(name);
    p.kind = ValueKind::Event;
    // Points into the object itself, so the result is valid only while that object lives.
    p.event = [field](Object& o) -> EventAccess* { return &(registry_detail::SelfOf<T>(o).*field); };
    return Property(std::move(p));
  }

  // A property with its own get and set.
  TypeBuilder& Property(PropertyInfo property) {
    // The checks come before the push, so a refused name leaves the type's properties unchanged.
    CheckNewPropertyName(info_, property.name);
    for (const std::string& alias : property.aliases) CheckNewPropertyName(info_, alias);
    info_.properties.push_back(std::move(property));
    // Makes Alias, Flags and Tag apply to this property until another member is added.
    last_ = Last::Property;
    return *this;
  }

  // A method with no argument, with one component pointer, or with one argument of a Value kind;
  // its result, if any, is dropped.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  TypeBuilder& Handler(std::string name, M method) {
    using Traits = registry_detail::Method<M>;
    using Args = typename Traits::Args;
    static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method is not a member of T");
    static_assert(std::tuple_size_v<Args> <= 1, "a handler takes at most one argument");
    static_assert(std::derived_from<T, Object>, "handlers belong to Object classes");
    HandlerInfo h;
    h.name = std::move(name);
    // The number and type of arguments choose the callback: invoke for no argument or a component
    // pointer, invokeWith for a Value.
    if constexpr (std::tuple_size_v<Args> == 0) {
      h.invoke = [method](Object& self, Object*) { (registry_detail::SelfOf<T>(self).*method)(); };
    } else {
      using A = std::tuple_element_t<0, Args>;
      if constexpr (registry_detail::kIsComponentPointer<A>) {
        using U = std::remove_pointer_t<A>;
        // A type_info lives as long as the program, so its address can be stored.
        h.componentType = &typeid(std::remove_cv_t<U>);
        h.invoke = [method](Object& self, Object* component) {
          U* typed = dynamic_cast<U*>(component);
          // A null component reaches the method as null; only an object of the wrong class throws.
          if (component != nullptr && typed == nullptr) {
            throw Error("The handler expects a " + PlainTypeName<std::remove_cv_t<U>>() + ", not a " +
                        TypeName(*component));
          }
          (registry_detail::SelfOf<T>(self).*method)(typed);
        };
      } else {
        using F = std::decay_t<A>;
        static_assert(registry_detail::kIsSupported<F>, "the handler's argument is not a Value kind");
        h.argumentKind = registry_detail::KindOf<F>();
        if constexpr (std::is_enum_v<F>) {
          // Throws when the enum is not registered yet. h.name is already filled, so the message
          // can name the handler.
          h.argumentEnum = registry_.EnumForMember(typeid(F), info_, h.name).fullName;
        }
        // Unlike the component form, a value that does not fit is reported by returning false, and
        // the method is not called.
        h.invokeWith = [method, enumName = h.argumentEnum](Object& self, const Value& v) {
          F value{};
          if (!registry_detail::FromValue<F>(v, enumName, value)) return false;
          (registry_detail::SelfOf<T>(self).*method)(std::move(value));
          return true;
        };
      }
    }
    return Handler(std::move(h));
  }

  TypeBuilder& Handler(HandlerInfo handler) {
    // Handler names match without regard to case, so "onclick" is refused after "OnClick".
    CheckNewHandlerName(info_, handler.name);
    info_.handlers.push_back(std::move(handler));
    last_ = Last::Handler;
    return *this;
  }

  TypeBuilder& Alias(std::string alias) {
    // Without this test, back() could run on an empty list, or the alias could land on an earlier
    // property after a handler was added.
    if (last_ != Last::Property) throw Error("Alias needs a property before it in " + info_.plainName);
    CheckNewPropertyName(info_, alias);
    info_.properties.back().aliases.push_back(std::move(alias));
    return *this;
  }
  TypeBuilder& Flags(std::uint32_t flags) {
    if (last_ != Last::Property) throw Error("Flags needs a property before it in " + info_.plainName);
    // Adds to the bits already set: Flags(1).Flags(4) leaves both 1 and 4 on, not just 4.
    info_.properties.back().flags |= flags;
    return *this;
  }
  TypeBuilder& Tag(std::string tag) {
    if (last_ == Last::Property) {
      // Tags add up over repeated calls, while a second Group replaces the first.
      info_.properties.back().tags.push_back(std::move(tag));
    } else if (last_ == Last::Handler) {
      info_.handlers.back().tags.push_back(std::move(tag));
    } else {
      throw Error("Tag needs a property or handler before it in " + info_.plainName);
    }
    return *this;
  }
  TypeBuilder& Group(std::string group) {
    if (last_ != Last::Handler) throw Error("Group needs a handler before it in " + info_.plainName);
    info_.handlers.back().group = std::move(group);
    return *this;
  }

 private:
  enum class Last { None, Property, Handler };

  // The getter's result without reference or const, as the property's type.
  template <class G>
  using GetterType = std::decay_t<typename registry_detail::Method<G>::Return>;

  // Fills what follows from F alone: the kind, the enum's name, or the class a Ref points to. The
  // callers add get and set.
  template <class F>
  PropertyInfo MakeProperty(std::string name) {
    static_assert(std::derived_from<T, Object>, "properties belong to Object classes");
    static_assert(registry_detail::kIsSupported<F>, "the property's type is not a Value kind");
    PropertyInfo p;
    p.name = std::move(name);
    p.kind = registry_detail::KindOf<F>();
    // p.name is set before this, because the error for an unregistered enum names the member.
    if constexpr (std::is_enum_v<F>) p.enumName = registry_.EnumForMember(typeid(F), info_, p.name).fullName;
    if constexpr (registry_detail::kIsRef<F>) p.objectType = &typeid(typename F::element_type);
    return p;
  }

  TypeRegistry& registry_;
  // Refers to the entry inside the registry, not to a copy, so each builder call takes effect at
  // once.
  TypeInfo& info_;
  Last last_ = Last::None;
};

class TypeRegistry::EnumBuilder {
 public:
  explicit EnumBuilder(EnumInfo& info) : info_(info) {}

  EnumInfo& Info() { return info_; }

  EnumBuilder& Entry(std::string name, std::int64_t value) {
    // Only names must be unique; two names may stand for the same number.
    CheckNewEnumEntry(info_, name);
    info_.entries.push_back({std::move(name), value});
    return *this;
  }
  template <class E>
    requires std::is_enum_v<E>
  EnumBuilder& Entry(std::string name, E value) {
    return Entry(std::move(name), static_cast<std::int64_t>(value));
  }
  EnumBuilder& Flags(bool isFlags = true) {
    info_.isFlags = isFlags;
    return *this;
  }

 private:
  EnumInfo& info_;
};

// The type is in the registry before the first builder call, so it can already be found while its
// members are being added.
template <class T>
TypeRegistry::TypeBuilder<T> TypeRegistry::Add(std::string fullName) {
  auto info = std::make_unique<TypeInfo>(typeid(T));
  // Comes from the C++ class and not from fullName: Add<game::Player>("Hero") is found as "Hero"
  // and as "Player".
  info->plainName = PlainTypeName<T>();
  info->fullName = std::move(fullName);
  info->isEngineType = InEngineNamespace(typeid(T));
  if constexpr (std::derived_from<T, Object>) {
    info->isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    // False for an abstract class or one without a usable default constructor; such a type has no
    // factory until Factory sets one.
    if constexpr (std::is_default_constructible_v<T>) {
      info->createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
  } else if constexpr (std::is_default_constructible_v<T>) {
    info->create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  }
  TypeInfo& added = Register(std::move(info));
  return TypeBuilder<T>(*this, added);
}

template <class E>
  requires std::is_enum_v<E>
TypeRegistry::EnumBuilder TypeRegistry::AddEnum(std::string fullName) {
  auto info = std::make_unique<EnumInfo>();
  info->fullName = std::move(fullName);
  // Recording the type lets FindEnum<E>() and the members that use E find the enum.
  info->type = std::type_index(typeid(E));
  return EnumBuilder(Register(std::move(info)));
}

}  // namespace engine
