// Member access by name over the type registry: look-ups, cached accessors, read-only properties,
// invokers, typed reads, attribute filters, and cache creation under contention.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/misc/Utility.h"
#include "utility/reflect/CacheFactories.h"
#include "utility/reflect/PropertyAccessorCache.h"
#include "utility/reflect/PropertyAccessorFactory.h"
#include "utility/reflect/ReflectionUtility.h"
#include "utility/reflect/ReflectorCaches.h"

namespace utilitytest {
namespace {

using utility::MemberInfo;
using utility::ReflectionUtility;

// Has one member for each kind of access the tests need: a writable value, a reference that may be
// none, a computed value without a setter, and handlers with and without an argument.
class Gauge : public engine::Cloneable<Gauge, engine::Behaviour> {
 public:
  int level = 3;
  engine::Ref<engine::Object> owner;
  // Registered from a getter alone, which makes the property read-only. With level 7 it gives 0.7.
  float Ratio() const { return static_cast<float>(level) / 10.0f; }
  void Reset() { level = 0; }
  void Add(int n) { level += n; }
};

// The registry is global while the fixture is built anew for each test, so call_once keeps the
// type from being added again. Tag applies to the member registered just before it: here that is
// level and Add, as the attribute test confirms.
const engine::TypeInfo& GaugeType() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry::Global()
        .Add<Gauge>("utilitytest.Gauge")
        .Property("level", &Gauge::level)
        .Tag("Tuning")
        .Property("owner", &Gauge::owner)
        .Property("ratio", &Gauge::Ratio)
        .Handler("Reset", &Gauge::Reset)
        .Handler("Add", &Gauge::Add)
        .Tag("Tuning");
  });
  return *engine::TypeRegistry::Global().Find<Gauge>();
}

class Reflection : public testsupport::HeadlessEngineTest {
 protected:
  // The base class is constructed first, so the engine exists before the node is created. Then the
  // members follow in their declared order, which registers the type before a Gauge is added.
  Reflection() : type(GaugeType()), gauge(engine::Node::Create("Gauge")->AddComponent<Gauge>()) {}
  // These three helpers dereference the optional unchecked, so the name must be a registered one.
  // Tests for missing names call MemberInfo directly.
  MemberInfo Field(const char* name) { return *MemberInfo::Field(type, name); }
  MemberInfo Prop(const char* name) { return *MemberInfo::Property(type, name); }
  MemberInfo Method(const char* name) { return *MemberInfo::Method(type, name); }

  const engine::TypeInfo& type;
  Gauge* gauge;
};

TEST_F(Reflection, TypesAreFoundByTheirExactFullName) {
  EXPECT_EQ(utility::Utility::GetType("utilitytest.Gauge"), &type);
  // The short name is not accepted, even though only one registered type here ends in it.
  EXPECT_EQ(utility::Utility::GetType("Gauge"), nullptr);
  EXPECT_EQ(utility::Utility::GetType("utilitytest.Nothing"), nullptr);
  EXPECT_FALSE(MemberInfo::Field(type, "nothing").has_value());
}

TEST_F(Reflection, CachedAccessorsReadAndWriteAndAreMadeOnce) {
  const MemberInfo level = Field("level");
  EXPECT_EQ(ReflectionUtility::FastGetValue(level, *gauge), engine::Value(3));
  ReflectionUtility::FastSetValue(level, *gauge, engine::Value(7));
  EXPECT_EQ(gauge->level, 7);
  // The write above set level to 7, so the getter computes 7 / 10. This also shows that the
  // accessor reads the live object and not a stored value.
  EXPECT_EQ(ReflectionUtility::FastGetValue(Prop("ratio"), *gauge), engine::Value(0.7f));
  auto cache = utility::ReflectorCaches::PropertyAccessorCache();
  // Compares the pointers, so it passes only if the second request returns the very same accessor.
  EXPECT_EQ(cache->Get(level.property), cache->Get(level.property));
}

TEST_F(Reflection, AReadOnlyPropertyRefusesWrites) {
  // Caught by hand because the exact message matters; EXPECT_THROW would check only the type. FAIL
  // ends the test if nothing is thrown.
  try {
    ReflectionUtility::FastSetValue(Prop("ratio"), *gauge, engine::Value(1.0f));
    FAIL() << "expected a throw";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Set method is not defined for this property.");
  }
  // A writable property still refuses a value of the wrong kind: text is not converted to an int.
  EXPECT_THROW(ReflectionUtility::FastSetValue(Field("level"), *gauge, engine::Value("seven")), engine::Error);
}

