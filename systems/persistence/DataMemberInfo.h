#pragma once
// One stored or id member of an entity class: a field, a static field, or a property (getter and
// setter). Its codec is fixed at compile time from the member's C++ type.
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "systems/enums/EnumNames.h"
#include "systems/persistence/IPrefsProvider.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsFieldHandlerFor.h"
#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsStoredType.h"

namespace systems {

namespace prefs_member_detail {

// Splits a getter's type into its class and its value type without const or reference: a getter
// returning const std::string& gives the Value std::string. Other types, such as a non-const
// getter, have no definition and fail to compile.
template <class G>
struct Getter;
template <class C, class R>
struct Getter<R (C::*)() const> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};
// noexcept is part of a function's type since C++17, so the specialisation above does not match
// such getters.
template <class C, class R>
struct Getter<R (C::*)() const noexcept> : Getter<R (C::*)() const> {};

// The reference form of dynamic_cast throws std::bad_cast when the entity is not a T, so a member
// used with an entity of another class stops there instead of reaching into the wrong object.
template <class T>
T& As(PrefsEntity& entity) {
  return dynamic_cast<T&>(entity);
}
template <class T>
const T& As(const PrefsEntity& entity) {
  return dynamic_cast<const T&>(entity);
}

// The text of an id value: a string as it is, a number in decimal, an enum by name.
template <class F>
std::string IdText(const F& value) {
  if constexpr (std::is_same_v<F, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<F, std::int32_t>) {
    return FormatInt(value);
  } else if constexpr (NamedEnum<F>) {
    return EnumFieldHandler<F>::Format(value);
  } else {
    // The condition depends on F, so it fails only when IdText is instantiated for a type that
    // none of the branches above takes.
    static_assert(kNoFieldHandler<F>, "Not supported id type");
  }
}

// False when the text does not fit the id's type; the id is then unchanged.
template <class F>
bool IdFromText(const std::string& text, F& out) {
  if constexpr (std::is_same_v<F, std::string>) {
    out = text;
    return true;
  } else if constexpr (std::is_same_v<F, std::int32_t>) {
    return ParseInt32(text, out);
  } else {
    // The enum codec also takes a decimal, so an id may arrive as a name or a number. Its message
    // is dropped, since the caller gets only the bool.
    std::string error;
    return EnumFieldHandler<F>::Parse(text, out, error);
  }
}

}  // namespace prefs_member_detail

class DataMemberInfo {
 public:
  using Getter = std::function<std::any(const PrefsEntity&)>;
  using Setter = std::function<void(PrefsEntity&, const std::any&)>;
  using Writer = std::function<void(const PrefsEntity&, IPrefsProvider&, const std::string& key)>;
  // False with `error` set when the stored value cannot be read; the member is then unchanged.
  using Reader = std::function<bool(PrefsEntity&, IPrefsProvider&, const std::string& key, std::string& error)>;
  using IdGetter = std::function<std::string(const PrefsEntity&)>;
  using IdSetter = std::function<void(PrefsEntity&, const std::string&)>;

  // Tells how the member was declared; no function in this class behaves differently by it.
  enum class Kind { Field, StaticField, Property };

  const std::string& GetName() const { return name_; }
  std::type_index GetMemberInfoType() const { return type_; }
  Kind GetKind() const { return kind_; }

  template <class F>
  F GetValue(const PrefsEntity& entity) const {
    // F must be exactly the member's value type, as std::any does not convert: asking an int32
    // member for an int64 throws std::bad_any_cast.
    return std::any_cast<F>(getter_(entity));
  }
  template <class F>
  void SetValue(PrefsEntity& entity, F value) const {
    // The any holds the F deduced from the argument, so name the type when it differs: a string
    // literal for a std::string member would arrive as const char* and throw std::bad_any_cast.
    setter_(entity, std::any(std::move(value)));
  }

  void Write(const PrefsEntity& entity, IPrefsProvider& provider, const std::string& key) const {
    writer_(entity, provider, key);
  }
  bool Read(PrefsEntity& entity, IPrefsProvider& provider, const std::string& key, std::string& error) const {
    return reader_(entity, provider, key, error);
  }
  // Needs a member made by IdField or IdProperty; on one made otherwise the function is empty and
  // the call throws std::bad_function_call. The same holds for SetIdText.
  std::string IdText(const PrefsEntity& entity) const { return idGetter_(entity); }
  void SetIdText(PrefsEntity& entity, const std::string& id) const { idSetter_(entity, id); }

