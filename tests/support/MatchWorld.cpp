#include "tests/support/MatchWorld.h"

#include <gtest/gtest.h>

#include "content/arena/CameraScene.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/ILiveRankLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/input/AutoPlay.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "services/ads/AdFactory.h"
#include "systems/ai/PlayerAIModule.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "tests/support/MatchOutcomeCheck.h"
#include "tests/support/RecordingLiveRankLink.h"
#include "tests/support/RecordingMatchSeams.h"
#include "tests/support/ScriptedAdManager.h"

namespace testsupport {
namespace {

using App = framework::ApplicationController;

void EditMatchContent(SystemsContent& c) {
  auto* ai = engine::DataAsset::Create<systems::PlayerAIModule>();
  ai->aiWeight = {systems::AIType::RandomBlock, systems::AIType::RandomBlock, systems::AIType::Random};
  for (systems::PlayModeData& mode : c.player.playMode) {
    mode.fieldRange = {10, 10};
    mode.ai = engine::Ref<systems::PlayerAIModule>(ai);
  }
  c.player.playMode[0].needCleanUp = true;
  systems::PlayModeData plain = c.player.playMode[0];
  plain.id = MatchWorld::kPlainMode;
  plain.needCleanUp = false;
  c.player.playMode.push_back(plain);

  // 120 bpm: a clean-up starts 2.5 s before its time code and its sequence ends well before the next.
  systems::BackgroundMusic& withCleanUps = c.songs->backgroundMusics[0];
  withCleanUps.bpm = 120.0f;
  withCleanUps.endingTimeCode = 22.0f;
  withCleanUps.cleanUpTiming1 = 6.0f;
  withCleanUps.cleanUpTiming2 = 12.0f;
  withCleanUps.bridgeEndTimeCode = 12.0f;
  withCleanUps.cleanUpTiming = {6.0f, 12.0f, 18.0f};
  withCleanUps.song = SystemsContent::Clip(withCleanUps.id, 26.0);
  systems::BackgroundMusic& plainSong = c.songs->backgroundMusics[1];
  plainSong.bpm = 120.0f;
  plainSong.endingTimeCode = 14.0f;
  plainSong.cleanUpTiming = {};
  plainSong.song = SystemsContent::Clip(plainSong.id, 18.0);
}

App::ApplicationState StateOf(SessionPeer& peer) { return peer.App().CurrentApplicationState(); }

}  // namespace

MatchWorld::MatchWorld(MatchWorldOptions options) {
  const int peers = 1 + options.guests;
  logs_.resize(static_cast<std::size_t>(peers));
  sawStep11_.assign(static_cast<std::size_t>(peers), false);
  sawClientPlay_.assign(static_cast<std::size_t>(peers), false);
  auto configure = [options](int peer, SessionPeerOptions& o) {
    o.editContent = [options](SystemsContent& c) {
      EditMatchContent(c);
      if (options.editContent) options.editContent(c);
    };
    if (options.wrapTransport) o.nodes.transport = options.wrapTransport(peer, o.nodes.transport);
    o.addTargets = [](framework::ResolveTargets& targets) {
      targets.Add<RecordingLiveRankLink, gameplay::ILiveRankLink>();
      targets.Add<RecordingMusicTimeline, gameplay::IMusicTimeline>();
      targets.Add<RecordingResultInfo, gameplay::IResultInfo>();
      targets.Add<RecordingTransitionCover, gameplay::ITransitionCover>();
      targets.Add<RecordingSongPreview, gameplay::ISongPreview>();
    };
    o.buildMore = [](engine::Scene& scene) {
      content::BuildCameraNodes(scene);
      engine::Node::Create("AutoPlay", scene)->AddComponent<gameplay::AutoPlay>()->forceOn = true;
    };
  };
  world_ = std::make_unique<SessionWorld>(options.transport, peers, configure, options.seed);
  for (int i = 0; i < peers; ++i) {
    auto ads = std::make_shared<ScriptedAdManager>();
    Peer(i).Do([&] { services::AdFactory::Instance()->Init(ads); });
    ads_.push_back(ads);
    Watch(i);
  }
  // The ground reports its walls at error level.
  world_->ExpectError("GenerateWall");
}

MatchWorld::~MatchWorld() {
  connections_.clear();
  world_.reset();
}

void MatchWorld::Watch(int peer) {
  SessionPeer& p = Peer(peer);
  gameplay::MainGamePlayData* rules = p.Rules();
  PeerMatchLog* log = &logs_[static_cast<std::size_t>(peer)];
  gameplay::MatchEvents& e = rules->events;
  connections_.emplace_back(e.Entered.Connect([log](const gameplay::MatchEntry& entry) { log->entries.push_back(entry); }));
  connections_.emplace_back(e.CountDown.Connect([log](std::int32_t n) { log->countDown.push_back(n); }));
  connections_.emplace_back(e.CleanUp.Connect([log](const gameplay::MatchCleanUp& c) { log->cleanUps.push_back(c); }));
  connections_.emplace_back(e.PlayStarted.Connect([log, &p] {
    ++log->playStarted;
    log->playStartFrame = p.Engine().frameCount;
  }));
  connections_.emplace_back(e.PlayEnded.Connect([log, &p] {
    ++log->playEnded;
    log->playEndFrame = p.Engine().frameCount;
  }));
  connections_.emplace_back(e.Quit.Connect([log] { ++log->quits; }));
  connections_.emplace_back(e.Outcome.Connect([log, &p](const gameplay::MatchOutcome& o) {
    log->outcomes.push_back(o);
    log->commitsAtOutcome.push_back(p.Engine().Prefs().CommitCount());
  }));
}

void MatchWorld::AfterStep() {
  for (int i = 0; i < PeerCount(); ++i) {
    const bool atStep11 = Peer(i).Rules()->ResultStep() == 11;
    if (atStep11 && !sawStep11_[static_cast<std::size_t>(i)]) {
      logs_[static_cast<std::size_t>(i)].commitsAtStep11.push_back(Peer(i).Engine().Prefs().CommitCount());
    }
    sawStep11_[static_cast<std::size_t>(i)] = atStep11;
    const bool clientPlay = Peer(i).Rules()->clientGamePlay;
    if (sawClientPlay_[static_cast<std::size_t>(i)] && !clientPlay) {
      logs_[static_cast<std::size_t>(i)].clientPlayClearedFrame = Peer(i).Engine().frameCount;
    }
    sawClientPlay_[static_cast<std::size_t>(i)] = clientPlay;
  }
}

void MatchWorld::Step(int frames) {
  for (int f = 0; f < frames; ++f) {
    world_->Step();
    AfterStep();
  }
}

bool MatchWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    if (done()) return true;
    Step();
  }
  return done();
}

