// The reject table: a payload that does not read exactly never reaches its handler, and the entry after
// it in the same packet still arrives. Also the state reader of the player's layout: a refused payload
// changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/GenerateItemMessage.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/PlayerChangedMessage.h"
#include "gameplay/PlayerCountTextMessage.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/WishModeMessage.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/message/NetBatcher.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetHandlerTable.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetConnection.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetHex.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetTestPing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::NetHexBytes;
using testsupport::NetPlayerShape;
using testsupport::NetTestPing;

// Counting handlers for every message, game and layer, on one table.
class CountingTable {
 public:
  CountingTable() : from_(1, nullptr, net::NetConnection::Side::Server, false) {
    from_.isAuthenticated = true;
    Add<gameplay::CreatePlayerMessage>();
    Add<gameplay::GameStartMessage>();
    Add<gameplay::GameLeaveMessage>();
    Add<gameplay::GameCompleteMessage>();
    Add<gameplay::CleanUpMessage>();
    Add<gameplay::ScoreMessage>();
    Add<gameplay::HitGroundMessage>();
    Add<gameplay::ChangeSkinMessage>();
    Add<gameplay::PlayerChangedMessage>();
    Add<gameplay::CurrentModeMessage>();
    Add<gameplay::WishModeMessage>();
    Add<gameplay::GenerateItemMessage>();
    Add<gameplay::PlayerCountTextMessage>();
    Add<net::NetClientReady>();
    Add<net::NetSpawnObject>();
    Add<net::NetRemoveObject>();
    Add<net::NetObjectState>();
    Add<net::NetInvokeCommand>();
    Add<net::NetInvokeRemote>();
    Add<net::NetPoseBatch>();
    Add<NetTestPing>();
  }

  // Sends `entry` then a ping in one packet; the counts of each id afterwards.
  std::map<std::uint16_t, int> Feed(const Bytes& entry) {
    // Cleared on each call, so the returned counts belong to this one packet and a table can be
    // fed any number of entries in turn.
    counts_.clear();
    Bytes packet;
    // The entry must already start with its two id bytes, because nothing here adds them. The ping
    // below is built the same way by hand: id first, then the payload.
    net::NetBatcher::AppendEntry(packet, entry);
    net::NetWriter ping;
    ping.WriteU16(NetTestPing::kId);
    NetTestPing{1, "next"}.Write(ping);
    net::NetBatcher::AppendEntry(packet, ping.Data());
    // Nothing is taken from the dispatch itself, so the handler counts are the only evidence of
    // what was accepted. An entry that upset the walk over the packet would show as a missing
    // ping.
    net::NetBatchReader::ForEachEntry(packet, [&](std::span<const std::uint8_t> e) { table_.Dispatch(from_, e); });
    // The caller gets a copy and may use operator[] on it: an id whose handler never ran has no
    // entry and reads as 0.
    return counts_;
  }

 private:
  // The handler bumps the count of its own id and captures this, so a CountingTable has to stay
  // where it was built: a copied or moved table would still count into the old object.
  template <class T>
  void Add() {
    table_.Set(T::kId, T::kName, net::NetHandlerTable::Typed<T>([this](net::NetConnection&, const T&) { ++counts_[T::kId]; }),
               true);
  }

  net::NetConnection from_;
  net::NetHandlerTable table_;
  std::map<std::uint16_t, int> counts_;
};

// One whole entry, id included and low byte first. The name is there only to tell the rows apart
// in failure messages.
struct Golden {
  const char* name;
  Bytes bytes;
};

