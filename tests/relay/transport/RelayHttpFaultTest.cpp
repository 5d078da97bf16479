// Room list answers that fail, on the relay's real HTTP face: each logs the list warning and keeps the
// list the device had; a list past 1,000 rooms is cut with one warning.
#include <gtest/gtest.h>

#include <string>

#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "tests/support/RelayTestSession.h"
#include "tests/support/SilentPort.h"

namespace {

using relay::RelayBody;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Puts one fault at a time on the relay's HTTP list path and checks how a viewer's room list
// request copes. SetUp leaves the viewer with a one-room list and a running count of list updates.
// Request asks again, and FailsKeepingTheList turns the outcome into a bool by comparing the
// update count, the warning count and the list before and after. The hang and the oversized list
// have tests of their own, because timing or a successful update matters there.
constexpr const char* kListWarning = "VTR | Network Error while retreiving the server list!";

// Unwraps the Base64 layer, overwrites the first four bytes with n, lowest byte first, and wraps
// the result again, so the compressed part stays intact. For n = 3 the bytes become 03 00 00 00,
// for -1 FF FF FF FF. The cast to unsigned keeps the shifts well defined for negative n.
std::string WithLength(const std::string& json, std::int32_t n) {
  std::string raw = *RelayBody::Base64Decode(RelayBody::Encode(json)).value;
  for (int i = 0; i < 4; ++i) raw[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return RelayBody::Base64Encode(raw);
}

std::string Raw(const std::string& json) { return *RelayBody::Base64Decode(RelayBody::Encode(json)).value; }

class RelayHttpFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connected before authenticating, so the first list update is counted too. Waiting for that
    // one below makes the second update the answer to Request.
    viewer.Vtr().serverListUpdated.Connect([this] { ++updates; });
    ASSERT_TRUE(session.Authenticate());
    host.StartHost();
    ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
    ASSERT_TRUE(session.StepUntil([&] { return updates >= 1; }));
    Request();
    ASSERT_TRUE(session.StepUntil([&] { return updates >= 2; }));
    ASSERT_EQ(viewer.Vtr().relayServerList.size(), 1u);
  }

  void Request() { viewer.Do([&] { viewer.Vtr().RequestServerList(); }); }
  // Asks for the list with the fault in place; true when it failed as it should.
  bool FailsKeepingTheList() {
    const int updatesBefore = updates;
    const std::size_t warnings = session.CountLines(kListWarning);
    Request();
    // Either outcome ends the wait, so an answer that was wrongly accepted is reported as an
    // update and not as a timeout.
    if (!session.StepUntil([&] { return session.CountLines(kListWarning) > warnings || updates > updatesBefore; })) return false;
    return updates == updatesBefore && viewer.Vtr().relayServerList.size() == 1 &&
           viewer.Vtr().relayServerList[0].serverId == "AB12";
  }

  // Must stay above the peers, whose references are initialised from it in declaration order.
  RelayTestSession session{testsupport::RelayLink::Memory};
  RelayTestPeer& host = session.AddHost();
  RelayTestPeer& viewer = session.AddGuest();
  int updates = 0;
  const std::string path{relay::RelayHttpApi::kServersPath};
};

TEST_F(RelayHttpFaultTest, FailedAnswersKeepTheOldList) {
  struct Case {
    const char* name;
    tools::HttpFault fault;
  };
  std::vector<Case> cases;
  const auto status = [](int code) {
    tools::HttpFault f;
    f.status = code;
    return f;
  };
  const auto body = [](std::string text) {
    tools::HttpFault f;
    f.body = std::move(text);
    return f;
  };
  tools::HttpFault early;
  early.closeEarly = true;
  cases.push_back({"404", status(404)});
  cases.push_back({"500", status(500)});
  cases.push_back({"closed early", early});
  cases.push_back({"invalid Base64", body("@@@@")});
  cases.push_back({"N -1", body(WithLength("[]", -1))});
  // "[]" inflates to 2 bytes, so a stated 3 is a mismatch.
  cases.push_back({"N not the inflated length", body(WithLength("[]", 3))});
  cases.push_back({"N 2^31-1", body(WithLength("[]", 0x7fffffff))});
  // Twelve bytes are the four length bytes and eight of the stream, which ends inside the 10-byte
  // gzip header.
  cases.push_back({"truncated stream", body(RelayBody::Base64Encode(Raw("[]").substr(0, 12)))});
  // The size 6 is explicit because the zero bytes would end a plain C string early. The stated
  // length 2 is right for "[]", leaving the missing gzip stream as the fault.
  cases.push_back({"not gzip", body(RelayBody::Base64Encode(std::string("\x02\x00\x00\x00[]", 6)))});
  // C3 opens a two-byte UTF-8 sequence, and 28 is no continuation byte.
  cases.push_back({"not UTF-8", body(RelayBody::Encode("[\"\xc3\x28\"]"))});
  cases.push_back({"an object", body(RelayBody::Encode("{}"))});
  cases.push_back({"array with a newline", body(RelayBody::Encode("[]\n"))});
  cases.push_back({"wrong field type", body(RelayBody::Encode(R"([{"maxPlayers":"six"}])"))});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.Relay().Http().SetFault(path, c.fault);
    EXPECT_TRUE(FailsKeepingTheList());
  }
}

TEST_F(RelayHttpFaultTest, RefusedConnectionKeepsTheOldList) {
  const testsupport::SilentPort closed(testsupport::SilentPort::Protocol::Tcp, "127.0.0.2");
  viewer.Vtr().endpointServerPort = closed.Port();
  EXPECT_TRUE(FailsKeepingTheList());
}

TEST_F(RelayHttpFaultTest, AHangEndsAtTheOverallLimit) {
  tools::HttpFault hang;
  hang.hang = true;
  session.Relay().Http().SetFault(path, hang);
  const std::size_t warnings = session.CountLines(kListWarning);
  viewer.Vtr().httpTimeout = 10.0;
  // The server's thread may take many frames to see the request: they must not count towards the limit.
  viewer.Clock().Hold(true);
  Request();
  ASSERT_TRUE(session.StepUntil([&] { return session.Relay().Http().Hanging() == 1; }));
  session.Step(10);
  viewer.Clock().Advance(9.9);
  session.Step(2);
  EXPECT_EQ(session.CountLines(kListWarning), warnings);
  viewer.Clock().Advance(0.2);
  session.Step(2);
  EXPECT_EQ(session.CountLines(kListWarning), warnings + 1);
  viewer.Clock().Hold(false);
  // The late answer changes nothing.
  session.Relay().Http().ReleaseHangs();
  session.Step(30);
  EXPECT_EQ(viewer.Vtr().relayServerList.size(), 1u);
}

TEST_F(RelayHttpFaultTest, ThousandAndOneRoomsAreCut) {
  tools::HttpFault many;
  many.generatedRooms = 1001;
  session.Relay().Http().SetFault(path, many);
  // SetUp has already counted updates, so the wait compares with the current number.
  const int before = updates;
  Request();
  ASSERT_TRUE(session.StepUntil([&] { return updates > before; }));
  EXPECT_EQ(viewer.Vtr().relayServerList.size(), 1000u);
  EXPECT_EQ(session.CountLines("VTR | Room list capped at 1000 rooms."), 1u);
}

}  // namespace