bool MatchWorld::InLobby(int peer) {
  SessionPeer& p = Peer(peer);
  return StateOf(p) == App::ApplicationState::Lobby && !p.App().isInGame;
}

void MatchWorld::PostPress(int peer) {
  auto& platform = dynamic_cast<engine::HeadlessPlatform&>(Peer(peer).Engine().GetPlatform());
  engine::PlatformEvent down;
  down.kind = engine::PlatformEventKind::PointerDown;
  platform.Post(down);
  engine::PlatformEvent up = down;
  up.kind = engine::PlatformEventKind::PointerUp;
  platform.Post(up);
}

bool MatchWorld::InResult(int peer) { return Peer(peer).App().CurrentGameState() == App::GameState::Result; }

void MatchWorld::Choose(const std::string& modeId, const std::string& songId) {
  for (int i = 0; i < PeerCount(); ++i) {
    SessionPeer& p = Peer(i);
    p.Do([&] {
      p.Player().SetPlayMode(modeId);
      if (systems::SongStatus* song = p.App().GetAssetLifeCycle<systems::BackgroundMusicSystem>()->GetSongStatus(songId)) {
        p.Rules()->currentSong = song->data;
      }
    });
  }
}

bool MatchWorld::StartSingle(const std::string& modeId, const std::string& songId) {
  Step();
  Choose(modeId, songId);
  Host().Do([&] { Host().App().StartGame(); });
  Step();
  return StateOf(Host()) == App::ApplicationState::Gaming;
}

