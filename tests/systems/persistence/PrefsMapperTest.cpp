// The mapper's operations and the provider facade.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Error.h"
#include "platform/engine/loop/EngineScope.h"
#include "systems/currency/CurrencyStatus.h"
#include "systems/keyprize/KeyPrizeStatus.h"
#include "systems/persistence/EnginePrefsProvider.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/PrefsProvider.h"
#include "systems/song/SongScore.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RecordingPrefsProvider.h"
#include "tests/systems/persistence/TestEntities.h"

namespace {

using systems::PrefsMapper;
using testsupport::RecordingPrefsProvider;

// Each test runs with a recorder installed as the engine's provider. The recorder passes its calls
// on to the engine's store, so a test can check both the sequence of calls and what was stored.
class PrefsMapperTest : public testsupport::HeadlessEngineTest {
 protected:
  // The base class is constructed first, so E() can be used in the initializer. The recorder is
  // shared with PrefsProvider, and the fixture keeps its own pointer to read the calls later.
  PrefsMapperTest() : recorder_(std::make_shared<RecordingPrefsProvider>(E().Prefs())) {
    systems::PrefsProvider::SetProvider(recorder_);
  }
  RecordingPrefsProvider& Recorder() { return *recorder_; }

 private:
  std::shared_ptr<RecordingPrefsProvider> recorder_;
};

// The single Save at the end makes one commit for the whole entity. The id shows up only inside
// the keys and gets no entry of its own.
TEST_F(PrefsMapperTest, SaveWritesEveryMemberThenSavesOnce) {
  systems::SongScore score;
  score.id = "S_M";
  PrefsMapper::Save(score);
  const std::vector<RecordingPrefsProvider::Call> expected = {
      {"SetInt", "__entity.SongScore.S_M.rank"}, {"SetInt", "__entity.SongScore.S_M.star"}, {"Save", ""}};
  EXPECT_EQ(Recorder().Calls(), expected);
  EXPECT_EQ(Recorder().Commits(), 1u);
}

TEST_F(PrefsMapperTest, DeleteRemovesEveryKeyAndSaves) {
  mappertest::AllKinds entity;
  PrefsMapper::Save(entity);
  // AllKinds has ten fields, each with one key. This holds only because both of its lists start
  // with items, as an empty list leaves no key.
  ASSERT_EQ(E().Prefs().KeyCount(), 10u);
  // This key belongs to no entity and must survive, which shows that Delete removes keys by name
  // and does not clear the store.
  E().Prefs().SetInt("plain", 1);
  // Without this, the calls of the earlier Save would be counted with those of Delete, and
  // SaveCalls would be 2.
  Recorder().ClearCalls();
  PrefsMapper::Delete(entity);
  EXPECT_EQ(Recorder().Count("DeleteKey"), 10u);
  EXPECT_EQ(Recorder().SaveCalls(), 1u);
  ASSERT_EQ(E().Prefs().KeyCount(), 1u);
  EXPECT_TRUE(E().Prefs().HasKey("plain"));
}

// A key is "__entity.", the entity name, the id and the member name, joined by dots. "__single"
// fills the id's place when the class has no id member, and Renamed shows that the entity name can
// differ from the class name.
TEST_F(PrefsMapperTest, AnEntityWithoutIdIsStoredUnderSingle) {
  mappertest::AllKinds entity;
  EXPECT_EQ(PrefsMapper::GetEntityId(entity), "__single");
  EXPECT_EQ(PrefsMapper::GetFieldKey<mappertest::AllKinds>("__single", "when"), "__entity.AllKinds.__single.when");
  EXPECT_EQ(PrefsMapper::GetEntityKeys(entity).front(), "__entity.AllKinds.__single.text");
  mappertest::Renamed renamed;
  EXPECT_EQ(PrefsMapper::GetEntityKeys(renamed), std::vector<std::string>{"__entity.Other.__single.value"});
}

// Fields of the base come first, then the class's own fields, then the properties in the same
// order. The id member "key" is not listed, although its value "k1" is part of each key.
TEST_F(PrefsMapperTest, MembersAreFieldsThenPropertiesBaseFirst) {
  mappertest::Derived entity;
  EXPECT_EQ(PrefsMapper::GetEntityKeys(entity),
            (std::vector<std::string>{"__entity.Derived.k1.baseField", "__entity.Derived.k1.ownField",
                                      "__entity.Derived.k1.shared", "__entity.Derived.k1.baseProperty",
                                      "__entity.Derived.k1.ownProperty"}));
  PrefsMapper::Save(entity);
  // The static member is not part of the loaded object, so it is zeroed first. Only a value read
  // from the store can bring it back to 5, which also restores it for other tests.
  mappertest::Derived::shared = 0;
  mappertest::Derived loaded = PrefsMapper::Load<mappertest::Derived>("k1");
  EXPECT_EQ(mappertest::Derived::shared, 5);
  EXPECT_EQ(loaded.BaseProperty(), 2);
  EXPECT_EQ(loaded.OwnProperty(), 4);
  // A member found by name works on the object through its getter and setter, so the 9 set below
  // is visible in OwnProperty().
  const systems::DataMemberInfo* member = mappertest::Derived::Schema().FindMember("ownProperty");
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetValue<std::int32_t>(loaded), 4);
  member->SetValue<std::int32_t>(loaded, 9);
  EXPECT_EQ(loaded.OwnProperty(), 9);
  EXPECT_EQ(member->GetMemberInfoType(), std::type_index(typeid(std::int32_t)));
}

