#pragma once
// Base of the multi-peer tests parameterised by transport, and the list of the four transports.
#include <gtest/gtest.h>

#include "tests/support/NetTestSession.h"

namespace testsupport {

class NetSessionTest : public ::testing::TestWithParam<NetTransportKind> {};

inline auto NetAllTransports() {
  return ::testing::Values(NetTransportKind::Memory, NetTransportKind::MemoryLatency3, NetTransportKind::Enet,
                           NetTransportKind::Tcp);
}

inline std::string NetTransportTestName(const ::testing::TestParamInfo<NetTransportKind>& info) {
  return NetTransportKindName(info.param);
}

}  // namespace testsupport
