/*
 * Holds a counted pointer to an object's slot rather than to the object, so a holder learns that
 * the object is gone by finding slot_->object null. Construction from a pointer or a copy retains
 * the slot, Reset and the destructor release it, and a move hands it over without changing its
 * count. Copies pass through RefRemap::Translate, which can put another slot in its place while a
 * remap is active on the thread.
 */
#pragma once
// Ref<T>: how members refer to engine objects. Reads as null once the object is destroyed; compares by
// identity; `->` on a null or dead Ref throws engine::Error naming the type.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/RefRemap.h"
#include "platform/engine/core/TypeName.h"

namespace engine {

[[noreturn]] void ThrowDeadRef(const std::type_info& type, bool everSet);

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (object != nullptr) {
      Object* base = ToObject(object);
      // The Ref stays empty when the object has no Object part or no slot.
      if (base != nullptr && base->Slot() != nullptr) {
        slot_ = base->Slot();
        slot_->Retain();
        cached_ = object;
      }
    }
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {  // NOLINT(google-explicit-constructor)
    // A destroyed object gives a null pointer above, so its slot is taken here to keep the
    // identity.
    if (!other.Get() && other.Slot() != nullptr) Assign(other.Slot(), nullptr);
  }
  Ref(const Ref& other) { Assign(RefRemap::Translate(other.slot_), other.cached_, other.slot_); }
  Ref(Ref&& other) noexcept : slot_(other.slot_), cached_(other.cached_) {
    other.slot_ = nullptr;
    other.cached_ = nullptr;
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      // The old slot is released when copy, which holds it after the swap, goes out of scope.
      Ref copy(other);
      Swap(copy);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Reset();
      Swap(other);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~Ref() { Reset(); }

  T* Get() const {
    if (slot_ == nullptr || slot_->object == nullptr) return nullptr;
    // A remapped Ref starts without a pointer and finds its object here on first use.
    if (cached_ == nullptr) cached_ = FromObject(slot_->object);
    return cached_;
  }
  T* operator->() const {
    T* p = Get();
    // The second argument tells a Ref whose object is gone from one that holds no slot.
    if (p == nullptr) ThrowDeadRef(typeid(T), slot_ != nullptr);
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity of the referenced object, kept after it is destroyed.
  ObjectSlot* Slot() const { return slot_; }

  void Reset() {
    if (slot_ != nullptr) slot_->Release();
    slot_ = nullptr;
    cached_ = nullptr;
  }

 private:
  template <class U>
  friend class Ref;

  static Object* ToObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<Object*>(p);
    } else {
      // T does not derive from Object, so this casts across to the Object part of the complete
      // object, or gives null.
      return dynamic_cast<Object*>(p);
    }
  }
  static T* FromObject(Object* o) {
    if constexpr (std::is_base_of_v<Object, T> && std::is_same_v<T, Object>) {
      return o;
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  // Overwrites slot_ without releasing it, so it is only for a Ref that holds no slot yet. A slot
  // that differs from source was remapped, and the cached pointer, which belongs to the source
  // object, is dropped.
  void Assign(ObjectSlot* slot, T* cached, const ObjectSlot* source = nullptr) {
    slot_ = slot;
    cached_ = (source == nullptr || slot == source) ? cached : nullptr;
    if (slot_ != nullptr) slot_->Retain();
  }
  void Swap(Ref& other) noexcept {
    std::swap(slot_, other.slot_);
    std::swap(cached_, other.cached_);
  }

  ObjectSlot* slot_ = nullptr;
  mutable T* cached_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  if (a.Slot() == b.Slot()) return true;
  return a.Get() == nullptr && b.Get() == nullptr;
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.Get() == nullptr;
}
template <class T, class U>
  requires(!std::is_same_v<U, std::nullptr_t>)
bool operator==(const Ref<T>& a, const U* b) {
  return a.Get() == b;
}

// Ref<Derived> from Ref<Base>, null when the object is not a Derived.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  // A destroyed object gives a Ref with no slot here, unlike the converting constructor.
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.Slot());
  }
};
