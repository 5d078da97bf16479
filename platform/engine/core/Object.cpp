/*
 * Gives each object its id, engine and slot, and cuts the slot loose when the object ends. The
 * slot is counted separately from the object, so a Ref that still holds it finds a null pointer
 * instead of freed memory.
 */
#include "platform/engine/core/Object.h"

#include <atomic>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/TypeName.h"

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

ObjectSlot* ObjectSlot::Make(Object* object) {
  auto* slot = new ObjectSlot;
  slot->object = object;
  // The object's own reference, given back in DetachSlot.
  slot->refs = 1;
  return slot;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : id_(nextInstanceId.fetch_add(1)),
      name_(std::move(name)),
      engine_(CurrentEngineOrNull()),
      slot_(ObjectSlot::Make(this)) {}

Object::Object(const Object& other)
    : id_(nextInstanceId.fetch_add(1)), name_(other.name_), engine_(CurrentEngineOrNull()) {
  // With no current engine a copy belongs to its source's engine.
  if (engine_ == nullptr) engine_ = other.engine_;
  ObjectSlot* reserved = RefRemap::Translate(other.slot_);
  if (reserved != nullptr && reserved != other.slot_) {
    // The Instantiate that copies us holds the slot's first reference and hands it over here.
    slot_ = reserved;
    slot_->object = this;
    slot_->Retain();
  } else {
    slot_ = ObjectSlot::Make(this);
  }
}

Object::~Object() { DetachSlot(); }

void Object::DetachSlot() {
  if (slot_ == nullptr) return;
  // Cleared before Release, which may delete the slot. Nulling slot_ afterwards makes a second
  // call do nothing, so an object invalidated early does not release its slot twice.
  slot_->object = nullptr;
  slot_->Release();
  slot_ = nullptr;
}

std::unique_ptr<Object> Object::CloneObject() const {
  throw Error("Objects of type " + TypeName(*this) + " cannot be copied");
}

std::string TypeName(const Object& object) { return PlainTypeName(typeid(object)); }

void ThrowDeadRef(const std::type_info& type, bool everSet) {
  if (everSet) {
    throw Error("The object of type '" + PlainTypeName(type) +
                "' has been destroyed but you are still trying to access it.");
  }
  throw Error("The Ref<" + PlainTypeName(type) + "> is null.");
}

}  // namespace engine
