// murlo-relay: the development relay as a process. Serves until SIGINT or SIGTERM, then exits 0.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/TcpTransport.h"
#include "relay/LocalAddress.h"
#include "relay/protocol/VTRRegions.h"
#include "tools/relay/RelayCodeGenerator.h"
#include "tools/relay/RelayCommandLine.h"
#include "tools/relay/RelayLoadBalancer.h"
#include "tools/relay/RelayServer.h"

namespace {

// Turns the command line into relay settings and a transport, starts the relay and, if a port was
// given for it, a load balancer that knows this one relay, then polls on the main thread until
// this flag is set. The signal handler and the loop share nothing else. Bad arguments or an
// unreadable key exit with 2, a relay or balancer that cannot start with 1.
volatile std::sig_atomic_t stopRequested = 0;

// Sets the flag and no more, since little else is permitted inside a signal handler; the real
// shutdown runs in main once the loop sees it.
void OnSignal(int) { stopRequested = 1; }

std::unique_ptr<net::Transport> MakeTransport(const tools::RelayCommandLine& line) {
  if (line.tcp) {
    auto tcp = std::make_unique<net::TcpTransport>();
    tcp->bindAddress = line.address;
    tcp->SetPort(line.port);
    return tcp;
  }
  auto enet = std::make_unique<net::EnetTransport>();
  enet->bindAddress = line.address;
  enet->SetPort(line.port);
  enet->maxPeers = 1024;
  enet->peerTimeoutMs = line.peerTimeoutMs;
  return enet;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto line = tools::RelayCommandLine::Parse(args, error);
  if (!line) {
    std::fprintf(stderr, "murlo-relay: %s\n%s", error.c_str(), tools::RelayCommandLine::HelpText().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(tools::RelayCommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  tools::RelayServerSettings settings;
  if (!line->ReadKey(settings.authenticationKey, error)) {
    std::fprintf(stderr, "murlo-relay: %s\n", error.c_str());
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Into a pipe, stdout would normally be fully buffered; line buffering lets a waiting parent
  // process see "ready" as soon as it is printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  settings.address = line->address;
  settings.announcedAddress = line->announce;
  if (settings.announcedAddress.empty() && line->address == "0.0.0.0") {
    // Devices cannot connect to 0.0.0.0 from another machine: name this machine's LAN address.
    const auto lan = relay::LocalAddress::Find("");
    settings.announcedAddress = lan.value_or("127.0.0.1");
    std::printf("murlo-relay: listings name %s%s\n", settings.announcedAddress.c_str(),
                lan ? "" : " (no LAN address found; use --announce)");
  }
  settings.httpPort = line->httpPort;
  settings.punchPort = line->punchPort;
  settings.offer = line->offer;
  settings.logPackets = line->logPackets;
  settings.codeGenerator = tools::RelayCodeGenerator::Random();
  settings.logSink = [](const std::string& text) { std::printf("murlo-relay: %s\n", text.c_str()); };

  // Declared before the relay, and so destroyed after it, because the relay keeps a reference to
  // the transport.
  auto transport = MakeTransport(*line);
  tools::RelayServer relay(*transport, settings);
  if (!relay.Start()) {
    std::fprintf(stderr, "murlo-relay: cannot serve on %s port %u\n", line->address.c_str(), line->port);
    return 1;
  }
  tools::RelayLoadBalancer balancer;
  if (line->lbPort) {
    balancer.AddRelay(relay, relay::VTRRegions::Any);
    if (!balancer.Start(line->address, *line->lbPort, error)) {
      std::fprintf(stderr, "murlo-relay: %s\n", error.c_str());
      return 1;
    }
    std::printf("murlo-relay: load balancer on port %u\n", balancer.Port());
  }
  std::printf("murlo-relay: ready\n");
  while (!stopRequested) {
    relay.Poll();
    // Keeps the loop from occupying a whole core, at the cost of roughly a millisecond or more
    // between polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The balancer was handed the relay, so it stops while the relay is still running.
  balancer.Stop();
  relay.Stop();
  std::printf("murlo-relay: stopped\n");
  return 0;
}
