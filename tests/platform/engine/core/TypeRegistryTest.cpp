/*
 * Describes a set of small classes and enums to a TypeRegistry and then reaches them by name:
 * members are read and written as Value objects, handlers are invoked and instances are created.
 * The fixture registers the shared types into its own registry, so each of its tests starts fresh
 * and may add types. Registration errors and objects of the wrong class throw Error, whereas a
 * value of the wrong kind makes set or invokeWith return false. Lookups that find nothing return
 * null, but an ambiguous plain name throws.
 */
#include "platform/engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"

// A class outside the engine's namespace, as game code declares them.
namespace registry_test_game {
struct Player : engine::Object {};
}  // namespace registry_test_game

namespace engine {
namespace {

// One bit per name, since the enum is registered with Flags and 3 has to read as Red plus Blue.
enum class Team { Red = 1, Blue = 2, Green = 4 };
enum class Mood { Calm, Angry };

struct Target : Object {
  explicit Target(std::string name = "target") : Object(std::move(name)) {}
};
// Unrelated to Target, so it serves as the object that properties and handlers for a Target must
// refuse.
struct OtherTarget : Object {};

struct Actor : Object {
  int hp = 10;
  std::vector<std::string> calls;
  void Jump() { calls.push_back("Jump"); }
};

struct Probe : Actor {
  bool flag = false;
  int count = 0;
  std::int64_t big = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  Quat rotation;
  Color tint;
  Ref<Object> anything;
  Ref<Target> target;
  Team team = Team::Red;

  // Registered as a getter and setter pair, which lets a property reach private data.
  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // Registered with a getter alone, which makes the property read-only.
  int Doubled() const { return count * 2; }

  void OnClick() { calls.push_back("OnClick"); }
  // Has to cope with null, because the handler may be invoked without an object.
  void OnPicked(Target* picked) { calls.push_back("OnPicked " + (picked ? picked->Name() : "null")); }
  void OnScore(int points) { calls.push_back("OnScore " + std::to_string(points)); }
  bool OnTeam(Team t) {
    team = t;
    return true;
  }
  void Describe() const {}

 private:
  int level_ = 0;
  std::string title_;
};

// Stays out of the registry to show that a derived class is not found through its registered base.
struct Unregistered : Probe {};

// Plain classes, not Objects; Item's base sits at an offset so a missing pointer adjustment shows.
struct Padding {
  virtual ~Padding() = default;
  double pad = 1;
};
struct ItemBase {
  virtual ~ItemBase() = default;
  virtual std::string Kind() const { return "base"; }
};
// Padding comes first, so the ItemBase part lies behind it, at a different address from the Item
// itself.
struct Item : Padding, ItemBase {
  std::string Kind() const override { return "item"; }
};

class TypeRegistryFixture : public ::testing::Test {
 protected:
  // Order matters: an enum has to be added before a property of its type, and a base before the
  // class that names it in Base.
  TypeRegistryFixture() {
    registry.AddEnum<Team>("Game.Team")
        .Entry("Red", Team::Red)
        .Entry("Blue", Team::Blue)
        .Entry("Green", Team::Green)
        .Flags();
    registry.AddEnum<Mood>("Game.Mood").Entry("Calm", Mood::Calm).Entry("Angry", Mood::Angry);
    registry.Add<Target>("Game.Target");
    registry.Add<Actor>("Game.Actor")
        .Property("hp", &Actor::hp)
        .Alias("health")
        .Handler("Jump", &Actor::Jump);
    // Alias, Tag, Flags and Group apply to the member added just before them, so moveSpeed, tuning
    // and 4 belong to speed, and Picking to OnPicked.
    registry.Add<Probe>("Game.Probe")
        .Base<Actor>()
        .Property("flag", &Probe::flag)
        .Property("count", &Probe::count)
        .Property("big", &Probe::big)
        .Property("speed", &Probe::speed)
        .Alias("moveSpeed")
        .Tag("tuning")
        .Flags(4)
        .Property("precise", &Probe::precise)
        .Property("label", &Probe::label)
        .Property("v2", &Probe::v2)
        .Property("v3", &Probe::v3)
        .Property("v4", &Probe::v4)
        .Property("rotation", &Probe::rotation)
        .Property("tint", &Probe::tint)
        .Property("anything", &Probe::anything)
        .Property("target", &Probe::target)
        .Property("team", &Probe::team)
        .Property("level", &Probe::Level, &Probe::SetLevel)
        .Property("title", &Probe::Title, &Probe::SetTitle)
        .Property("doubled", &Probe::Doubled)
        .Handler("OnClick", &Probe::OnClick)
        .Tag("ui")
        .Handler("OnPicked", &Probe::OnPicked)
        .Group("Picking")
        .Handler("OnScore", &Probe::OnScore)
        .Handler("OnTeam", &Probe::OnTeam)
        .Handler("Describe", &Probe::Describe);
  }

