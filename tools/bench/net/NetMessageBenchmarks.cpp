// Encode + decode rates of the game's messages, one by one and in a match-like mix that is mostly
// painted cells. One item is one message written (id + payload) and read back.
#include <benchmark/benchmark.h>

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

namespace {

using systems::ColorType;
using systems::SkillType;

// Works for a type T with a kId, a Write and a static Read that returns an optional. A decoder
// that stops early counts as failed too, because the reader must be at its end after the payload.
// The decoded values are not compared with the originals.
template <class T>
bool RoundTrip(const T& message, net::NetWriter& writer) {
  // The writer is reused from call to call, so it is emptied first. Afterwards it holds just this
  // one message, which is what BM_Message relies on when it asks for the size.
  writer.Clear();
  writer.WriteU16(T::kId);
  message.Write(writer);
  net::NetReader reader(writer.Data());
  // Consumes the id so that T::Read starts at the payload; the value itself is not needed, since T
  // is already known here.
  reader.ReadU16();
  auto back = T::Read(reader);
  return back.has_value() && reader.AtEnd();
}

template <class T>
void BM_Message(benchmark::State& state, T message) {
  net::NetWriter writer;
  for (auto _ : state) {
    bool ok = RoundTrip(message, writer);
    // Keeps the result observable, so the optimizer can't drop the round trip as dead work.
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
  // The size left in the writer is that of the last message, id included. It holds for the whole
  // run because each iteration writes the same message.
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(writer.Size()));
}

// Fills the variable-length parts with an 11-character name and five skill entries, so that string
// and list coding both count in the result.
gameplay::CreatePlayerMessage Create() {
  return {ColorType::Blue, 2, 0, std::string("Player name"),
          std::vector<systems::SimpleSkillStatus>{{SkillType::Giant, 1}, {SkillType::Acc, 2}, {SkillType::Bomb, 3},
                                                  {SkillType::TimeBomb, 1}, {SkillType::Shoot, 4}}};
}

// The second argument is just the label in the reported name; T is deduced from the value that
// follows.
BENCHMARK_CAPTURE(BM_Message, CreatePlayerMessage, Create());
BENCHMARK_CAPTURE(BM_Message, GameStartMessage, gameplay::GameStartMessage{"mode_team_3v3", "song_07"});
BENCHMARK_CAPTURE(BM_Message, GameLeaveMessage, gameplay::GameLeaveMessage{});
BENCHMARK_CAPTURE(BM_Message, GameCompleteMessage, gameplay::GameCompleteMessage{});
BENCHMARK_CAPTURE(BM_Message, CleanUpMessage, gameplay::CleanUpMessage{});
BENCHMARK_CAPTURE(BM_Message, ScoreMessage, gameplay::ScoreMessage{120, 98, 77, 3, 0});
BENCHMARK_CAPTURE(BM_Message, HitGroundMessage,
                  gameplay::HitGroundMessage{12, 7, 2, ColorType::Blue, systems::DyeLayer::Player});
BENCHMARK_CAPTURE(BM_Message, ChangeSkinMessage, gameplay::ChangeSkinMessage{3, ColorType::Pink, 4, 1});
BENCHMARK_CAPTURE(BM_Message, PlayerChangedMessage, gameplay::PlayerChangedMessage{});
BENCHMARK_CAPTURE(BM_Message, CurrentModeMessage, gameplay::CurrentModeMessage{"mode_team_3v3"});
BENCHMARK_CAPTURE(BM_Message, WishModeMessage, gameplay::WishModeMessage{"mode_solo", 4});
BENCHMARK_CAPTURE(BM_Message, GenerateItemMessage, gameplay::GenerateItemMessage{7, {1, 2, -0.5f}, {0, 0, 0, 1}});
BENCHMARK_CAPTURE(BM_Message, PlayerCountTextMessage, gameplay::PlayerCountTextMessage{"3/6", 1});

// 1,000 messages as a match sends them: painted cells above all, a score now and then, a few skins,
// modes and clean-ups.
void BM_MatchMix(benchmark::State& state) {
  net::NetWriter writer;
  for (auto _ : state) {
    // Gathers the results with a non-short-circuit &=, so a failed message turns the flag false
    // for good but the remaining messages are still coded and the work stays the same.
    bool ok = true;
    for (int i = 0; i < 1000; ++i) {
      if (i % 100 == 0) {
        ok &= RoundTrip(gameplay::ScoreMessage{i, 2, 3, 4, 5}, writer);
      } else if (i % 250 == 1) {
        ok &= RoundTrip(gameplay::ChangeSkinMessage{i % 6, ColorType::Green, 1, 2}, writer);
      } else if (i == 500) {
        ok &= RoundTrip(gameplay::CleanUpMessage{}, writer);
      } else if (i == 501) {
        ok &= RoundTrip(gameplay::CurrentModeMessage{"mode_team_3v3"}, writer);
      } else {
        // The numbers vary with i: i = 130 gives 2, 2 and 4, and i = 131 gives 3, 2 and 5.
        ok &= RoundTrip(gameplay::HitGroundMessage{i % 64, i / 64, i % 6, ColorType::Yellow, systems::DyeLayer::Player},
                        writer);
      }
    }
    benchmark::DoNotOptimize(ok);
  }
  // One iteration counts as 1,000 items. No byte rate is set, because the messages differ in size
  // and the writer remembers only the last.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MatchMix);

}  // namespace