  template <class T, class F>
  static DataMemberInfo Field(std::string name, F T::*member) {
    using H = PrefsFieldHandlerOf<F>;
    using prefs_member_detail::As;
    return DataMemberInfo(
        std::move(name), typeid(F), Kind::Field, [member](const PrefsEntity& e) { return std::any(As<T>(e).*member); },
        [member](PrefsEntity& e, const std::any& v) { As<T>(e).*member = std::any_cast<const F&>(v); },
        [member](const PrefsEntity& e, IPrefsProvider& p, const std::string& key) { H::Write(p, key, As<T>(e).*member); },
        [member](PrefsEntity& e, IPrefsProvider& p, const std::string& key, std::string& error) {
          F value = As<T>(e).*member;
          if (!ReadStored<H>(p, key, value, error)) return false;
          As<T>(e).*member = std::move(value);
          return true;
        });
  }

  template <class F>
  static DataMemberInfo StaticField(std::string name, F* variable) {
    using H = PrefsFieldHandlerOf<F>;
    return DataMemberInfo(
        std::move(name), typeid(F), Kind::StaticField, [variable](const PrefsEntity&) { return std::any(*variable); },
        [variable](PrefsEntity&, const std::any& v) { *variable = std::any_cast<const F&>(v); },
        [variable](const PrefsEntity&, IPrefsProvider& p, const std::string& key) { H::Write(p, key, *variable); },
        [variable](PrefsEntity&, IPrefsProvider& p, const std::string& key, std::string& error) {
          F value = *variable;
          if (!ReadStored<H>(p, key, value, error)) return false;
          *variable = std::move(value);
          return true;
        });
  }

  // `getter` is a const member function answering the value; `setter` takes it (and may ignore it).
  template <class G, class S>
  static DataMemberInfo Property(std::string name, G getter, S setter) {
    using T = typename prefs_member_detail::Getter<G>::Class;
    using F = typename prefs_member_detail::Getter<G>::Value;
    using H = PrefsFieldHandlerOf<F>;
    using prefs_member_detail::As;
    return DataMemberInfo(
        std::move(name), typeid(F), Kind::Property,
        [getter](const PrefsEntity& e) { return std::any(F((As<T>(e).*getter)())); },
        [setter](PrefsEntity& e, const std::any& v) { (As<T>(e).*setter)(std::any_cast<const F&>(v)); },
        [getter](const PrefsEntity& e, IPrefsProvider& p, const std::string& key) {
          H::Write(p, key, F((As<T>(e).*getter)()));
        },
        [getter, setter](PrefsEntity& e, IPrefsProvider& p, const std::string& key, std::string& error) {
          F value = (As<T>(e).*getter)();
          if (!ReadStored<H>(p, key, value, error)) return false;
          (As<T>(e).*setter)(std::move(value));
          return true;
        });
  }

  // An id member: the same member, read and written as the text used in keys.
  template <class T, class F>
  static DataMemberInfo IdField(std::string name, F T::*member) {
    // Going through Field means an id type needs a field codec as well as an id text form.
    DataMemberInfo info = Field(std::move(name), member);
    using prefs_member_detail::As;
    info.idGetter_ = [member](const PrefsEntity& e) { return prefs_member_detail::IdText(As<T>(e).*member); };
    // The parse result is dropped, so text that does not fit the type leaves the id as it was.
    info.idSetter_ = [member](PrefsEntity& e, const std::string& id) {
      prefs_member_detail::IdFromText(id, As<T>(e).*member);
    };
    return info;
  }
  template <class G, class S>
  static DataMemberInfo IdProperty(std::string name, G getter, S setter) {
    using T = typename prefs_member_detail::Getter<G>::Class;
    using F = typename prefs_member_detail::Getter<G>::Value;
    using prefs_member_detail::As;
    DataMemberInfo info = Property(std::move(name), getter, setter);
    info.idGetter_ = [getter](const PrefsEntity& e) { return prefs_member_detail::IdText(F((As<T>(e).*getter)())); };
    info.idSetter_ = [setter](PrefsEntity& e, const std::string& id) {
      // Parsed into a local first, because a property can be changed only through its setter,
      // which is called just for text that fits.
      F value{};
      if (prefs_member_detail::IdFromText(id, value)) (As<T>(e).*setter)(std::move(value));
    };
    return info;
  }

 private:
  // Private, so that the factories are the one way in and the functions agree on the member and
  // its type. The id functions are not set here.
  DataMemberInfo(std::string name, std::type_index type, Kind kind, Getter getter, Setter setter, Writer writer,
                 Reader reader)
      : name_(std::move(name)),
        type_(type),
        kind_(kind),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        writer_(std::move(writer)),
        reader_(std::move(reader)) {}

  std::string name_;
  // The value type F, not the entity's class.
  std::type_index type_;
  Kind kind_;
  Getter getter_;
  Setter setter_;
  Writer writer_;
  Reader reader_;
  // Empty unless the member came from IdField or IdProperty.
  IdGetter idGetter_;
  IdSetter idSetter_;
};

}  // namespace systems
