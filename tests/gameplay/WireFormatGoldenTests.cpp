// The golden table of the wire format: every row encoded to its bytes and its bytes decoded back to the
// value. The first rows are the worked encodings of the game's messages; then edge cases, the layer's
// messages, state updates, list records, a pose batch and a packet of two entries.
#include <gtest/gtest.h>

#include <functional>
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
#include "gameplay/ScoreMessage.h"
#include "gameplay/WishModeMessage.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/message/NetBatcher.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetHex.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetTestManager.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using systems::ColorType;
using systems::DyeLayer;
using systems::SimpleSkillStatus;
using systems::SkillType;
using testsupport::NetHexBytes;
using testsupport::NetHexText;
using testsupport::NetPlayerShape;

// Writes the id followed by the payload, the same layout that Decode takes apart. A failed Write
// is reported without stopping, so the row still goes on to its byte comparison.
template <class T>
Bytes Encode(const T& message) {
  net::NetWriter w;
  w.WriteU16(T::kId);
  EXPECT_TRUE(message.Write(w));
  return Bytes(w.Data().begin(), w.Data().end());
}

// Decodes id + payload exactly, or none.
template <class T>
std::optional<T> Decode(const Bytes& bytes) {
  net::NetReader r(bytes);
  // Ok() catches a buffer too short to hold an id, whatever value the read returned.
  if (r.ReadU16() != T::kId || !r.Ok()) return std::nullopt;
  std::optional<T> m = T::Read(r);
  // Bytes left after the payload make the decode fail, so a golden row cannot pass with a tail
  // that nobody read.
  if (!m || !r.AtEnd()) return std::nullopt;
  return m;
}

// The two functions are only stored here and run in the loop at the end of the test. Anything they
// capture by reference must live until then.
struct Row {
  std::string name;
  Bytes bytes;
  std::function<Bytes()> encode;
  // True when the bytes decode to the row's value.
  std::function<bool(const Bytes&)> decodes;
};

// The value is copied into both closures, because the argument is usually a temporary that is gone
// when the row runs. Decoding is checked by re-encoding and by comparing the values directly.
template <class T>
Row MessageRow(std::string name, const T& value, const std::string& hex) {
  return Row{std::move(name), NetHexBytes(hex), [value] { return Encode(value); },
             [value](const Bytes& b) {
               auto m = Decode<T>(b);
               return m.has_value() && Encode(*m) == Encode(value) && *m == value;
             }};
}

// A layer message holds spans, so it is compared through its fields by re-encoding.
template <class T>
Row LayerRow(std::string name, const T& value, Bytes bytes) {
  // Copying a message copies its spans but not the bytes they point to, so the caller must keep
  // those bytes alive until the rows have run.
  return Row{std::move(name), std::move(bytes), [value] { return Encode(value); },
             [value](const Bytes& b) {
               auto m = Decode<T>(b);
               return m.has_value() && Encode(*m) == Encode(value);
             }};
}

// Holds two copies of one template: the spawned one writes the state rows and the other reads
// them. Both are created once and shared, so each state row has to set its own starting values.
class WireFormatGolden : public testsupport::HeadlessEngineTest {
 protected:
  // A player-shaped behaviour spawned on a host without a transport, so that its list records.
  NetPlayerShape& SpawnedShape() {
    // Both copies are made on the first call, so Reader() may only be used after SpawnedShape().
    if (shape_ == nullptr) {
      auto* manager = engine::Node::Create("Manager")->AddComponent<testsupport::NetTestManager>();
      manager->StartHost();
      engine::Template* t = engine::Template::Define("GoldenPlayer", [](engine::Node& root) {
        root.AddComponent<net::NetIdentity>()->assetId = 9;
        root.AddComponent<NetPlayerShape>();
      });
      engine::Node* node = engine::Instantiate(t->Root());
      EXPECT_TRUE(net::NetWorld::Of(E()).Server().Spawn(*node));
      shape_ = node->GetComponent<NetPlayerShape>();
      reader_ = engine::Instantiate(t->Root())->GetComponent<NetPlayerShape>();
    }
    return *shape_;
  }
  // An unspawned copy that decodes.
  NetPlayerShape& Reader() { return *reader_; }
  NetPlayerShape* shape_ = nullptr;
  NetPlayerShape* reader_ = nullptr;
};