  // Throws on an unknown name, so a typo ends the test with a message instead of a null
  // dereference.
  const PropertyInfo& Property(std::string_view name) {
    const PropertyInfo* p = registry.FindProperty(probe, name);
    if (p == nullptr) throw Error("no property " + std::string(name));
    return *p;
  }
  const HandlerInfo& Handler(std::string_view name) {
    const HandlerInfo* h = registry.FindHandler(probe, name);
    if (h == nullptr) throw Error("no handler " + std::string(name));
    return *h;
  }

  TypeRegistry registry;
  Probe probe;
  Target someTarget;
};

TEST_F(TypeRegistryFixture, EveryValueKindRoundTripsThroughARegisteredProperty) {
  struct Case {
    const char* property;
    Value value;
    ValueKind kind;
  };
  // 2^40 does not fit 32 bits, so a getter or setter that went through int would fail the
  // comparison for big.
  const Case cases[] = {
      {"flag", true, ValueKind::Bool},
      {"count", -42, ValueKind::Int},
      {"big", std::int64_t{1} << 40, ValueKind::Int64},
      {"speed", 0.5f, ValueKind::Float},
      {"precise", 0.1, ValueKind::Double},
      {"label", "測試 – ok", ValueKind::String},
      {"v2", Vec2(1, -2), ValueKind::Vec2},
      {"v3", Vec3(1, 2, 3), ValueKind::Vec3},
      {"v4", Vec4(1, 2, 3, 4), ValueKind::Vec4},
      {"rotation", Quat(0, 0.7071068f, 0, 0.7071068f), ValueKind::Quat},
      {"tint", Color(1, 0.5f, 0.25f, 0.75f), ValueKind::Color},
      {"anything", &someTarget, ValueKind::Object},
      {"target", &someTarget, ValueKind::Object},
      {"team", Value::Enum("Game.Team", 2), ValueKind::Enum},
      {"level", 7, ValueKind::Int},
      {"title", "第一", ValueKind::String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    const PropertyInfo& p = Property(c.property);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_NE(p.get(probe), c.value);  // the probe starts elsewhere, so the set below is what counts
    EXPECT_TRUE(p.set(probe, c.value));
    EXPECT_EQ(p.get(probe), c.value);
  }
  // Reads the members directly as well, which rules out a get and set that agree with each other
  // but miss the real field.
  EXPECT_EQ(probe.team, Team::Blue);
  EXPECT_EQ(probe.target.Get(), &someTarget);
  EXPECT_EQ(probe.Title(), "第一");
}

TEST_F(TypeRegistryFixture, SetRefusesAValueThatDoesNotFitAndLeavesTheMemberAlone) {
  // Some refused values equal the ones set here, 3.0f against 3 or a plain 4 against Green, so in
  // those rows it is the false result that shows the refusal.
  probe.count = 3;
  probe.speed = 2;
  probe.team = Team::Green;
  OtherTarget other;
  struct Case {
    const char* property;
    Value value;
  };
  const Case cases[] = {
      {"count", 3.0f},                          // no silent numeric conversion
      {"count", std::int64_t{3}},
      {"speed", 2.0},
      {"label", 1},
      {"v3", Vec2(1, 2)},
      {"target", &other},                       // an object of another class
      {"team", Value::Enum("Game.Mood", 1)},    // another enum
      {"team", 4},
      {"level", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    const PropertyInfo& p = Property(c.property);
    Value before = p.get(probe);
    EXPECT_FALSE(p.set(probe, c.value));
    EXPECT_EQ(p.get(probe), before);
  }
}

TEST_F(TypeRegistryFixture, ReferencePropertiesTakeNoneAsNullAndReadDestroyedObjectsAsNull) {
  const PropertyInfo& p = Property("target");
  EXPECT_EQ(p.objectType, &typeid(Target));
  {
    // Dies at the brace while the probe still refers to it; the Ref reads as null from then on.
    Target doomed("doomed");
    ASSERT_TRUE(p.set(probe, &doomed));
  }
  Value dead = p.get(probe);
  // The value keeps the kind Object with a null inside and does not turn into None.
  EXPECT_EQ(dead.Kind(), ValueKind::Object);
  EXPECT_EQ(dead.AsObject().Get(), nullptr);

  ASSERT_TRUE(p.set(probe, &someTarget));
  // None clears the reference. The live target set just before makes the change visible.
  EXPECT_TRUE(p.set(probe, Value()));
  EXPECT_EQ(probe.target.Get(), nullptr);
}

TEST_F(TypeRegistryFixture, ReadOnlyPropertyHasNoSetter) {
  probe.count = 21;
  const PropertyInfo& p = Property("doubled");
  EXPECT_TRUE(p.ReadOnly());
  EXPECT_EQ(p.get(probe), Value(42));
  EXPECT_FALSE(Property("count").ReadOnly());
}

TEST_F(TypeRegistryFixture, PropertiesAreFoundByNameOrAliasThroughTheBases) {
  const PropertyInfo* speed = registry.FindProperty(probe, "moveSpeed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->name, "speed");
  EXPECT_TRUE(speed->HasTag("tuning"));
  EXPECT_EQ(speed->flags, 4u);

  const PropertyInfo* hp = registry.FindProperty(probe, "health");  // an alias on the base
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->name, "hp");
  EXPECT_TRUE(hp->set(probe, 3));
  EXPECT_EQ(probe.hp, 3);

  EXPECT_EQ(registry.FindProperty(probe, "Speed"), nullptr);  // property names are exact
  EXPECT_EQ(registry.FindProperty(probe, "nothing"), nullptr);
  EXPECT_EQ(registry.Find<Actor>()->FindProperty("speed"), nullptr);  // bases do not see subclasses
}

TEST_F(TypeRegistryFixture, GetAndSetOnAnObjectOfAnotherTypeThrow) {
  Target notAProbe;
  const PropertyInfo& p = Property("count");
  // A wrong object is the caller's error and throws; a wrong value, by contrast, is reported with
  // false.
  EXPECT_THROW(p.get(notAProbe), Error);
  EXPECT_THROW(p.set(notAProbe, 1), Error);
  EXPECT_THROW(Handler("OnClick").invoke(notAProbe, nullptr), Error);
}

TEST_F(TypeRegistryFixture, HandlersAreFoundIgnoringCaseAndInvoked) {
  const HandlerInfo& click = Handler("onclick");
  EXPECT_EQ(click.name, "OnClick");
  EXPECT_EQ(click.group, "Default");
  EXPECT_TRUE(click.HasTag("ui"));
  // These handlers fill one of two callables: invoke for no argument or an object, invokeWith for
  // a value. The other one is empty.
  EXPECT_FALSE(click.invokeWith);
  click.invoke(probe, nullptr);

  const HandlerInfo& picked = Handler("ONPICKED");
  EXPECT_EQ(picked.group, "Picking");
  EXPECT_EQ(picked.componentType, &typeid(Target));
  picked.invoke(probe, &someTarget);
  picked.invoke(probe, nullptr);
  OtherTarget other;
  // The type check comes before the method runs, so this call leaves no entry in the list compared
  // below.
  EXPECT_THROW(picked.invoke(probe, &other), Error);

  const HandlerInfo& score = Handler("onScore");
  EXPECT_FALSE(score.invoke);
  EXPECT_EQ(score.argumentKind, ValueKind::Int);
  EXPECT_TRUE(score.invokeWith(probe, 5));
  EXPECT_FALSE(score.invokeWith(probe, "5"));

  const HandlerInfo& team = Handler("OnTeam");
  EXPECT_EQ(team.argumentEnum, "Game.Team");
  EXPECT_TRUE(team.invokeWith(probe, Value::Enum("Game.Team", 4)));
  EXPECT_EQ(probe.team, Team::Green);

  Handler("jump").invoke(probe, nullptr);  // from the base
  Handler("Describe").invoke(probe, nullptr);  // a const method

  // OnTeam and Describe record nothing, and neither do the two refused calls, which leaves five
  // entries.
  EXPECT_EQ(probe.calls,
            (std::vector<std::string>{"OnClick", "OnPicked target", "OnPicked null", "OnScore 5", "Jump"}));
  // Ignoring case does not loosen the rest: a name one letter short or long finds nothing.
  EXPECT_EQ(registry.FindHandler(probe, "OnClic"), nullptr);
  EXPECT_EQ(registry.FindHandler(probe, "OnClickX"), nullptr);
}

TEST_F(TypeRegistryFixture, EnumsTranslateBothWays) {
  const EnumInfo* team = registry.FindEnum("Game.Team");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(registry.FindEnum<Team>(), team);
  EXPECT_TRUE(team->isFlags);
  EXPECT_EQ(team->ValueOf("Blue"), 2);
  EXPECT_EQ(team->ValueOf("blue"), std::nullopt);
  ASSERT_NE(team->NameOf(4), nullptr);
  EXPECT_EQ(*team->NameOf(4), "Green");
  // NameOf knows single entries and no combinations; ToText splits 3 into 1 + 2 and joins the
  // names.
  EXPECT_EQ(team->NameOf(3), nullptr);
  EXPECT_EQ(team->ToText(3), "Red, Blue");
  // 9 is 8 + 1, and as 8 has no name the whole number is printed instead of Red with a remainder.
  EXPECT_EQ(team->ToText(9), "9");  // a bit without a name

  const EnumInfo* mood = registry.FindEnum<Mood>();
  ASSERT_NE(mood, nullptr);
  EXPECT_EQ(mood->ToText(1), "Angry");
  EXPECT_EQ(mood->ToText(3), "3");

  // An enum can be added by name without a C++ type; its type is then empty and lookup goes by
  // name.
  registry.AddEnum("Game.Untyped").Entry("One", 1);
  EXPECT_EQ(registry.FindEnum("Game.Untyped")->ValueOf("One"), 1);
  EXPECT_FALSE(registry.FindEnum("Game.Untyped")->type.has_value());
}

TEST_F(TypeRegistryFixture, TypesAreFoundByFullNamePlainNameTypeAndExactDynamicType) {
  const TypeInfo* type = registry.Find("Game.Probe");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->plainName, "Probe");
  // The part after the dot works as a short name as long as a single type has it.
  EXPECT_EQ(registry.Find("Probe"), type);
  EXPECT_EQ(registry.Find(typeid(Probe)), type);
  EXPECT_EQ(registry.Find<Probe>(), type);
  EXPECT_EQ(registry.Find(probe), type);
  EXPECT_EQ(type->base, registry.Find<Actor>());
  EXPECT_TRUE(type->IsA(*registry.Find<Actor>()));
  EXPECT_FALSE(registry.Find<Actor>()->IsA(*type));
  EXPECT_TRUE(type->isInstance(probe));
  EXPECT_FALSE(type->isInstance(someTarget));

  Unregistered sub;
  // isInstance follows C++ inheritance, while Find needs the exact dynamic type, so this object is
  // a Probe but has no entry of its own.
  EXPECT_TRUE(type->isInstance(sub));
  EXPECT_EQ(registry.Find(sub), nullptr);  // exact dynamic type only
  EXPECT_EQ(registry.FindProperty(sub, "count"), nullptr);

  // Type names respect case, unlike handler names.
  EXPECT_EQ(registry.Find("game.probe"), nullptr);
  EXPECT_EQ(registry.Find(""), nullptr);
  EXPECT_EQ(registry.Find<int>(), nullptr);
  EXPECT_EQ(registry.FindEnum("Game.Nothing"), nullptr);
  EXPECT_EQ(registry.FindEnum<ValueKind>(), nullptr);
}

TEST_F(TypeRegistryFixture, EngineTypeFollowsTheCppNamespace) {
  registry.Add<registry_test_game::Player>("Game.Player");
  EXPECT_FALSE(registry.Find("Game.Player")->isEngineType);
  // Probe is declared in the engine namespace, so it counts as an engine type although its
  // registered name starts with Game.
  EXPECT_TRUE(registry.Find("Game.Probe")->isEngineType);
}

TEST_F(TypeRegistryFixture, APlainNameSharedByTwoTypesIsAmbiguous) {
  registry.Add<registry_test_game::Player>("Game.Player");
  // A second C++ type with the same plain name, local to the test. The short name now throws
  // rather than picking either, while the full name still works.
  struct Player : Object {};
  registry.Add<Player>("Other.Player");
  EXPECT_THROW(registry.Find("Player"), Error);
  EXPECT_NE(registry.Find("Other.Player"), nullptr);
}

TEST_F(TypeRegistryFixture, DuplicatesThrow) {
  struct Fresh : Object {
    int a = 0;
    int b = 0;
    void Go() {}
    void Stop() {}
  };
  EXPECT_THROW(registry.Add<Fresh>("Game.Probe"), Error);     // full name
  EXPECT_THROW(registry.Add<Probe>("Game.Probe2"), Error);    // C++ type
  EXPECT_THROW(registry.AddEnum<Mood>("Game.Mood2"), Error);  // enum type
  EXPECT_THROW(registry.AddEnum("Game.Team"), Error);         // enum name
  EXPECT_THROW(registry.AddEnum("Game.Fresh").Entry("A", 1).Entry("A", 2), Error);

  auto fresh = registry.Add<Fresh>("Game.Fresh");
  fresh.Property("a", &Fresh::a).Alias("alpha");
  EXPECT_THROW(fresh.Property("a", &Fresh::b), Error);
  // Names and aliases share one set per type: a new name may not equal an alias, nor a new alias a
  // name.
  EXPECT_THROW(fresh.Property("alpha", &Fresh::b), Error);
  EXPECT_THROW(fresh.Property("b", &Fresh::b).Alias("a"), Error);
  fresh.Handler("Go", &Fresh::Go);
  EXPECT_THROW(fresh.Handler("GO", &Fresh::Stop), Error);  // handler names ignore case
  // The same name in a subclass shadows the base's.
  struct FreshChild : Fresh {
    int hp = 0;
  };
  registry.Add<FreshChild>("Game.FreshChild").Base<Fresh>().Property("a", &FreshChild::hp);
}

TEST_F(TypeRegistryFixture, RegistrationOrderIsChecked) {
  // The C++ base exists but was not registered, so Base has no entry to link to.
  struct Orphan : Unregistered {};
  struct Moody : Object {
    // This enum is not added to the registry, so a property of its type is refused.
    enum class Unlisted { A } value = Unlisted::A;
  };
  EXPECT_THROW(registry.Add<Orphan>("Game.Orphan").Base<Unregistered>(), Error);
  EXPECT_THROW(registry.Add<Moody>("Game.Moody").Property("value", &Moody::value), Error);
  struct Nameless : Object {};
  EXPECT_THROW(registry.Add<Nameless>(""), Error);
  struct Early : Object {
    void Go() {}
  };
  // The builder starts without a current member, so Alias and Tag have nothing to act on.
  auto early = registry.Add<Early>("Game.Early");
  EXPECT_THROW(early.Alias("x"), Error);   // no property yet
  EXPECT_THROW(early.Tag("x"), Error);
  early.Handler("Go", &Early::Go);
  EXPECT_THROW(early.Alias("x"), Error);   // the last member is a handler
}

TEST(TypeRegistryFactory, ObjectsAndPlainClassesAreCreatedByName) {
  TypeRegistry registry;
  registry.Add<Target>("Game.Target");
  registry.Add<ItemBase>("Game.ItemBase");
  registry.Add<Item>("Game.Item").Base<ItemBase>();

  std::unique_ptr<Object> made = registry.Find("Game.Target")->CreateObject();
  ASSERT_NE(dynamic_cast<Target*>(made.get()), nullptr);
  // For an Object class the create callable is empty; instances come from CreateObject as a
  // unique_ptr.
  EXPECT_FALSE(registry.Find("Game.Target")->create);

  const TypeInfo* item = registry.Find("Item");
  // Plain classes go the other way: CreateObject gives null, and the typed Create gives a
  // shared_ptr already adjusted to the base asked for.
  EXPECT_EQ(item->CreateObject(), nullptr);
  std::shared_ptr<ItemBase> asBase = item->Create<ItemBase>();
  ASSERT_NE(asBase, nullptr);
  EXPECT_EQ(asBase->Kind(), "item");
  EXPECT_EQ(item->Create<Item>()->pad, 1);
  // C++ would allow this conversion, but Base named ItemBase alone, and Create follows the
  // registered bases.
  EXPECT_EQ(item->Create<Padding>(), nullptr);  // not a registered base

  registry.Add<Padding>("Game.Padding").NoFactory();
  EXPECT_EQ(registry.Find("Padding")->Create<Padding>(), nullptr);

  struct Named : Object {
    explicit Named(std::string n) : Object(std::move(n)) {}
  };
  // Named has no default constructor, so creation needs a function that supplies the name.
  registry.Add<Named>("Game.Named").Factory([] { return std::make_unique<Named>("made"); });
  EXPECT_EQ(registry.Find("Named")->CreateObject()->Name(), "made");
}

TEST(TypeRegistryFactory, GlobalIsOneInstance) {
  EXPECT_EQ(&TypeRegistry::Global(), &TypeRegistry::Global());
}

TEST(TypeRegistryValue, AccessorsThrowOnTheWrongKind) {
  Value number = 3;
  EXPECT_EQ(number.Kind(), ValueKind::Int);
  EXPECT_EQ(number.AsInt(), 3);
  EXPECT_TRUE(number.Is<int>());
  EXPECT_FALSE(number.Is<std::int64_t>());
  // No conversion takes place: an Int is not readable as a Float, nor does it pass for an Int64.
  EXPECT_THROW(number.AsFloat(), Error);
  EXPECT_THROW(number.AsString(), Error);
  EXPECT_THROW(Value().AsBool(), Error);
  try {
    number.AsBool();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "The value is Int, not Bool");
  }
  EXPECT_TRUE(Value().IsNone());
}

TEST(TypeRegistryValue, EqualityIsExactAndByKind) {
  Target target;
  struct Case {
    Value a;
    Value b;
    bool equal;
  };
  // 3.0000002f is the next float above 3, so the comparison has to work without tolerance. The two
  // quaternions describe the same rotation and still differ, because the last component has the
  // opposite sign.
  const Case cases[] = {
      {1, 1, true},
      {1, std::int64_t{1}, false},
      {1.0f, 1.0, false},
      {Vec3(1, 2, 3), Vec3(1, 2, 3.0000002f), false},  // the engine's operator== would say equal
      {Quat(0, 0, 0, 1), Quat(0, 0, 0, -1), false},
      {Color(1, 1, 1), Color(1, 1, 1), true},
      {"a", std::string("a"), true},
      {Value(), Value(), true},
      {&target, Ref<Object>(&target), true},
      {&target, Ref<Object>(), false},
      {Value::Enum("E", 1), Value::Enum("F", 1), false},
      {Value::Enum("E", 1), Value::Enum("E", 1), true},
      {false, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
}

TEST(TypeRegistryValue, ObjectPointersBecomeObjectsNotBools) {
  Target target("Bob");
  Target* pointer = &target;
  // A pointer converts to bool implicitly in C++, and so would the string literal below, so Value
  // must catch both before that conversion applies.
  Value v = pointer;
  EXPECT_EQ(v.Kind(), ValueKind::Object);
  EXPECT_EQ(v.AsObject().Get(), &target);
  EXPECT_EQ(v.ToString(), "Bob");
  Value text = "text";
  EXPECT_EQ(text.Kind(), ValueKind::String);
}

TEST(TypeRegistryValue, TextForMessages) {
  EXPECT_EQ(Value(0.5f).ToString(), "0.5");
  EXPECT_EQ(Value(true).ToString(), "True");
  EXPECT_EQ(Value().ToString(), "None");
  EXPECT_EQ(Value(Ref<Object>()).ToString(), "null");
  EXPECT_EQ(Value::Enum("Game.Team", 2).ToString(), "Game.Team(2)");
  EXPECT_EQ(Value(Vec2(1, 2)).ToString(), Vec2(1, 2).ToString());
}

}  // namespace
}  // namespace engine
