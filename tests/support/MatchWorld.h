#pragma once
// Whole matches in one process: a SessionWorld whose peers carry the arena's cameras, autoplay on their
// local players, the recording seams of the screens and an advertisement provider that answers at once,
// over content edited to be quick: a 10 x 10 arena, short songs (one ends at 22 s with clean-ups at 6,
// 12 and 18 s, the other at 14 s with none) and the two-team mode with and without clean-ups. Each
// peer's match milestones and outcomes are recorded, and every match that reaches the lobby again is
// checked by MatchOutcomeCheck.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/match/MatchOutcome.h"
#include "platform/engine/core/ScopedConnection.h"
#include "tests/support/SessionWorld.h"

namespace testsupport {

class ScriptedAdManager;

struct MatchWorldOptions {
  SessionTransport transport = SessionTransport::Memory;
  int guests = 0;
  std::uint64_t seed = 7;
  // A test's own edits, after the match content's.
  std::function<void(SystemsContent&)> editContent;
  // Wraps a peer's transport (fault injection); peer 0 is the host.
  std::function<std::shared_ptr<net::Transport>(int peer, std::shared_ptr<net::Transport>)> wrapTransport;
};

// What one peer saw of its matches.
struct PeerMatchLog {
  std::vector<gameplay::MatchEntry> entries;
  std::vector<int> countDown;
  std::vector<gameplay::MatchCleanUp> cleanUps;
  int playStarted = 0;
  int playEnded = 0;
  int quits = 0;
  std::vector<gameplay::MatchOutcome> outcomes;
  // The store's commits when result step 11 was first seen and when the outcome came (per match).
  std::vector<std::uint64_t> commitsAtStep11;
  std::vector<std::uint64_t> commitsAtOutcome;
  // The frames in which the last play began and ended.
  long long playStartFrame = -1;
  long long playEndFrame = -1;
  // The frame after whose step a guest's play flag was last seen cleared (the host's end arrived).
  long long clientPlayClearedFrame = -1;
};

class MatchWorld {
 public:
  static constexpr const char* kCleanUpMode = "TwoTeams";
  static constexpr const char* kPlainMode = "TwoTeamsPlain";
  static constexpr const char* kCleanUpSong = "PaintParade_TheBlots";
  static constexpr const char* kPlainSong = "NeonStep_Pixelform";

  explicit MatchWorld(MatchWorldOptions options = {});
  ~MatchWorld();
  MatchWorld(const MatchWorld&) = delete;
  MatchWorld& operator=(const MatchWorld&) = delete;

  SessionWorld& World() { return *world_; }
  SessionPeer& Host() { return world_->Host(); }
  SessionPeer& Peer(int i) { return world_->Peer(i); }
  int PeerCount() const { return world_->PeerCount(); }
  const PeerMatchLog& Log(int peer) const { return logs_.at(static_cast<std::size_t>(peer)); }
  ScriptedAdManager& Ads(int peer) const { return *ads_.at(static_cast<std::size_t>(peer)); }

  // The mode and song of the next match on every peer.
  void Choose(const std::string& modeId, const std::string& songId);
  // Single play on the host: StartGame, then steps until it is back in the lobby.
  bool PlaySingle(const std::string& modeId, const std::string& songId, int maxFrames = 4000);
  // Single play on the host up to the frame a result step begins (without the lobby wait's steps).
  bool StartSingle(const std::string& modeId, const std::string& songId);
  // Team play: forms the room, readies every guest, then the host readies, starts and broadcasts the
  // game start; steps until every peer is back in the lobby.
  bool PlayTeam(const std::string& modeId, const std::string& songId, int maxFrames = 4000);
  bool StartTeam(const std::string& modeId, const std::string& songId);
  // Steps until every peer is back in the lobby, lets the advertisement answers come, and checks.
  bool FinishAll(int maxFrames = 4000);
  bool StepUntilResultStep(int peer, int step, int maxFrames = 4000);
  void Step(int frames = 1);
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  bool InLobby(int peer);
  // A press of the primary pointer, seen in the peer's next frame.
  void PostPress(int peer);
  bool InResult(int peer);

  // Checks every match of every peer that ended since the last check.
  void CheckOutcomes();

 private:
  void Watch(int peer);
  void AfterStep();

  std::unique_ptr<SessionWorld> world_;
  std::vector<PeerMatchLog> logs_;
  std::vector<std::shared_ptr<ScriptedAdManager>> ads_;
  std::vector<engine::ScopedConnection> connections_;
  std::vector<bool> sawStep11_;
  std::vector<bool> sawClientPlay_;
  std::size_t checkedOutcomes_ = 0;
};

}  // namespace testsupport
