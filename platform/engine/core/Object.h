#pragma once
// Base of every engine object (nodes, components, data assets, templates): an instance id that is never
// reused, a name, the engine it belongs to, and the slot through which Ref<T> handles see it.
#include <memory>
#include <string>

namespace engine {

class Engine;
class Object;

// Shared between an object and the Refs to it; `object` turns null when the object is destroyed.
// Refs live on the main thread only, so the count is a plain int.
struct ObjectSlot {
  Object* object = nullptr;
  int refs = 0;

  static ObjectSlot* Make(Object* object);
  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  Engine* OwnerEngine() const { return engine_; }
  ObjectSlot* Slot() const { return slot_; }

  // Queued by Destroy and not yet gone.
  bool IsDestroyQueued() const { return destroyQueued_; }
  // Its destruction has run: hooks called and Refs null.
  bool IsDestroyed() const { return slot_ == nullptr || slot_->object == nullptr; }

  // A copy with a new identity and equal values (copy constructor). Types that can be copied say so
  // through Cloneable<Derived, Base>.
  virtual std::unique_ptr<Object> CloneObject() const;

 protected:
  Object();
  explicit Object(std::string name);
  // A copy gets a new id; inside an Instantiate it takes the slot reserved for it.
  Object(const Object& other);

 private:
  friend class Engine;
  friend class ObjectInternals;
  void DetachSlot();

  int id_;
  std::string name_;
  Engine* engine_;
  ObjectSlot* slot_;
  bool destroyQueued_ = false;
};

// The plain class name of the object's dynamic type.
std::string TypeName(const Object& object);

// CRTP helper: gives Derived a CloneObject through its copy constructor. A member that cannot be
// copied makes this fail to compile.
template <class Derived, class Base>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Object> CloneObject() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Engine-internal access to the bookkeeping of objects.
class ObjectInternals {
 public:
  static void SetDestroyQueued(Object& o, bool queued) { o.destroyQueued_ = queued; }
  static void Invalidate(Object& o) { o.DetachSlot(); }
};

}  // namespace engine
