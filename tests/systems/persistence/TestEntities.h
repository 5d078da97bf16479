/*
 * Each class lists its stored members in a schema that ties a name to a member pointer or to a
 * getter and setter, and the mapper builds keys and moves values from that list. Schema() gives
 * the list for a type, and the virtual GetPrefsSchema() gives the same one for an object seen
 * through its base. The schema is a local static, built on the first call and shared by all
 * objects of the class. A new member has to be added to the builder chain too, and the tests' key
 * counts and orders follow from these chains.
 */
#pragma once
// Small entity classes for the mapper's tests: one member of each codec, two ids, a base and a derived
// class with properties and a static field.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "systems/enums/ColorType.h"
#include "systems/persistence/DateTime.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace mappertest {

// Every codec once, each with a constructor value that a test can tell from a loaded one.
class AllKinds : public systems::PrefsEntity {
 public:
  std::string text = "ctor";
  bool flag = true;
  std::int32_t number = 41;
  float real = 0.5f;
  systems::DateTime when{12345, systems::DateTimeKind::Utc};
  engine::Vec2 v2{7.0f, 8.0f};
  engine::Vec3 v3{1.0f, 2.0f, 3.0f};
  // Both lists start with items, so saving an unchanged object writes a key for each, and a test
  // that clears them can see the constructor's items return.
  std::vector<std::int32_t> ints{1, 2};
  std::vector<std::string> texts{"x"};
  systems::ColorType color = systems::ColorType::Green;

  static const systems::PrefsSchema& Schema() {
    // The chain has no Id call, so objects are stored under "__single". Its ten fields are the ten
    // keys that the delete test counts.
    static const systems::PrefsSchema schema = systems::PrefsSchemaBuilder<AllKinds>("AllKinds")
                                                   .Field("text", &AllKinds::text)
                                                   .Field("flag", &AllKinds::flag)
                                                   .Field("number", &AllKinds::number)
                                                   .Field("real", &AllKinds::real)
                                                   .Field("when", &AllKinds::when)
                                                   .Field("v2", &AllKinds::v2)
                                                   .Field("v3", &AllKinds::v3)
                                                   .Field("ints", &AllKinds::ints)
                                                   .Field("texts", &AllKinds::texts)
                                                   .Field("color", &AllKinds::color)
                                                   .Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

// Both strings are registered as ids, which the mapper reports as an error as soon as it needs a
// key. The plain field gives it something it could otherwise store.
class TwoIds : public systems::PrefsEntity {
 public:
  std::string a = "a";
  std::string b = "b";
  std::int32_t value = 0;

  static const systems::PrefsSchema& Schema() {
    static const systems::PrefsSchema schema = systems::PrefsSchemaBuilder<TwoIds>("TwoIds")
                                                   .Id("a", &TwoIds::a)
                                                   .Id("b", &TwoIds::b)
                                                   .Field("value", &TwoIds::value)
                                                   .Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

class Base : public systems::PrefsEntity {
 public:
  std::string key = "k1";
  std::int32_t baseField = 1;
  std::int32_t BaseProperty() const { return baseProperty_; }
  // The value is private and reaches the store only through this pair of functions, which makes it
  // a property and places it after the fields.
  void SetBaseProperty(std::int32_t v) { baseProperty_ = v; }

  static const systems::PrefsSchema& Schema() {
    static const systems::PrefsSchema schema = systems::PrefsSchemaBuilder<Base>("Base")
                                                   .Id("key", &Base::key)
                                                   .Field("baseField", &Base::baseField)
                                                   .Property("baseProperty", &Base::BaseProperty, &Base::SetBaseProperty)
                                                   .Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 private:
  std::int32_t baseProperty_ = 2;
};

// Derived has to override GetPrefsSchema() as well as provide its own Schema(). Otherwise an
// object seen through a base reference would return Base's schema, without the members added here.
class Derived : public Base {
 public:
  // One value serves all objects, so loading any Derived changes it for the others too. It is not
  // inline and therefore needs its definition in a source file.
  static std::int32_t shared;
  std::int32_t ownField = 3;
  std::int32_t OwnProperty() const { return ownProperty_; }
  void SetOwnProperty(std::int32_t v) { ownProperty_ = v; }

  // Inherit brings in the id, baseField and baseProperty of Base, but their keys carry the derived
  // name, as in "__entity.Derived.k1.baseField".
  static const systems::PrefsSchema& Schema() {
    // Listed out of order on purpose: the builder puts fields before properties.
    static const systems::PrefsSchema schema = systems::PrefsSchemaBuilder<Derived>("Derived")
                                                   .Inherit(Base::Schema())
                                                   .Property("ownProperty", &Derived::OwnProperty, &Derived::SetOwnProperty)
                                                   .Field("ownField", &Derived::ownField)
                                                   .StaticField("shared", &Derived::shared)
                                                   .Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 private:
  std::int32_t ownProperty_ = 4;
};

// The entity-name override.
class Renamed : public systems::PrefsEntity {
 public:
  std::int32_t value = 0;
  static const systems::PrefsSchema& Schema() {
    // EntityName replaces the class name in the keys, which gives "__entity.Other.__single.value".
    static const systems::PrefsSchema schema =
        systems::PrefsSchemaBuilder<Renamed>("Renamed").EntityName("Other").Field("value", &Renamed::value).Build();
    return schema;
  }
  const systems::PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace mappertest
