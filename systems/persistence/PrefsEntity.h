#pragma once
// Base of the stored records. Each entity class answers the schema of its most-derived class: a
// function-local static listing its name, its id members and its stored members.
namespace systems {

class PrefsSchema;

class PrefsEntity {
 public:
  virtual ~PrefsEntity() = default;
  virtual const PrefsSchema& GetPrefsSchema() const = 0;

 protected:
  PrefsEntity() = default;
  PrefsEntity(const PrefsEntity&) = default;
  PrefsEntity& operator=(const PrefsEntity&) = default;
};

}  // namespace systems