TEST_F(Reflection, InvokersCallHandlersAndReturnNone) {
  EXPECT_TRUE(ReflectionUtility::FastInvoke(Method("Add"), *gauge, {engine::Value(4)}).IsNone());
  EXPECT_EQ(gauge->level, 7);
  // The handler is registered as "Reset", so method look-up must accept the lower-case first
  // letter.
  EXPECT_TRUE(ReflectionUtility::FastInvoke(Method("reset"), *gauge, {}).IsNone());
  EXPECT_EQ(gauge->level, 0);
  // A missing argument throws; the handler is not called with a default.
  EXPECT_THROW(ReflectionUtility::FastInvoke(Method("Add"), *gauge, {}), engine::Error);
}

// Two answers are kept apart. hasValue says whether the member fits the requested type, while an
// empty value inside a successful read means the reference is none. An int asked for as a float
// fails, as no conversion is made.
TEST_F(Reflection, TypedReadsTellNoneFromAnotherType) {
  auto none = ReflectionUtility::TryGetValue<engine::Ref<Gauge>>(Field("owner"), *gauge);
  EXPECT_TRUE(none.hasValue);
  EXPECT_FALSE(none.value.has_value());
  auto wrong = ReflectionUtility::TryGetValue<float>(Field("level"), *gauge);
  EXPECT_FALSE(wrong.hasValue);
  std::optional<int> level;
  EXPECT_TRUE(ReflectionUtility::TryGetValue<int>(Field("level"), *gauge, level));
  EXPECT_EQ(level, 3);
  gauge->owner = gauge;
  EXPECT_EQ(ReflectionUtility::GetValue<engine::Ref<Gauge>>(Field("owner"), *gauge)->Get(), gauge);
  EXPECT_THROW(ReflectionUtility::GetValue<std::string>(Field("level"), *gauge), engine::Error);
  EXPECT_EQ(ReflectionUtility::GetMemberInfoType(Field("level")), engine::ValueKind::Int);
  // A method holds no value, so asking for its value type throws.
  EXPECT_THROW(ReflectionUtility::GetMemberInfoType(Method("Add")), engine::Error);
}

TEST_F(Reflection, AttributesAreRegistryTags) {
  const std::vector<MemberInfo> all = {Field("level"), Field("owner"), Prop("ratio"), Method("Reset"), Method("Add")};
  // The result keeps the order of the input, which is why level comes before Add.
  const std::vector<MemberInfo> tuned = ReflectionUtility::FilterWithAttribute(all, "Tuning");
  ASSERT_EQ(tuned.size(), 2u);
  EXPECT_EQ(tuned[0].Name(), "level");
  EXPECT_EQ(tuned[1].Name(), "Add");
}

// Counts creations and makes them slow, so that racing threads pile up on one miss.
class CountingFactory : public utility::ICacheFactory<utility::MemberKey, utility::IAccessor> {
 public:
  // Atomic because several threads would enter Create at once if the cache did not hold them back,
  // and the count must be right in that case too.
  std::atomic<int> made{0};
  std::shared_ptr<utility::IAccessor> Create(const utility::MemberKey& key) override {
    ++made;
    std::this_thread::yield();
    return utility::PropertyAccessorFactory().Create(key);
  }
};

TEST_F(Reflection, EightThreadsAskingForOneKeyCreateItOnce) {
  auto factory = std::make_shared<CountingFactory>();
  // The factory setting is shared by the whole process. It is saved here and put back after the
  // joins but before the checks, so later tests get the usual factory even if a check fails.
  const auto previous = utility::CacheFactories::PropertyAccessorFactory();
  utility::CacheFactories::SetPropertyAccessorFactory(factory);
  utility::PropertyAccessorCache cache;
  const engine::PropertyInfo* key = Prop("level").property;
  std::vector<std::shared_ptr<utility::IAccessor>> got(8);
  // Holds the threads at the start line until all eight exist. Without it the first could fill the
  // cache before the last was started, and there would be no race.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The index is captured by value because the loop goes on changing its own. Each thread writes
    // only its own slot, so the vector needs no lock; the joins make the results visible to the
    // main thread.
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      got[i] = cache.Get(key);
    });
  }
  go = true;
  for (auto& t : threads) t.join();
  utility::CacheFactories::SetPropertyAccessorFactory(previous);
  EXPECT_EQ(factory->made.load(), 1);
  for (const auto& accessor : got) EXPECT_EQ(accessor, got.front());
}

}  // namespace
}  // namespace utilitytest