std::vector<Golden> GoldenEntries() {
  return {
      {"CleanUpMessage", NetHexBytes("9a b8")},
      {"ScoreMessage", NetHexBytes("cc 1a 0a 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00")},
      {"CurrentModeMessage abc", NetHexBytes("22 4a 04 00 61 62 63")},
      {"CurrentModeMessage empty", NetHexBytes("22 4a 01 00")},
      {"CurrentModeMessage null", NetHexBytes("22 4a 00 00")},
      {"WishModeMessage", NetHexBytes("a6 50 04 00 61 62 63 03 00 00 00")},
      {"HitGroundMessage", NetHexBytes("e4 c1 0c 00 00 00 07 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00")},
      {"CreatePlayerMessage", NetHexBytes("b3 40 01 00 00 00 02 00 00 00 00 00 00 00 04 00 61 62 63 02 00 00 00 01 "
                                          "00 00 00 01 00 00 00 03 00 00 00 02 00 00 00")},
      {"CreatePlayerMessage nulls", NetHexBytes("b3 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff")},
      {"CreatePlayerMessage NoColor", NetHexBytes("b3 40 ff ff ff ff 00 00 00 00 00 00 00 00 03 00 c3 a9 00 00 00 00")},
      {"HitGroundMessage reset", NetHexBytes("e4 c1 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff")},
      {"GameStartMessage", NetHexBytes("8e fc 03 00 6d 31 00 00")},
      {"GameLeaveMessage", NetHexBytes("99 18")},
      {"GameCompleteMessage", NetHexBytes("a5 18")},
      {"PlayerChangedMessage", NetHexBytes("ab 0e")},
      {"GenerateItemMessage", NetHexBytes("28 23 07 00 00 00 00 00 80 3f 00 00 00 40 00 00 00 bf 00 00 00 00 00 00 00 "
                                          "00 00 00 00 00 00 00 80 3f")},
      {"NetClientReady", NetHexBytes("b2 be")},
      {"NetRemoveObject", NetHexBytes("09 36 05 00 00 00")},
      {"NetInvokeRemote", NetHexBytes("04 10 07 00 00 00 00 1a d8 00 00 00 00")},
      {"NetInvokeCommand", NetHexBytes("4d bf 03 00 00 00 00 41 f2 01 00 00 00 01")},
      {"NetObjectState",
       NetHexBytes("ac 82 03 00 00 00 00 0d 00 00 00 00 00 00 00 00 08 00 00 00 00 00 00 01")},
      {"NetPoseBatch", NetHexBytes("c3 e1 e8 03 00 00 d7 d7 d7 01 09 42 b6 80 20 80 58 7f ff fd f7 df 00 02 08 38")},
  };
}

// Low byte first, so 22 4a gives 0x4a22. The entry must hold at least two bytes, as there is no
// length check.
std::uint16_t IdOf(const Bytes& entry) { return static_cast<std::uint16_t>(entry[0] | (entry[1] << 8)); }