bool MatchWorld::PlaySingle(const std::string& modeId, const std::string& songId, int maxFrames) {
  return StartSingle(modeId, songId) && FinishAll(maxFrames);
}

bool MatchWorld::StartTeam(const std::string& modeId, const std::string& songId) {
  if (Host().Registry().GetLocalPlayer() == nullptr && !world_->Form()) return false;
  Choose(modeId, songId);
  for (int i = 1; i < PeerCount(); ++i) {
    SessionPeer& g = Peer(i);
    gameplay::PlayerController* local = g.Registry().GetLocalPlayer();
    if (local != nullptr) g.Do([&] { local->CmdSetReady(true); });
  }
  // Every other player's flag, as the host's start button waits for.
  if (!StepUntil([&] { return Host().Registry().IsAllReady(); }, 300)) return false;
  Host().Do([&] {
    Host().Registry().GetLocalPlayer()->CmdSetReady(true);
    Host().App().StartGame();
    Host().Server().SendToAll(gameplay::GameStartMessage{modeId, songId});
  });
  Step();
  return true;
}

bool MatchWorld::PlayTeam(const std::string& modeId, const std::string& songId, int maxFrames) {
  return StartTeam(modeId, songId) && FinishAll(maxFrames);
}

bool MatchWorld::FinishAll(int maxFrames) {
  const bool back = StepUntil(
      [&] {
        for (int i = 0; i < PeerCount(); ++i) {
          if (!InLobby(i)) return false;
        }
        return true;
      },
      maxFrames);
  // The interstitial's answer comes a little after the match.
  Step(150);
  CheckOutcomes();
  return back;
}

bool MatchWorld::StepUntilResultStep(int peer, int step, int maxFrames) {
  return StepUntil([&] { return Peer(peer).Rules()->ResultStep() == step; }, maxFrames);
}

void MatchWorld::CheckOutcomes() {
  const PeerMatchLog& host = logs_[0];
  for (std::size_t m = checkedOutcomes_; m < host.outcomes.size(); ++m) {
    for (int i = 0; i < PeerCount(); ++i) {
      const PeerMatchLog& log = logs_[static_cast<std::size_t>(i)];
      if (m >= log.outcomes.size()) continue;
      SessionPeer& p = Peer(i);
      MatchOutcomeFacts facts;
      facts.peer = p.Name();
      facts.outcome = log.outcomes[m];
      facts.host = i == 0 ? nullptr : &host.outcomes[m];
      for (const systems::PlayModeData& mode : p.Player().AllPlayMode()) {
        if (mode.id == facts.outcome.match.modeId) facts.mode = mode;
      }
      const auto& cells = Host().Ground().Grid().CellsPerColor();
      for (std::size_t c = 0; c < facts.hostGridCells.size(); ++c) facts.hostGridCells[c] = cells[c];
      facts.currentCoin = p.Rules()->GetCoin();
      facts.currentKey = p.Rules()->GetKey();
      if (const systems::SongScore* score = p.App().GetAssetLifeCycle<systems::BackgroundMusicSystem>()->GetSongScore(
              facts.outcome.match.songId, facts.outcome.match.modeId)) {
        facts.storedStars = score->star;
      }
      if (!facts.outcome.quit && m < log.commitsAtStep11.size() && m < log.commitsAtOutcome.size()) {
        facts.currencyCommits = static_cast<int>(log.commitsAtOutcome[m] - log.commitsAtStep11[m]);
      }
      CheckMatchOutcome(facts);
    }
  }
  checkedOutcomes_ = host.outcomes.size();
}

}  // namespace testsupport
