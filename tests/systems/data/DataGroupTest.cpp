// Groups of records: lookups by id and by position, and the checks for repeated ids and nulls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Engine.h"
#include "systems/data/DataGroup.h"
#include "systems/data/QueryByID.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/tips/TipsData.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using systems::DataGroup;
using systems::QueryableData;

// Two record classes with the same members but no relation beyond their base. Lookups typed for
// one can therefore meet a record of the other.
class Song : public engine::Cloneable<Song, QueryableData> {
 public:
  std::string id;
  std::string GetID() const override { return id; }
};

class Skin : public engine::Cloneable<Skin, QueryableData> {
 public:
  std::string id;
  std::string GetID() const override { return id; }
};

// The record is built through the engine's asset factory, and its id is set afterwards. The tests
// never delete the pointer they get back.
template <class T>
T* Make(const std::string& id) {
  T* record = engine::DataAsset::Create<T>();
  record->id = id;
  return record;
}

class DataGroupTest : public testsupport::HeadlessEngineTest {
 protected:
  // Entries are appended in the order given, so a record's position is its index in the list. Each
  // call puts a new group in group_.
  DataGroup& Group(std::vector<QueryableData*> entries) {
    group_ = engine::DataAsset::Create<DataGroup>();
    group_->title = "Datas";
    for (QueryableData* e : entries) group_->data.emplace_back(e);
    return *group_;
  }
  DataGroup* group_ = nullptr;
};

TEST_F(DataGroupTest, LooksUpByIdAndByPosition) {
  Song* a = Make<Song>("A");
  Song* b = Make<Song>("B");
  DataGroup& group = Group({a, b});
  // The key's type picks the lookup: std::string searches by id, std::size_t goes straight to a
  // position.
  EXPECT_EQ(group[std::string("B")], b);
  EXPECT_EQ(systems::QueryByID<Song>(group, "A"), a);
  EXPECT_EQ(group[std::size_t{0}], a);
  EXPECT_EQ(group[std::size_t{1}], b);
  // With two records, 2 is the first position past the end. A bad position throws, unlike a
  // missing id, which gives null.
  EXPECT_THROW(group[std::size_t{2}], engine::Error);
  EXPECT_EQ(group.GetID(), "Datas");
  std::vector<std::string> order;
  for (const auto& entry : group) order.push_back(entry->GetID());
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(group.dataHaveRepeatId());
  EXPECT_FALSE(group.dataHaveNull());
}

TEST_F(DataGroupTest, AMissingIdLogsThePartsTextAndGivesNone) {
  DataGroup& group = Group({Make<Song>("A")});
  EXPECT_EQ(systems::QueryByID<Song>(group, "Z"), nullptr);
  EXPECT_EQ(group[std::string("Z")], nullptr);
  // Both misses above are counted, the typed query and the plain subscript, one error each.
  EXPECT_EQ(ErrorCount("QueryableData在查找id時，找到的結果為null，可能是id重複或資料本身為null"), 2u);
  ExpectError("QueryableData在查找id時");
}

TEST_F(DataGroupTest, RepeatedIdsAreReportedAndTheirLookupThrows) {
  DataGroup& group = Group({Make<Song>("A"), Make<Song>("A"), Make<Song>("B")});
  EXPECT_TRUE(group.dataHaveRepeatId());
  EXPECT_THROW(systems::QueryByID<Song>(group, "A"), engine::Error);
  // Only the repeated id is affected; an id that occurs once in the same group is still found.
  EXPECT_NE(systems::QueryByID<Song>(group, "B"), nullptr);
}

TEST_F(DataGroupTest, ANullEntryIsReportedAndALookupReachingItThrows) {
  Song* a = Make<Song>("A");
  Song* gone = Make<Song>("gone");
  DataGroup& group = Group({a, gone});
  // The null goes in after the match for "A", so the throw below shows that a lookup does not stop
  // at its first match but goes on to the end.
  group.data.emplace_back(nullptr);
  EXPECT_TRUE(group.dataHaveNull());
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand and ADD_FAILURE
  // covers the case where nothing was thrown.
  try {
    systems::QueryByID<Song>(group, "A");
    ADD_FAILURE() << "no throw";
  } catch (const engine::Error& e) {
    EXPECT_NE(std::string(e.what()).find("A"), std::string::npos);
  }
  // Access by position does not examine the entry and hands the null back.
  EXPECT_EQ(group[std::size_t{2}], nullptr);
}

TEST_F(DataGroupTest, AMatchOfAnotherClassThrows) {
  DataGroup& group = Group({Make<Song>("A"), Make<Skin>("S")});
  try {
    // The id exists, but its record is a Skin. This gives an error naming the requested class, not
    // the null of a missing id.
    systems::QueryByID<Song>(group, "S");
    ADD_FAILURE() << "no throw";
  } catch (const engine::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Song"), std::string::npos);
  }
}

TEST_F(DataGroupTest, SkinsAndTipsHaveNoId) {
  EXPECT_THROW(systems::CharacterSkinData().GetID(), engine::Error);
  EXPECT_THROW(systems::TipsData().GetID(), engine::Error);
}

}  // namespace
