/*
 * Stores type and enum entries and answers lookups by name, C++ type or object. Both Register
 * overloads put an entry into an owning vector and then index it by raw pointer in the maps, which
 * the Find functions read. A lookup that finds nothing returns null; an ambiguous plain name and a
 * duplicate registration throw.
 */
#include "platform/engine/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

// Built on the first call, so code that runs during static initialisation can use it too.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// Sets no C++ type, so the enum is reached by its name and not through a type_index.
TypeRegistry::EnumBuilder TypeRegistry::AddEnum(std::string fullName) {
  auto info = std::make_unique<EnumInfo>();
  info->fullName = std::move(fullName);
  return EnumBuilder(Register(std::move(info)));
}

// The checks come before the first insertion, so a refused type leaves the registry as it was. A
// repeated plain name is accepted and only matters when Find is asked for it.
TypeInfo& TypeRegistry::Register(std::unique_ptr<TypeInfo> info) {
  if (info->fullName.empty()) throw Error("A type needs a full name: " + info->plainName);
  if (byFullName_.count(info->fullName) != 0) {
    throw Error("The type name " + info->fullName + " is registered already");
  }
  if (byType_.count(info->type) != 0) {
    throw Error("The type " + info->plainName + " is registered already as " +
                byType_.at(info->type)->fullName);
  }
  // Taken before the move; the entry is on the heap, so the pointer stays valid when the vector
  // grows.
  TypeInfo* added = info.get();
  types_.push_back(std::move(info));
  byFullName_.emplace(added->fullName, added);
  byPlainName_[added->plainName].push_back(added);
  byType_.emplace(added->type, added);
  return *added;
}

EnumInfo& TypeRegistry::Register(std::unique_ptr<EnumInfo> info) {
  if (info->fullName.empty()) throw Error("An enum needs a full name");
  if (enumsByName_.count(info->fullName) != 0) {
    throw Error("The enum " + info->fullName + " is registered already");
  }
  if (info->type && enumsByType_.count(*info->type) != 0) {
    throw Error("The enum registered as " + info->fullName + " is registered already as " +
                enumsByType_.at(*info->type)->fullName);
  }
  EnumInfo* added = info.get();
  enums_.push_back(std::move(info));
  enumsByName_.emplace(added->fullName, added);
  if (added->type) enumsByType_.emplace(*added->type, added);
  return *added;
}

// A prefix test at position 0: "engine::ui::Panel" passes, while "engineering::Panel" fails at the
// colons.
bool TypeRegistry::InEngineNamespace(const std::type_info& type) {
  return FullTypeName(type).rfind("engine::", 0) == 0;
}

// Looks at the type's own properties and not at its bases, so a subclass may reuse a base's name;
// TypeInfo::FindProperty then meets the subclass's property first.
void TypeRegistry::CheckNewPropertyName(const TypeInfo& type, std::string_view name) {
  if (name.empty()) throw Error("A property of " + type.plainName + " needs a name");
  for (const PropertyInfo& p : type.properties) {
    if (p.Answers(name)) {
      throw Error("The type " + type.plainName + " has a property named " + std::string(name) + " already");
    }
  }
}

void TypeRegistry::CheckNewHandlerName(const TypeInfo& type, std::string_view name) {
  if (name.empty()) throw Error("A handler of " + type.plainName + " needs a name");
  for (const HandlerInfo& h : type.handlers) {
    if (h.Answers(name)) {
      // Names the handler already present, since the match ignores case and the two spellings may
      // differ.
      throw Error("The type " + type.plainName + " has a handler named " + h.name + " already");
    }
  }
}

void TypeRegistry::CheckNewEnumEntry(const EnumInfo& info, std::string_view name) {
  if (name.empty()) throw Error("A value of the enum " + info.fullName + " needs a name");
  if (info.ValueOf(name)) {
    throw Error("The enum " + info.fullName + " has a value named " + std::string(name) + " already");
  }
}

// Called while members are being registered, because the enum's full name is copied into the
// member's description at that point.
const EnumInfo& TypeRegistry::EnumForMember(const std::type_info& type, const TypeInfo& owner,
                                            std::string_view member) const {
  const EnumInfo* info = FindEnum(type);
  if (info == nullptr) {
    throw Error("Register the enum " + PlainTypeName(type) + " before " + owner.plainName + "." +
                std::string(member));
  }
  return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // A full name wins over plain names. With "Game.Door" and "Ui.Door" both plain Door, asking for
  // "Door" throws and lists the two, while "Ui.Door" is found here.
  if (auto it = byFullName_.find(name); it != byFullName_.end()) return it->second;
  auto it = byPlainName_.find(name);
  if (it == byPlainName_.end()) return nullptr;
  if (it->second.size() > 1) {
    std::string names;
    for (const TypeInfo* t : it->second) names += (names.empty() ? "" : ", ") + t->fullName;
    throw Error("The type name " + std::string(name) + " is ambiguous: " + names);
  }
  return it->second.front();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const Object& object) const {
  // Object is polymorphic, so typeid gives the class of the whole object and not Object itself.
  return Find(std::type_index(typeid(object)));
}

// Null means either that the object's type is not registered or that neither it nor its bases have
// the property.
const PropertyInfo* TypeRegistry::FindProperty(const Object& object, std::string_view name) const {
  const TypeInfo* type = Find(object);
  return type == nullptr ? nullptr : type->FindProperty(name);
}

const HandlerInfo* TypeRegistry::FindHandler(const Object& object, std::string_view name) const {
  const TypeInfo* type = Find(object);
  return type == nullptr ? nullptr : type->FindHandler(name);
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view fullName) const {
  auto it = enumsByName_.find(fullName);
  return it == enumsByName_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
  std::vector<const TypeInfo*> types;
  types.reserve(types_.size());
  for (const auto& t : types_) types.push_back(t.get());
  return types;
}

std::vector<const EnumInfo*> TypeRegistry::Enums() const {
  std::vector<const EnumInfo*> enums;
  enums.reserve(enums_.size());
  for (const auto& e : enums_) enums.push_back(e.get());
  return enums;
}

}  // namespace engine