TEST_F(WireFormatGolden, EveryRowBothWays) {
  const std::vector<SimpleSkillStatus> giantBomb{{SkillType::Giant, 1}, {SkillType::Bomb, 2}};
  std::vector<Row> rows;
  rows.push_back(MessageRow("CleanUpMessage", gameplay::CleanUpMessage{}, "9a b8"));
  rows.push_back(MessageRow("ScoreMessage", gameplay::ScoreMessage{10, 0, 5, 0, 0},
                            "cc 1a 0a 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00"));
  rows.push_back(MessageRow("CurrentModeMessage abc", gameplay::CurrentModeMessage{"abc"}, "22 4a 04 00 61 62 63"));
  rows.push_back(MessageRow("CurrentModeMessage empty", gameplay::CurrentModeMessage{""}, "22 4a 01 00"));
  rows.push_back(MessageRow("CurrentModeMessage null", gameplay::CurrentModeMessage{std::nullopt}, "22 4a 00 00"));
  rows.push_back(MessageRow("WishModeMessage", gameplay::WishModeMessage{"abc", 3}, "a6 50 04 00 61 62 63 03 00 00 00"));
  rows.push_back(MessageRow("HitGroundMessage",
                            gameplay::HitGroundMessage{12, 7, 2, ColorType::Blue, DyeLayer::Player},
                            "e4 c1 0c 00 00 00 07 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00"));
  rows.push_back(MessageRow("CreatePlayerMessage", gameplay::CreatePlayerMessage{ColorType::Blue, 2, 0, "abc", giantBomb},
                            "b3 40 01 00 00 00 02 00 00 00 00 00 00 00 04 00 61 62 63 02 00 00 00 01 00 00 00 01 00 "
                            "00 00 03 00 00 00 02 00 00 00"));
  rows.push_back(MessageRow("CreatePlayerMessage nulls",
                            gameplay::CreatePlayerMessage{ColorType::Yellow, 0, 0, std::nullopt, std::nullopt},
                            "b3 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff"));
  rows.push_back(MessageRow("CreatePlayerMessage NoColor",
                            gameplay::CreatePlayerMessage{ColorType::NoColor, 0, 0, "\xc3\xa9",
                                                          std::vector<SimpleSkillStatus>{}},
                            "b3 40 ff ff ff ff 00 00 00 00 00 00 00 00 03 00 c3 a9 00 00 00 00"));
  rows.push_back(MessageRow("HitGroundMessage reset",
                            gameplay::HitGroundMessage{0, 0, 0, ColorType::NoColor, DyeLayer::All},
                            "e4 c1 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff"));
  rows.push_back(MessageRow("GameStartMessage", gameplay::GameStartMessage{"m1", std::nullopt}, "8e fc 03 00 6d 31 00 00"));
  rows.push_back(MessageRow("GameLeaveMessage", gameplay::GameLeaveMessage{}, "99 18"));
  rows.push_back(MessageRow("GameCompleteMessage", gameplay::GameCompleteMessage{}, "a5 18"));
  rows.push_back(MessageRow("PlayerChangedMessage", gameplay::PlayerChangedMessage{}, "ab 0e"));
  rows.push_back(MessageRow("GenerateItemMessage",
                            gameplay::GenerateItemMessage{7, {1.0f, 2.0f, -0.5f}, {0, 0, 0, 1}},
                            "28 23 07 00 00 00 00 00 80 3f 00 00 00 40 00 00 00 bf 00 00 00 00 00 00 00 00 00 00 00 "
                            "00 00 00 80 3f"));
  {
    Bytes longest = NetHexBytes("22 4a 00 80");
    longest.resize(longest.size() + 32767, 'x');
    rows.push_back(MessageRow("a 32,767-byte string", gameplay::CurrentModeMessage{std::string(32767, 'x')},
                              NetHexText(longest)));
  }
  rows.push_back(LayerRow("NetClientReady", net::NetClientReady{}, NetHexBytes("b2 be")));
  rows.push_back(LayerRow("NetRemoveObject", net::NetRemoveObject{5}, NetHexBytes("09 36 05 00 00 00")));
  rows.push_back(LayerRow("NetInvokeRemote RpcGiant", net::NetInvokeRemote{7, 0, NetPlayerShape::kRpcGiant, {}},
                          NetHexBytes("04 10 07 00 00 00 00 1a d8 00 00 00 00")));
  static const Bytes kTrue{1};
  rows.push_back(LayerRow("NetInvokeCommand CmdSetReady(true)",
                          net::NetInvokeCommand{3, 0, NetPlayerShape::kCmdSetReady, kTrue},
                          NetHexBytes("4d bf 03 00 00 00 00 41 f2 01 00 00 00 01")));

  // State rows, written by a spawned player shape.
  NetPlayerShape& shape = SpawnedShape();
  NetPlayerShape& reader = Reader();
  shape.ClearPendingState();
  const Bytes update = NetHexBytes("00 00 00 00 00 08 00 00 00 00 00 00 01");
  rows.push_back(Row{"update bit 0x800 := true", update,
                     [&] {
                       shape.ready = false;
                       shape.ClearPendingState();
                       shape.ready = true;
                       net::NetWriter w;
                       EXPECT_TRUE(shape.WriteState(w, false));
                       shape.ClearPendingState();
                       return Bytes(w.Data().begin(), w.Data().end());
                     },
                     [&](const Bytes& b) {
                       reader.ready = false;
                       reader.starRank = 7;
                       net::NetReader r(b);
                       return reader.ReadState(r, false) && reader.ready.Get() && reader.starRank.Get() == 7;
                     }});
  {
    Bytes state = NetHexBytes("ac 82 03 00 00 00 00 0d 00 00 00");
    state.insert(state.end(), update.begin(), update.end());
    rows.push_back(LayerRow("NetObjectState", net::NetObjectState{3, 0, update}, state));
  }
  rows.push_back(Row{"list in full", NetHexBytes("02 00 00 00 01 00 00 00 01 00 00 00 03 00 00 00 02 00 00 00"),
                     [&] {
                       shape.skillList.Clear();
                       for (const auto& s : giantBomb) shape.skillList.Add(s);
                       shape.ClearPendingState();
                       net::NetWriter w;
                       EXPECT_TRUE(shape.skillList.WriteFull(w));
                       return Bytes(w.Data().begin(), w.Data().end());
                     },
                     [&](const Bytes& b) {
                       auto& list = reader.skillList;
                       list.Clear();
                       net::NetReader r(b);
                       if (!list.ReadStaged(r, true) || !r.AtEnd()) return false;
                       list.CommitStaged();
                       return list.Items() == giantBomb;
                     }});
  struct Change {
    const char* name;
    const char* hex;
    std::function<void(net::SyncedList<SimpleSkillStatus>&)> apply;
    std::vector<SimpleSkillStatus> after;
  };
  const Change changes[] = {
      {"list change add (Acc, 3)", "01 00 00 00 00 02 00 00 00 03 00 00 00",
       [](auto& l) { l.Add({SkillType::Acc, 3}); },
       {{SkillType::Giant, 1}, {SkillType::Bomb, 2}, {SkillType::Acc, 3}}},
      {"list change set 1 := (Bomb, 3)", "01 00 00 00 03 01 00 00 00 03 00 00 00 03 00 00 00",
       [](auto& l) { l.Set(1, {SkillType::Bomb, 3}); },
       {{SkillType::Giant, 1}, {SkillType::Bomb, 3}}},
      {"list change clear", "01 00 00 00 01", [](auto& l) { l.Clear(); }, {}},
      {"list change remove-at 0", "01 00 00 00 04 00 00 00 00", [](auto& l) { l.RemoveAt(0); },
       {{SkillType::Bomb, 2}}},
  };
  for (const Change& c : changes) {
    rows.push_back(Row{c.name, NetHexBytes(c.hex),
                       [&shape, &giantBomb, apply = c.apply] {
                         shape.skillList.Clear();
                         for (const auto& s : giantBomb) shape.skillList.Add(s);
                         shape.ClearPendingState();
                         apply(shape.skillList);
                         net::NetWriter w;
                         EXPECT_TRUE(shape.skillList.WriteChanges(w));
                         shape.ClearPendingState();
                         return Bytes(w.Data().begin(), w.Data().end());
                       },
                       [&reader, &giantBomb, after = c.after](const Bytes& b) {
                         auto& list = reader.skillList;
                         list.Clear();
                         for (const auto& s : giantBomb) list.Add(s);
                         net::NetReader r(b);
                         if (!list.ReadStaged(r, false) || !r.AtEnd()) return false;
                         list.CommitStaged();
                         return list.Items() == after;
                       }});
  }
  {
    net::NetPoseBatch batch;
    batch.baseMs = 1000;
    net::NetPositionSync sample;
    sample.networkId = 9;
    sample.timeMs = 1000;
    sample.teleport = 2;
    sample.position = {1.5f, 0.0f, -2.0f};
    sample.rotation = engine::Quat::Identity();
    sample.velocity = {3.0f, 0.0f, 0.0f};
    batch.samples.push_back(sample);
    rows.push_back(LayerRow("NetPoseBatch", batch,
                            NetHexBytes("c3 e1 e8 03 00 00 d7 d7 d7 01 09 42 b6 80 20 80 58 7f ff fd f7 df 00 02 08 38")));
  }
  rows.push_back(Row{"batch CleanUpMessage + NetClientReady", NetHexBytes("02 00 9a b8 02 00 b2 be"),
                     [] {
                       Bytes packet;
                       net::NetBatcher batcher;
                       auto emit = [&](std::span<const std::uint8_t> p) { packet.assign(p.begin(), p.end()); };
                       batcher.Add(Encode(gameplay::CleanUpMessage{}), 1200, emit);
                       batcher.Add(Encode(net::NetClientReady{}), 1200, emit);
                       batcher.Flush(emit);
                       return packet;
                     },
                     [](const Bytes& b) {
                       std::vector<Bytes> entries;
                       const auto framing = net::NetBatchReader::ForEachEntry(
                           b, [&](std::span<const std::uint8_t> e) { entries.emplace_back(e.begin(), e.end()); });
                       return framing == net::NetFraming::Whole && entries.size() == 2 &&
                              Decode<gameplay::CleanUpMessage>(entries[0]) && Decode<net::NetClientReady>(entries[1]);
                     }});

  for (const Row& row : rows) {
    const Bytes encoded = row.encode();
    EXPECT_EQ(encoded, row.bytes) << row.name << "\n  got      " << NetHexText(encoded).substr(0, 200)
                                  << "\n  expected " << NetHexText(row.bytes).substr(0, 200);
    EXPECT_TRUE(row.decodes(row.bytes)) << row.name;
  }
}

}  // namespace
