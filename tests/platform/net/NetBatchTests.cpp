// Batching, framing and dispatch: entries in call order, batches cut at the batch size, oversized
// entries alone, broken framing dropping only the rest of a packet, and the handler table's verdicts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/message/NetBatcher.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetDropLog.h"
#include "platform/net/message/NetHandlerTable.h"
#include "platform/net/message/NetMessageTable.h"
#include "platform/net/session/NetConnection.h"
#include "tests/support/NetTestPing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::NetTestPing;

// Builds an entry without its length: the id, low byte first, then the payload. The batcher adds
// two length bytes, hence the framed sizes below.
Bytes Entry(std::uint16_t id, Bytes payload) {
  Bytes e{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
  e.insert(e.end(), payload.begin(), payload.end());
  return e;
}

TEST(NetBatcher, KeepsCallOrderAndCutsAtTheBatchSize) {
  std::vector<Bytes> packets;
  // Copies the bytes out, since a span owns nothing and the packets are inspected after the call
  // returns.
  auto emit = [&](std::span<const std::uint8_t> p) { packets.emplace_back(p.begin(), p.end()); };
  net::NetBatcher batcher;
  const Bytes a = Entry(1, {1, 1, 1, 1});  // 6 bytes, 8 framed
  const Bytes b = Entry(2, {2, 2});        // 4 bytes, 6 framed
  batcher.Add(a, 16, emit);
  batcher.Add(b, 16, emit);
  EXPECT_TRUE(packets.empty());
  batcher.Add(a, 16, emit);  // 8 + 6 + 8 > 16: the first two go out first
  ASSERT_EQ(packets.size(), 1u);
  // Each length counts the id and payload but not itself: 6 is 2 id bytes plus 4 payload bytes.
  EXPECT_EQ(packets[0], (Bytes{6, 0, 1, 0, 1, 1, 1, 1, 4, 0, 2, 0, 2, 2}));
  batcher.Flush(emit);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], (Bytes{6, 0, 1, 0, 1, 1, 1, 1}));
  EXPECT_TRUE(batcher.Empty());
}

TEST(NetBatcher, AnOversizedEntryGoesAlone) {
  std::vector<Bytes> packets;
  auto emit = [&](std::span<const std::uint8_t> p) { packets.emplace_back(p.begin(), p.end()); };
  net::NetBatcher batcher;
  batcher.Add(Entry(1, {}), 10, emit);
  // The entry is 22 bytes, 24 framed, against a batch size of 10. It is sent rather than refused,
  // and the waiting entry 1 goes out ahead of it so that call order holds.
  batcher.Add(Entry(3, Bytes(20, 7)), 10, emit);
  batcher.Add(Entry(2, {}), 10, emit);
  batcher.Flush(emit);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0], (Bytes{2, 0, 1, 0}));
  EXPECT_EQ(packets[1].size(), 24u);
  EXPECT_EQ(packets[2], (Bytes{2, 0, 2, 0}));
}

TEST(NetBatchReader, BrokenFramingDropsTheRestOnly) {
  struct Case {
    const char* name;
    Bytes packet;
    std::vector<std::uint16_t> ids;
    net::NetFraming framing;
  };
  // A length below 2 cannot hold an id, so 0 and 1 are broken framing just like a length beyond
  // the end. Entries before the break have already been handed over, and nothing after it is,
  // because the next boundary is unknown. An empty packet counts as whole.
  const Case cases[] = {
      {"two entries", {2, 0, 1, 0, 3, 0, 2, 0, 9}, {1, 2}, net::NetFraming::Whole},
      {"empty packet", {}, {}, net::NetFraming::Whole},
      {"length 0", {2, 0, 1, 0, 0, 0, 2, 0, 2, 0}, {1}, net::NetFraming::Broken},
      {"length 1", {2, 0, 1, 0, 1, 0, 5, 2, 0, 2, 0}, {1}, net::NetFraming::Broken},
      {"past the end", {2, 0, 1, 0, 9, 0, 2, 0}, {1}, net::NetFraming::Broken},
      {"one dangling byte", {2, 0, 1, 0, 7}, {1}, net::NetFraming::Broken},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> seen;
    const auto framing = net::NetBatchReader::ForEachEntry(
        c.packet, [&](std::span<const std::uint8_t> e) { seen.push_back(net::NetBatchReader::EntryId(e)); });
    EXPECT_EQ(seen, c.ids) << c.name;
    EXPECT_EQ(framing, c.framing) << c.name;
  }
}

