#include "GuestTraffic.h"

#include <chrono>
#include <memory>
#include <vector>

#include "gameplay/match/MainGamePlayData.h"
#include "platform/net/session/NetWorld.h"
#include "systems/player/PlayModeData.h"
#include "tests/support/MatchWorld.h"
#include "tools/bench/net/NetBenchCountingTransport.h"

namespace tools {
namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GuestTrafficResult RunGuests(int guests, std::uint64_t seed, const std::string& modeId, const std::string& songId) {
  GuestTrafficResult result;
  std::vector<std::shared_ptr<NetBenchCountingTransport>> counters;
  testsupport::MatchWorldOptions options;
  options.guests = guests;
  options.seed = seed;
  options.editContent = [](testsupport::SystemsContent& c) {
    std::vector<systems::PlayModeData>& modes = c.player.playMode;
    for (systems::PlayModeData& mode : modes) mode.fieldRange = {30, 20};
    // ThreeTeams as shipped (3 x 2 on 26 x 26, no walls or clean-ups), on the quick content's mode.
    for (const systems::PlayModeData& mode : modes) {
      if (mode.id != testsupport::MatchWorld::kPlainMode) continue;
      systems::PlayModeData three = mode;
      three.id = "ThreeTeams";
      three.teams = 3;
      three.players = 2;
      three.fieldRange = {26, 26};
      three.needWall = false;
      three.needCleanUp = false;
      modes.push_back(three);
      break;
    }
  };
  options.wrapTransport = [&counters](int peer, std::shared_ptr<net::Transport> transport) {
    if (peer == 0) return transport;
    auto counter = std::make_shared<NetBenchCountingTransport>(std::move(transport));
    counters.push_back(counter);
    return std::shared_ptr<net::Transport>(counter);
  };
  testsupport::MatchWorld world(options);
  gameplay::MainGamePlayData* rules = world.Host().Rules();
  bool playing = false;
  double playStartedWall = 0.0;
  long long playStartedFrame = 0;
  std::vector<std::map<std::uint16_t, long long>> sent(counters.size()), received(counters.size());
  std::vector<std::array<long long, 2>> sentTotal(counters.size()), receivedTotal(counters.size());
  std::vector<engine::ScopedConnection> connections;
  connections.emplace_back(rules->events.PlayStarted.Connect([&] {
    playing = true;
    playStartedWall = WallSeconds();
    playStartedFrame = world.Host().Engine().frameCount;
    for (auto& counter : counters) counter->Reset();
  }));
  connections.emplace_back(rules->events.PlayEnded.Connect([&] {
    if (!playing) return;
    playing = false;
    result.playWallSeconds = WallSeconds() - playStartedWall;
    result.playFrames = world.Host().Engine().frameCount - playStartedFrame;
    for (std::size_t g = 0; g < counters.size(); ++g) {
      sent[g] = counters[g]->sentBytesById;
      received[g] = counters[g]->receivedBytesById;
      sentTotal[g] = counters[g]->sentBytes;
      receivedTotal[g] = counters[g]->receivedBytes;
    }
  }));
  result.completed =
      guests == 0 ? world.PlaySingle(modeId, songId, 20000) : world.PlayTeam(modeId, songId, 20000);
  connections.clear();
  result.playSimSeconds = static_cast<double>(result.playFrames) / 60.0;
  if (!world.Log(0).outcomes.empty()) result.hostOutcome = world.Log(0).outcomes.back();
  for (int g = 1; g <= guests; ++g) {
    const auto& outcomes = world.Log(g).outcomes;
    if (outcomes.empty() || outcomes.back().finalScores != result.hostOutcome.finalScores) result.guestsMatchHost = false;
  }
  if (counters.empty() || result.playSimSeconds <= 0.0) return result;
  const double perGuestSecond = 1.0 / (static_cast<double>(counters.size()) * result.playSimSeconds);
  net::NetMessageTable& names = net::NetWorld::Of(world.Host().Engine()).Messages();
  for (std::size_t g = 0; g < counters.size(); ++g) {
    result.sentPerSecond += static_cast<double>(sentTotal[g][0] + sentTotal[g][1]) * perGuestSecond;
    result.receivedPerSecond += static_cast<double>(receivedTotal[g][0] + receivedTotal[g][1]) * perGuestSecond;
    for (const auto& [id, bytes] : sent[g]) result.sentByMessage[names.Describe(id)] += static_cast<double>(bytes) * perGuestSecond;
    for (const auto& [id, bytes] : received[g]) {
      result.receivedByMessage[names.Describe(id)] += static_cast<double>(bytes) * perGuestSecond;
    }
  }
  return result;
}

}  // namespace tools