TEST(WireFormatReject, GoldenRowsCutOrWithAByteMoreAreRejected) {
  CountingTable table;
  for (const Golden& g : GoldenEntries()) {
    const std::uint16_t id = IdOf(g.bytes);
    // The uncut row has to be delivered once. Without this, a row that was malformed from the
    // start would pass all the checks below for the wrong reason.
    auto whole = table.Feed(g.bytes);
    EXPECT_EQ(whole[id], 1) << g.name << " whole";
    // Cuts start at 2 to keep the id, so that the entry still finds its own handler's reader; a
    // cut at 2 is an id with no payload. Rows that are only an id, such as CleanUpMessage, skip
    // this loop and are tested by the longer form alone.
    for (std::size_t cut = 2; cut < g.bytes.size(); ++cut) {
      auto counts = table.Feed(Bytes(g.bytes.begin(), g.bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
      EXPECT_EQ(counts[id], 0) << g.name << " cut at " << cut;
      // Exactly one ping shows that the refusal cost just the bad entry and that the walk resumed
      // at the right byte.
      EXPECT_EQ(counts[NetTestPing::kId], 1) << g.name << " cut at " << cut;
    }
    // The opposite fault: every field reads well, yet one byte is left over. A reader that ignored
    // the remainder would deliver this.
    Bytes longer = g.bytes;
    longer.push_back(0);
    auto counts = table.Feed(longer);
    EXPECT_EQ(counts[id], 0) << g.name << " with a byte more";
    EXPECT_EQ(counts[NetTestPing::kId], 1) << g.name << " with a byte more";
  }
}

// Lengths and counts that lie about what follows, or that go past a limit. Each must be refused
// without harm to the ping behind it.
TEST(WireFormatReject, OutsideLengthsAndCounts) {
  struct Case {
    const char* name;
    Bytes entry;
  };
  // 01 80 is 0x8001, or 32,769, which means 32,768 bytes of text. All of them are present, so only
  // a limit on the length can refuse this entry, not a shortage of data.
  Bytes tooLong = NetHexBytes("22 4a 01 80");
  tooLong.resize(tooLong.size() + 32768, 'x');
  // 00 80 is 32,768, which means 32,767 bytes of text, but only 32,766 follow. Here it is the
  // shortage that has to be noticed.
  Bytes longestCut = NetHexBytes("22 4a 00 80");
  longestCut.resize(longestCut.size() + 32766, 'x');
  // The count 0x7fffffff has no bytes behind it, so a reader that reserved room before comparing
  // the count with what is left would ask for a huge block. Count 3 needs 24 bytes at 8 an element
  // and has 16. In c3 28 the first byte opens a two-byte UTF-8 sequence and 28 is not a
  // continuation byte. The block length 0e claims 14 bytes where 13 follow.
  const Case cases[] = {
      {"prefix 01 80 with its 32,768 bytes", tooLong},
      {"prefix past the end", NetHexBytes("22 4a 05 00 61 62")},
      {"a 32,767-byte string one byte short", longestCut},
      {"count 0x7fffffff", NetHexBytes("b3 40 01 00 00 00 02 00 00 00 00 00 00 00 04 00 61 62 63 ff ff ff 7f")},
      {"count 3 with 16 bytes left", NetHexBytes("b3 40 01 00 00 00 02 00 00 00 00 00 00 00 04 00 61 62 63 03 00 00 00 "
                                                 "01 00 00 00 01 00 00 00 03 00 00 00 02 00 00 00")},
      {"UTF-8 c3 28", NetHexBytes("22 4a 03 00 c3 28")},
      {"block length -1", NetHexBytes("ac 82 03 00 00 00 00 ff ff ff ff")},
      {"block past the end", NetHexBytes("ac 82 03 00 00 00 00 0e 00 00 00 00 00 00 00 00 08 00 00 00 00 00 00 01")},
      {"spawn with more blocks than bytes", NetHexBytes("b4 dc 01 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00 00 "
                                                        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                                        "00 00 00 00 00 00 00 00 00 ff")},
  };
  CountingTable table;
  for (const Case& c : cases) {
    auto counts = table.Feed(c.entry);
    EXPECT_EQ(counts[IdOf(c.entry)], 0) << c.name;
    EXPECT_EQ(counts[NetTestPing::kId], 1) << c.name;
  }
}

// The state reader of the player's layout, on an unspawned copy.
class PlayerStateReject : public testsupport::HeadlessEngineTest {
 protected:
  // Gives the shape a known state to be compared against. Two skills make 0 and 1 the valid list
  // indices, which the out-of-range cases below rely on.
  void SetUp() override {
    engine::Template* t = engine::Template::Define("RejectPlayer", [](engine::Node& root) {
      root.AddComponent<net::NetIdentity>()->assetId = 9;
      root.AddComponent<NetPlayerShape>();
    });
    shape_ = engine::Instantiate(t->Root())->GetComponent<NetPlayerShape>();
    shape_->skillList.Add({systems::SkillType::Giant, 1});
    shape_->skillList.Add({systems::SkillType::Bomb, 2});
    shape_->starRank = 4;
    shape_->DisplayName = std::string("name");
    // Cleared last, so that nothing recorded while the state was set up is taken for the effect of
    // a payload.
    shape_->calls.clear();
  }

  // The full state as bytes. Comparing two snapshots covers every field the full form writes, and
  // the same bytes also serve as a well-formed initial payload.
  Bytes Snapshot() {
    net::NetWriter w;
    EXPECT_TRUE(shape_->WriteState(w, true));
    return Bytes(w.Data().begin(), w.Data().end());
  }

  // Gives back the reader's own verdict and makes no check for leftover bytes, so refusing a
  // payload that is too long is up to ReadState.
  bool Read(const Bytes& bytes, bool initial) {
    net::NetReader r(bytes);
    return shape_->ReadState(r, initial);
  }

  NetPlayerShape* shape_ = nullptr;
};

TEST_F(PlayerStateReject, RefusedPayloadsChangeNothing) {
  const Bytes before = Snapshot();
  // Four bytes of list operation count, here 0, then an eight-byte mask with only 0x800 set, then
  // one byte for ready: 13 bytes in all.
  const Bytes update = NetHexBytes("00 00 00 00 00 08 00 00 00 00 00 00 01");
  Bytes initial = before;
  // A payload equal to the current state could be applied in part without any trace in the
  // snapshot, so one value is altered. Bytes 0 to 3 are the list count, which puts the first
  // element at byte 4.
  initial[4] = 3;  // the first skill's type
  struct Case {
    const char* name;
    Bytes bytes;
    bool initial;
  };
  // With two skills in the list, set at 2 is the first index that is out of range, and insert at 3
  // is one past the append position 2. The unknown mask bit is 0x10000. 01 04 00 00 is a count of
  // 1025, one more than the limit in the case's name.
  std::vector<Case> cases = {
      {"bool 02", NetHexBytes("00 00 00 00 00 08 00 00 00 00 00 00 02"), false},
      {"unknown mask bit", NetHexBytes("00 00 00 00 00 00 01 00 00 00 00 00"), false},
      {"unknown list op", NetHexBytes("01 00 00 00 05 00 00 00 00 00 00 00 00"), false},
      {"set index out of range", NetHexBytes("01 00 00 00 03 02 00 00 00 03 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00"),
       false},
      {"remove-at -1", NetHexBytes("01 00 00 00 04 ff ff ff ff 00 00 00 00 00 00 00 00"), false},
      {"insert past the end", NetHexBytes("01 00 00 00 02 03 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"),
       false},
      {"op count beyond the bytes", NetHexBytes("ff ff ff ff 01"), false},
      {"full list over 1024", NetHexBytes("01 04 00 00"), true},
  };
  // Every proper prefix, from no bytes at all to one byte short. At 12 bytes the mask promises a
  // value that is not there.
  for (std::size_t cut = 0; cut < update.size(); ++cut) {
    cases.push_back({"update cut", Bytes(update.begin(), update.begin() + static_cast<std::ptrdiff_t>(cut)), false});
  }
  // The list comes before the other fields, so the later cuts hold a complete, changed list. They
  // catch a reader that stores the list before it has read the rest.
  for (std::size_t cut = 0; cut < initial.size(); ++cut) {
    cases.push_back({"initial cut", Bytes(initial.begin(), initial.begin() + static_cast<std::ptrdiff_t>(cut)), true});
  }
  Bytes longer = update;
  longer.push_back(0);
  cases.push_back({"update with a byte more", longer, false});
  // All cases run on the same shape and against the same first snapshot, so a change that slipped
  // through would also fail the cases after it.
  for (const Case& c : cases) {
    EXPECT_FALSE(Read(c.bytes, c.initial)) << c.name << " (" << c.bytes.size() << " bytes)";
    EXPECT_EQ(Snapshot(), before) << c.name;
  }
  // Checked once for the whole run: a refused payload must not be announced through calls either,
  // even if the values were put back.
  EXPECT_TRUE(shape_->calls.empty());
  // And the next payload still applies.
  EXPECT_TRUE(Read(update, false));
  EXPECT_TRUE(shape_->ready.Get());
}

TEST_F(PlayerStateReject, AValueRefusedByItsValidatorKeepsTheOldOneAndTheRestApplies) {
  // Update marking starRank (0x4) := 500 and ready (0x800) := true.
  const Bytes update = NetHexBytes("00 00 00 00 04 08 00 00 00 00 00 00 f4 01 00 00 01");
  // A value the validator turns down is not a malformed payload, so the read as a whole succeeds.
  // The four bytes f4 01 00 00 must still be consumed, or ready would be read from the middle of
  // the 500.
  EXPECT_TRUE(Read(update, false));
  EXPECT_EQ(shape_->starRank.Get(), 4);
  EXPECT_TRUE(shape_->ready.Get());
}

}  // namespace