// The overloads that receive an id fail as well, although they would not need to read it from the
// object. The error is the same for each operation, and the final count shows that Save wrote
// nothing before it threw.
TEST_F(PrefsMapperTest, TwoIdMembersFailEveryKeyOperation) {
  const std::string text = "Entity TwoIds contains more than one EntityId attribute.";
  mappertest::TwoIds entity;
  // ADD_FAILURE covers the case where nothing is thrown, which would otherwise pass unnoticed. The
  // name tells which operation failed.
  auto expectText = [&](auto&& operation, const char* name) {
    try {
      operation();
      ADD_FAILURE() << name << " did not throw";
    } catch (const engine::Error& e) {
      EXPECT_EQ(std::string(e.what()), text) << name;
    }
  };
  expectText([&] { PrefsMapper::Save(entity); }, "Save");
  expectText([&] { PrefsMapper::Load(entity); }, "Load");
  expectText([&] { PrefsMapper::Load(entity, "x"); }, "Load with an id");
  expectText([&] { PrefsMapper::GetFieldKey<mappertest::TwoIds>("x", "value"); }, "GetFieldKey");
  expectText([&] { PrefsMapper::GetEntityKeys<mappertest::TwoIds>("x"); }, "GetEntityKeys");
  expectText([&] { PrefsMapper::SetEntityId(entity, "x"); }, "SetEntityId");
  EXPECT_EQ(E().Prefs().KeyCount(), 0u);
}

// Setting an id on a class without an id member is an error and is not silently ignored.
TEST_F(PrefsMapperTest, SetEntityIdWithoutAnIdMemberFails) {
  mappertest::AllKinds entity;
  try {
    PrefsMapper::SetEntityId(entity, "x");
    ADD_FAILURE() << "no throw";
  } catch (const engine::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Entity AllKinds doesn't contain EntityId attribute.");
  }
}

TEST_F(PrefsMapperTest, LoadByIdSetsTheIdUnlessItsPropertyIgnoresIt) {
  systems::CurrencyStatus coins;
  coins.currencyData.type = systems::CurrencyType::Coin;
  coins.SetAmount(33);
  PrefsMapper::Save(coins);
  // The entity is read under the given id; its computed id stays its own.
  const auto loaded = PrefsMapper::Load<systems::CurrencyStatus>("C_Coin");
  EXPECT_EQ(loaded.GetAmount(), 33);
  // The id of a currency is computed from its type, and a new object's type gives "C_IAP". The
  // amount was read from "C_Coin", but the object does not know that, so set its type before
  // saving it again.
  EXPECT_EQ(loaded.GetId(), "C_IAP");
  const auto score = PrefsMapper::Load<systems::SongScore>("Song_Mode");
  EXPECT_EQ(score.id, "Song_Mode");
}

TEST_F(PrefsMapperTest, MissingKeysKeepConstructorValues) {
  systems::SongScore score;
  score.id = "S_M";
  score.rank = 2;
  score.star = 1;
  PrefsMapper::Save(score);
  E().Prefs().DeleteKey("__entity.SongScore.S_M.rank");
  Recorder().ClearCalls();
  const auto loaded = PrefsMapper::Load<systems::SongScore>("S_M");
  EXPECT_EQ(loaded.rank, -1);
  EXPECT_EQ(loaded.star, 1);
  // A missing key is never read: it is only asked for.
  for (const RecordingPrefsProvider::Call& call : Recorder().Calls()) {
    if (call.key == "__entity.SongScore.S_M.rank") {
      EXPECT_EQ(call.operation, "HasKey");
    }
  }
}

