#pragma once
// What the mapper knows of an entity class, without reflection: its plain class name, its entity name
// (the class name unless overridden), its id members (zero, one, or several, which fail at use) and
// its stored members: fields first, then properties, each in declaration order, a base's first.
#include <string>
#include <utility>
#include <vector>

#include "systems/persistence/DataMemberInfo.h"

namespace systems {

class PrefsSchema {
 public:
  PrefsSchema(std::string className, std::string entityName, std::vector<DataMemberInfo> idMembers,
              std::vector<DataMemberInfo> members)
      : className_(std::move(className)),
        entityName_(std::move(entityName)),
        idMembers_(std::move(idMembers)),
        members_(std::move(members)) {}

  const std::string& ClassName() const { return className_; }
  const std::string& EntityName() const { return entityName_; }
  const std::vector<DataMemberInfo>& IdMembers() const { return idMembers_; }
  const std::vector<DataMemberInfo>& Members() const { return members_; }
  const DataMemberInfo* FindMember(std::string_view name) const {
    for (const DataMemberInfo& m : members_) {
      if (m.GetName() == name) return &m;
    }
    return nullptr;
  }

 private:
  std::string className_;
  std::string entityName_;
  std::vector<DataMemberInfo> idMembers_;
  std::vector<DataMemberInfo> members_;
};

// Lists a schema in any order of calls and builds it in the stored order (fields, then properties).
//
//   static const PrefsSchema schema = PrefsSchemaBuilder<SongScore>("SongScore")
//       .Id("id", &SongScore::id).Field("rank", &SongScore::rank).Field("star", &SongScore::star).Build();
template <class T>
class PrefsSchemaBuilder {
 public:
  explicit PrefsSchemaBuilder(std::string className) : className_(className), entityName_(std::move(className)) {}

  // The entity-name override of the class.
  PrefsSchemaBuilder& EntityName(std::string name) {
    entityName_ = std::move(name);
    return *this;
  }
  // The base's ids and members come first.
  PrefsSchemaBuilder& Inherit(const PrefsSchema& base) {
    for (const DataMemberInfo& id : base.IdMembers()) ids_.push_back(id);
    for (const DataMemberInfo& m : base.Members()) {
      (m.GetKind() == DataMemberInfo::Kind::Property ? properties_ : fields_).push_back(m);
    }
    return *this;
  }
  template <class C, class F>
  PrefsSchemaBuilder& Id(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the id is not a member of the entity");
    ids_.push_back(DataMemberInfo::IdField(std::move(name), member));
    return *this;
  }
  template <class G, class S>
  PrefsSchemaBuilder& IdProperty(std::string name, G getter, S setter) {
    ids_.push_back(DataMemberInfo::IdProperty(std::move(name), getter, setter));
    return *this;
  }
  template <class C, class F>
  PrefsSchemaBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field is not a member of the entity");
    fields_.push_back(DataMemberInfo::Field(std::move(name), member));
    return *this;
  }
  template <class F>
  PrefsSchemaBuilder& StaticField(std::string name, F* variable) {
    fields_.push_back(DataMemberInfo::StaticField(std::move(name), variable));
    return *this;
  }
  template <class G, class S>
  PrefsSchemaBuilder& Property(std::string name, G getter, S setter) {
    properties_.push_back(DataMemberInfo::Property(std::move(name), getter, setter));
    return *this;
  }

  PrefsSchema Build() const {
    std::vector<DataMemberInfo> members = fields_;
    members.insert(members.end(), properties_.begin(), properties_.end());
    return PrefsSchema(className_, entityName_, ids_, std::move(members));
  }

 private:
  std::string className_;
  std::string entityName_;
  std::vector<DataMemberInfo> ids_;
  std::vector<DataMemberInfo> fields_;
  std::vector<DataMemberInfo> properties_;
};

}  // namespace systems
