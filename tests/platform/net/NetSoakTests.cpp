// Sixty simulated seconds of seeded random operations on a host and two guests whose transports lose,
// duplicate, reorder and delay packets; then two quiet seconds, after which every peer must agree:
// the same objects, values and lists, every reliable message and call delivered once and in order, and
// the copies at their authority's final pose.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/Transport.h"
#include "tests/support/NetFaultInjectingTransport.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetItemShape.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSoakRun.h"

namespace {

class NetSoak : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(NetSoak, PeersAgreeAfterFaultyTraffic) {
  std::uint64_t seed = GetParam();
  if (seed == 0) {
    seed = std::random_device{}();
    std::cout << "NetSoak seed " << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
  }
  testsupport::NetSoakRun run(testsupport::NetTransportKind::Memory, seed);
  // The quiet spell spans many keyframes of the poses at rest, each of which 20 % loss may take.
  run.Run(3600, 1200);
  run.Check();
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetSoak, ::testing::Values(1u, 2u, 3u, 0u),
                         [](const auto& info) { return info.param == 0 ? std::string("Printed") : "Seed" + std::to_string(info.param); });

// A shorter run over ENet, the faults applied to its datagrams on the way.
TEST(NetSoakOverEnet, PeersAgreeThroughTheFaultProxy) {
  testsupport::NetSoakRun run(testsupport::NetTransportKind::Enet, 5);
  run.Run(900, 60, 60.0);
  run.Check();
  EXPECT_GT(run.ProxyDropped(), 100);
}

}  // namespace