// An empty list cannot be told from one that was never saved. A class whose constructor fills the
// list gets those items back: ints was saved empty and loads as {1, 2}.
TEST_F(PrefsMapperTest, AnEmptyListLeavesNoKeyAndLoadsTheConstructorsList) {
  mappertest::AllKinds entity;
  entity.ints.clear();
  entity.texts.clear();
  PrefsMapper::Save(entity);
  EXPECT_FALSE(E().Prefs().HasKey("__entity.AllKinds.__single.ints"));
  EXPECT_FALSE(E().Prefs().HasKey("__entity.AllKinds.__single.texts"));
  const auto loaded = PrefsMapper::Load<mappertest::AllKinds>();
  EXPECT_EQ(loaded.ints, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(loaded.texts, std::vector<std::string>{"x"});

  systems::KeyPrizeStatus keyPrize;
  keyPrize.alreadyOpenedPrize = {3};
  PrefsMapper::Save(keyPrize);
  // The second save has to remove the key written by the first. If it only skipped the empty list,
  // the old item 3 would come back on the next load.
  keyPrize.alreadyOpenedPrize.clear();
  PrefsMapper::Save(keyPrize);
  EXPECT_FALSE(E().Prefs().HasKey("__entity.KeyPrizeStatus.__single.alreadyOpenedPrize"));
}

// A refused null leaves the provider that was installed before in use.
TEST_F(PrefsMapperTest, SetProviderRefusesNone) {
  try {
    systems::PrefsProvider::SetProvider(nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const engine::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Argument is null: provider");
  }
  EXPECT_EQ(&systems::PrefsProvider::Provider(), &Recorder());
}

// The static functions of PrefsProvider act on the engine whose EngineScope is open. The host's
// scope is closed before the guest's opens, and the key set under the host is not seen by the
// guest.
TEST(PrefsProviderTest, EachEngineHasItsOwnProvider) {
  testsupport::HeadlessEngine host("host");
  testsupport::HeadlessEngine guest("guest");
  systems::IPrefsProvider* hostProvider = nullptr;
  {
    engine::EngineScope scope(host.Engine());
    hostProvider = &systems::PrefsProvider::Provider();
    systems::PrefsProvider::SetInt("k", 1);
  }
  engine::EngineScope scope(guest.Engine());
  // Both engines live until the end of the test, so two different addresses really mean two
  // providers.
  EXPECT_NE(&systems::PrefsProvider::Provider(), hostProvider);
  EXPECT_FALSE(systems::PrefsProvider::HasKey("k"));
  EXPECT_TRUE(host.Engine().Prefs().HasKey("k"));
  // An engine for which SetProvider was not called uses an EnginePrefsProvider.
  EXPECT_NE(dynamic_cast<systems::EnginePrefsProvider*>(&systems::PrefsProvider::Provider()), nullptr);
}

// This provider stores a bool as the integer 1 or 0, unlike the mapper, which writes the text
// "__bool.True" or "__bool.False".
TEST_F(PrefsMapperTest, TheEngineProviderKeepsThePartsQuirks) {
  prefs::PrefsStore& store = E().Prefs();
  systems::EnginePrefsProvider provider(store);
  provider.SetBool("b1", true);
  provider.SetBool("b0", false);
  EXPECT_EQ(store.Find("b1")->index(), 0u);
  EXPECT_EQ(store.GetInt("b1"), 1);
  EXPECT_EQ(store.GetInt("b0", 9), 0);
  store.SetInt("two", 2);
  store.SetString("text", "true");
  struct Case {
    const char* key;
    bool defaultValue;
    bool read;
  };
  // Only a stored 1 reads as true, so 2 gives false even with a default of true. The text "true"
  // is not an integer and gives the default, just like a missing key.
  const Case cases[] = {{"b1", false, true},      {"b0", true, false},     {"two", true, false},
                        {"missing", true, true},  {"missing", false, false}, {"text", true, true},
                        {"text", false, false}};
  for (const Case& c : cases) EXPECT_EQ(provider.GetBool(c.key, c.defaultValue), c.read) << c.key;
  store.SetFloat("f", 2.5f);
  EXPECT_EQ(provider.GetFloat("f", 9.0f), 2.5f);
  // Unlike GetBool, GetFloat drops the caller's default: a missing key gives 0 and not 9.
  EXPECT_EQ(provider.GetFloat("missing", 9.0f), 0.0f);
  // The list is empty even though the store holds five keys by now, so it cannot be used to look
  // through the store.
  EXPECT_TRUE(provider.GetAllKeysAndValues().empty());
  EXPECT_EQ(systems::PrefsProvider::GetString("missing"), "");
}

}  // namespace