TEST(NetHandlerTable, DispatchVerdicts) {
  engine::LogCapture capture(engine::LogCapture::Stderr::Silence);
  net::NetHandlerTable table;
  std::vector<int> seen;
  // The final true makes the handler demand an authenticated connection, which is why the same
  // kind of ping from stranger gets a different verdict.
  table.Set(NetTestPing::kId, NetTestPing::kName,
            net::NetHandlerTable::Typed<NetTestPing>([&](net::NetConnection&, const NetTestPing& m) {
              if (m.value < 0) throw engine::Error("negative");
              seen.push_back(m.value);
            }),
            true);
  net::NetConnection accepted(1, nullptr, net::NetConnection::Side::Server, false);
  accepted.isAuthenticated = true;
  net::NetConnection stranger(2, nullptr, net::NetConnection::Side::Server, false);

  auto ping = [](std::int32_t v, Bytes extra = {}) {
    net::NetWriter w;
    w.WriteU16(NetTestPing::kId);
    NetTestPing{v, "t"}.Write(w);
    Bytes b(w.Data().begin(), w.Data().end());
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
  };
  EXPECT_EQ(table.Dispatch(accepted, ping(5)), net::NetDispatch::Handled);
  EXPECT_EQ(table.Dispatch(accepted, ping(6, {0})), net::NetDispatch::Rejected);  // trailing byte
  // One missing byte leaves the payload too short to read in full. Like the trailing byte above,
  // this stops the message before the handler sees it.
  Bytes cut = ping(7);
  cut.pop_back();
  EXPECT_EQ(table.Dispatch(accepted, cut), net::NetDispatch::Rejected);
  EXPECT_EQ(table.Dispatch(accepted, Entry(0x1234, {})), net::NetDispatch::Unknown);
  EXPECT_EQ(table.Dispatch(stranger, ping(8)), net::NetDispatch::Unauthenticated);
  // The payload reads correctly, so the verdict is Handled even though the handler throws.
  // Dispatch catches the error and logs it, and the throw comes before the push, so -1 never
  // enters seen.
  EXPECT_EQ(table.Dispatch(accepted, ping(-1)), net::NetDispatch::Handled);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "negative"));
  EXPECT_EQ(seen, (std::vector<int>{5}));
}

TEST(NetMessageTable, AnIdNamesOneMessage) {
  net::NetMessageTable table;
  // A new table already knows the layer's own messages without a Register call.
  EXPECT_EQ(table.NameOf(net::NetClientReady::kId), "NetClientReady");
  table.Register<NetTestPing>();
  // Repeating the same id and name is harmless, so registration code may run twice. The layer's
  // own ids are stricter and refuse even their own name.
  EXPECT_NO_THROW(table.Register<NetTestPing>());
  EXPECT_THROW(table.Register(NetTestPing::kId, u"SomethingElse"), engine::Error);
  EXPECT_THROW(table.Register(net::NetClientReady::kId, u"NetClientReady2"), engine::Error);
  EXPECT_THROW(table.Register(net::NetClientReady::kId, u"NetClientReady"), engine::Error);
  EXPECT_EQ(table.Describe(0x00ab), "0x00ab");
}

TEST(NetDropLog, OneLinePerConnectionAndReasonPerSecondThenTheHeldBackCount) {
  engine::LogCapture capture(engine::LogCapture::Stderr::Silence);
  double now = 0.0;
  net::NetDropLog drops([&] { return now; });
  // The first report is printed and four are held back. The one at 0.99 is the fifth, and the line
  // at 1.0 carries that count.
  for (int i = 0; i < 5; ++i) drops.Report(1, "Unknown message", "0x1234");
  drops.Report(2, "Unknown message", "0x1234");
  drops.Report(1, "Broken batch framing", "");
  now = 0.99;
  drops.Report(1, "Unknown message", "0x1234");
  now = 1.0;
  // The limit goes by connection and reason, not by detail, so 0x9999 shares the window opened by
  // 0x1234.
  drops.Report(1, "Unknown message", "0x9999");
  std::vector<std::string> lines;
  for (const auto& e : capture.Entries()) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Unknown message (connection 1): 0x1234", "Unknown message (connection 2): 0x1234",
                                             "Broken batch framing (connection 1)",
                                             "Unknown message (connection 1): 0x9999 (5 more held back)"}));
  // Held-back reports count as well: 5 + 1 + 1 + 1 + 1.
  EXPECT_EQ(drops.Reports(), 9);
}

}  // namespace
