// An empty match from the lobby and back, frame by frame: what every system and the rules object hear
// in each frame, and the states after it, for the base match and each variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/core/LogEntry.h"
#include "platform/engine/loop/Time.h"
#include "tests/framework/FrameworkWorld.h"

namespace frameworktest {
namespace {

// Checks whole matches against a table of frames: a case holds a set-up, a few calls keyed by
// frame and the rows expected from frame 1 on. Rows are written in short tokens, joined with
// operator+ and widened by Expand into full record lines. The first parameterised test steps the
// world once per frame and compares records, states and error counts. The second stops the engine
// in mid-match and looks at what the suspended routines record. This list fixes the order of
// systems inside a hook, because the records are compared as a sequence.
const std::vector<std::string> kSystems = {"A", "B", "C1", "C2", "R1"};

constexpr GameState kOut = GameState::OutsideGamePlay;
constexpr GameState kPlaying = GameState::Playing;
constexpr GameState kPause = GameState::Pause;
constexpr GameState kResult = GameState::Result;

// Records of one frame, as short tokens:
//   upd      OnApplicationUpdate over the five systems
//   unpause  OnUnPauseGamePlayUpdate over them;  play  OnGamePlayUpdate over them
//   hooks    upd unpause play
//   lobby    Rules.OnEnterLobby, then OnEnterLobby over the systems;  systemlobby  the systems only
//   X        Rules.X
std::vector<std::string> Expand(const std::string& tokens) {
  // The result keeps token order, and a token yields either one line or one line per system. For
  // example, "upd OnGameEnd" gives six lines: A.OnApplicationUpdate through
  // R1.OnApplicationUpdate, then Rules.OnGameEnd.
  std::vector<std::string> out;
  auto each = [&out](const std::string& hook) {
    for (const auto& system : kSystems) out.push_back(system + "." + hook);
  };
  std::istringstream in(tokens);
  for (std::string token; in >> token;) {
    if (token == "upd") {
      each("OnApplicationUpdate");
    } else if (token == "unpause") {
      each("OnUnPauseGamePlayUpdate");
    } else if (token == "play") {
      each("OnGamePlayUpdate");
    } else if (token == "hooks") {
      // One hook goes through all five systems before the next hook starts, so
      // A.OnUnPauseGamePlayUpdate comes after R1.OnApplicationUpdate and not straight after A's
      // own application update.
      each("OnApplicationUpdate");
      each("OnUnPauseGamePlayUpdate");
      each("OnGamePlayUpdate");
    } else if (token == "lobby") {
      out.push_back("Rules.OnEnterLobby");
      each("OnEnterLobby");
    } else if (token == "systemlobby") {
      each("OnEnterLobby");
    } else {
      // Any other word is taken as a rules record and is not checked here. A misspelt keyword such
      // as updd becomes Rules.updd and shows up later as a mismatch in the frame comparison.
      out.push_back("Rules." + token);
    }
  }
  return out;
}

// Frames [from, to] each record `tokens` and end in `state`.
struct Row {
  // The two constructors let a row be written with one frame or with a range. {4, "hooks",
  // kPlaying} covers frame 4 alone, while {6, 7, "hooks", kPlaying} expects the same records and
  // state in both frames.
  Row(int frame, std::string what, GameState after) : from(frame), to(frame), tokens(std::move(what)), state(after) {}
  Row(int first, int last, std::string what, GameState after)
      : from(first), to(last), tokens(std::move(what)), state(after) {}
  int from;
  int to;
  std::string tokens;
  GameState state;
};
using Rows = std::vector<Row>;

// The left side is taken by value, so shared tables such as kLobby and kToPlay stay as they are
// when a case extends them. Overlaps and gaps between the two parts are not looked for here; the
// test checks them on the joined table.
Rows operator+(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A whole match whose first frame is `s`, where `before` is what that frame records ahead of it, up to
// and including the lobby entry that follows it.
Rows Match(int s, const std::string& before) {
  // The offsets follow the routines' lengths: the entry runs from s to s + 2, the play from s + 2
  // to s + 10 and the result from s + 11 to s + 15. With s = 3 the play starts in frame 5 and ends
  // in 13, the result runs from 14 to 18 and the lobby returns in 19. Changing a routine's length
  // moves all later rows, and also the hand-written tables below.
  return {
      {s, before + " OnGameValueReset unpause play OnEnterGame", kPlaying},
      {s + 1, "hooks", kPlaying},
      {s + 2, "hooks OnEnterGame.end GamePlay", kPlaying},
      {s + 3, s + 9, "hooks", kPlaying},
      {s + 10, "hooks SuccessGamePlay GamePlay.end", kPlaying},
      {s + 11, "hooks OnLeaveGame OnGameSuccess GameResult", kResult},
      {s + 12, s + 14, "hooks", kResult},
      {s + 15, "hooks GameResult.end OnGameEnd", kPlaying},
      {s + 16, "upd lobby", kOut},
  };
}

// A lost match leaves its play routine suspended through the result: its frame goes when the match
// task ends, after OnGameEnd (as after a quit).

// Frames 1-2 of the base: the lobby, waiting.
const Rows kLobby = {{1, "upd lobby", kOut}, {2, "upd", kOut}};
// The base: StartGame before f3, lobby again at f19.
const Rows kBase = kLobby + Match(3, "upd");
// Frames 1-5 of a match started before f3: up to the start of the play.
const Rows kToPlay = kLobby + Rows{
                                  {3, "upd OnGameValueReset unpause play OnEnterGame", kPlaying},
                                  {4, "hooks", kPlaying},
                                  {5, "hooks OnEnterGame.end GamePlay", kPlaying},
                              };

using Action = std::function<void(World&)>;
// These calls are made between two steps. The tables expect their effect inside the step that
// follows, after that frame's application updates: a quit made before frame 8 shows as OnLeaveGame
// at the end of frame 8's hooks.
void Start(World& w) { w.App().StartGame(); }
void Quit(World& w) { w.Controller().QuitGamePlay(); }
void Pause(World& w) { w.Controller().EnterPause(); }
void Resume(World& w) { w.Controller().ResumePause(); }
void Fail(World& w) { w.Controller().FailedGamePlay(); }

// Both ends are included, so Frames(14, 19) gives six frames and Frames(8, 8) gives one. A first
// frame beyond the last gives an empty list.
std::vector<int> Frames(int first, int last) {
  std::vector<int> out;
  for (int f = first; f <= last; ++f) out.push_back(f);
  return out;
}

// One row of the parameterised test. The last two fields have defaults so that a case which
// expects no error can leave them out; a null setup means the world is used as the fixture made
// it.
struct MatchCase {
  const char* name;
  std::function<void(World&)> setup;  // before the scene loads
  std::map<int, Action> before;       // before the step of frame k
  Rows rows;                          // every frame from 1 on
  std::string error = {};             // logged exactly once in each of errorFrames, never otherwise
  std::vector<int> errorFrames = {};
};

// Frame numbers in the variants come from shifting the base. A pause over frames 7 to 11 withholds
// five play updates, so the play ends in 18 instead of 13. A continued failure withholds two, in
// frames 8 and 9, so it ends in 15. A routine told to throw at resume n throws n frames after its
// start: the play starts in 5 and throws at resume 3 in frame 8, and the entry starts in 3 and
// throws at resume 1 in frame 4.
std::vector<MatchCase> Cases() {
  // Cases append the name of the failing hook to this prefix. The name is part of the search text,
  // so an error from a different hook does not count as the expected one.
  const std::string rulesFailure = "Exception in ScriptedGamePlayData , msg:scripted failure in ";
  return {
      {"Base", nullptr, {{3, Start}}, kBase},
      {"StartGameBeforeTheFirstLobbyIsCleared",
       nullptr,
       {{1, Start}},
       Rows{{1, "upd lobby", kOut}, {2, 10, "upd", kOut}}},
      {"StartGameFromOnEnterLobbyStartsInThatFrame",
       [](World& w) {
         // The flag lives in the lambda, hence mutable, and limits the reaction to the first lobby
         // entry. Without it the lobby in frame 17 would ask for another match, and frames 18 and
         // 19 would not be the idle ones the table expects.
         w.react["C1.OnEnterLobby"] = [&w, done = false]() mutable {
           if (!done) w.App().StartGame();
           done = true;
         };
       },
       {},
       Match(1, "upd lobby") + Rows{{18, 19, "upd", kOut}}},
      {"StartGameFromALaterOnFrameStartsNextFrame",
       [](World& w) {
         w.lateFrame = [&w] {
           // The request comes after the application object's turn in frame 3, so that frame still
           // records only the application updates and the match begins in frame 4.
           if (engine::Time::FrameCount() == 3) w.App().StartGame();
         };
       },
       {},
       Rows{{1, "upd lobby", kOut}, {2, 3, "upd", kOut}} + Match(4, "upd")},
      {"StartGameDuringTheResultIsClearedAtTheLobby",
       nullptr,
       {{3, Start}, {16, Start}},
       kBase + Rows{{20, 30, "upd", kOut}}},
      {"QuitDuringTheEntryCancelsIt",
       nullptr,
       {{3, Start}, {4, Quit}},
       kLobby +
           Rows{
               {3, "upd OnGameValueReset unpause play OnEnterGame", kPlaying},
               {4, "hooks OnEnterGame.cancelled OnLeaveGame OnGameEnd", kPlaying},
               {5, "upd lobby", kOut},
               {6, 7, "upd", kOut},
           }},
      {"QuitDuringThePlayEndsWithoutResult",
       nullptr,
       {{3, Start}, {8, Quit}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "hooks OnLeaveGame OnGameEnd GamePlay.cancelled", kPlaying},
               {9, "upd lobby", kOut},
               {10, 11, "upd", kOut},
           }},
      {"QuitDuringTheResultIsIgnoredAndDoesNotReachTheNextMatch",
       nullptr,
       {{3, Start}, {16, Quit}, {21, Start}},
       kBase + Rows{{20, "upd", kOut}} + Match(21, "upd")},
      {"PauseFreezesThePlay",
       nullptr,
       {{3, Start}, {7, Pause}, {12, Resume}},
       kToPlay +
           Rows{
               {6, "hooks", kPlaying},
               {7, 11, "upd unpause", kPause},
               {12, 17, "hooks", kPlaying},
               {18, "hooks SuccessGamePlay GamePlay.end", kPlaying},
               {19, "hooks OnLeaveGame OnGameSuccess GameResult", kResult},
               {20, 22, "hooks", kResult},
               {23, "hooks GameResult.end OnGameEnd", kPlaying},
               {24, "upd lobby", kOut},
           }},
      {"FailureContinued",
       nullptr,
       {{3, Start}, {8, Fail}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "upd OnGameFaild IsContinueAvailable OnContinueFlow unpause", kPause},
               {9, "upd unpause", kPause},
               {10, "upd OnContinueFlow.end OnContinue unpause play", kPlaying},
               {11, 14, "hooks", kPlaying},
               {15, "hooks SuccessGamePlay GamePlay.end", kPlaying},
               {16, "hooks OnLeaveGame OnGameSuccess GameResult", kResult},
               {17, 19, "hooks", kResult},
               {20, "hooks GameResult.end OnGameEnd", kPlaying},
               {21, "upd lobby", kOut},
           }},
      {"FailureNotContinuedLoses",
       [](World& w) { w.rules->continueValue = false; },
       {{3, Start}, {8, Fail}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "upd OnGameFaild IsContinueAvailable OnContinueFlow unpause", kPause},
               {9, "upd unpause", kPause},
               {10, "upd OnContinueFlow.end unpause play OnLeaveGame OnGameLose GameResult", kResult},
               {11, 13, "hooks", kResult},
               {14, "hooks GameResult.end OnGameEnd GamePlay.cancelled", kPlaying},
               {15, "upd lobby", kOut},
           }},
      {"SecondFailureAfterAContinueLoses",
       nullptr,
       {{3, Start}, {8, Fail}, {12, Fail}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "upd OnGameFaild IsContinueAvailable OnContinueFlow unpause", kPause},
               {9, "upd unpause", kPause},
               {10, "upd OnContinueFlow.end OnContinue unpause play", kPlaying},
               {11, "hooks", kPlaying},
               {12, "upd OnGameFaild unpause play OnLeaveGame OnGameLose GameResult", kResult},
               {13, 15, "hooks", kResult},
               {16, "hooks GameResult.end OnGameEnd GamePlay.cancelled", kPlaying},
               {17, "upd lobby", kOut},
           }},
      {"FailureWithoutContinueLoses",
       [](World& w) { w.rules->continueAvailable = false; },
       {{3, Start}, {8, Fail}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "upd OnGameFaild IsContinueAvailable unpause play OnLeaveGame OnGameLose GameResult", kResult},
               {9, 11, "hooks", kResult},
               {12, "hooks GameResult.end OnGameEnd GamePlay.cancelled", kPlaying},
               {13, "upd lobby", kOut},
           }},
      {"PlayEndingWithoutSuccessIsReportedEachFrame",
       [](World& w) { w.rules->callSuccess = false; },
       {{3, Start}, {20, Quit}},
       kToPlay +
           Rows{
               {6, 12, "hooks", kPlaying},
               {13, "hooks GamePlay.end", kPlaying},
               {14, 19, "hooks", kPlaying},
               {20, "hooks OnLeaveGame OnGameEnd", kPlaying},
               {21, "upd lobby", kOut},
           },
       "GamePlay routine has finished: GamePlayController.SuccessGamePlay must be called at the end of GamePlay",
       Frames(14, 19)},
      {"PlayThrowingEndsTheMatchAndTheNextOneRuns",
       [](World& w) { w.rules->play.throwAtResume = 3; },
       {{3, Start}, {11, Start}},
       kToPlay +
           Rows{
               {6, 7, "hooks", kPlaying},
               {8, "hooks GamePlay.throw OnLeaveGame OnGameEnd", kPlaying},
               {9, "upd lobby", kOut},
               {10, "upd", kOut},
           } +
           Match(11, "upd"),
       rulesFailure + "GamePlay",
       Frames(8, 8)},
      {"EntryThrowing",
       [](World& w) { w.rules->entry.throwAtResume = 1; },
       {{3, Start}},
       kLobby +
           Rows{
               {3, "upd OnGameValueReset unpause play OnEnterGame", kPlaying},
               {4, "hooks OnEnterGame.throw OnLeaveGame OnGameEnd", kPlaying},
               {5, "upd lobby", kOut},
               {6, 7, "upd", kOut},
           },
       rulesFailure + "OnEnterGame",
       Frames(4, 4)},
      {"ValueResetThrowing",
       [](World& w) { w.rules->throwing.insert("OnGameValueReset"); },
       {{3, Start}},
       kLobby +
           Rows{
               {3, "upd OnGameValueReset OnLeaveGame OnGameEnd", kPlaying},
               {4, "upd lobby", kOut},
               {5, 6, "upd", kOut},
           },
       rulesFailure + "OnGameValueReset",
       Frames(3, 3)},
      {"ResultThrowing",
       [](World& w) { w.rules->result.throwAtResume = 2; },
       {{3, Start}},
       kToPlay +
           Rows{
               {6, 12, "hooks", kPlaying},
               {13, "hooks SuccessGamePlay GamePlay.end", kPlaying},
               {14, "hooks OnLeaveGame OnGameSuccess GameResult", kResult},
               {15, "hooks", kResult},
               {16, "hooks GameResult.throw OnGameEnd", kPlaying},
               {17, "upd lobby", kOut},
           },
       rulesFailure + "GameResult",
       Frames(16, 16)},
      {"RulesOnEnterLobbyThrowingIsOnlyLogged",
       [](World& w) { w.rules->throwing.insert("OnEnterLobby"); },
       {{3, Start}},
       kBase,
       rulesFailure + "OnEnterLobby",
       {1, 19}},
      {"SystemPlayHookThrowingLeavesTheOthersRunning",
       [](World& w) { w.throwing.insert("C1.OnGamePlayUpdate"); },
       {{3, Start}},
       kBase,
       "Exception in C1 , msg:scripted failure in C1.OnGamePlayUpdate",
       Frames(3, 18)},
      {"StartGameWithoutRulesStaysInTheLobby",
       [](World& w) { w.withRules = false; },
       {{3, Start}},
       Rows{{1, "upd systemlobby", kOut}, {2, 5, "upd", kOut}},
       "StartGame: there is no rules object",
       Frames(3, 3)},
  };
}

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, which keeps failure messages down to the case name.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchTimeline : public FrameworkTest, public ::testing::WithParamInterface<MatchCase> {
 protected:
  // Matches on a part of the text and on the frame stamped on the log entry. Counting, instead of
  // stopping at the first hit, lets the test tell an error logged once from one repeated within
  // the same frame.
  std::size_t ErrorsInFrame(const std::string& text, long long frame) {
    std::size_t n = 0;
    for (const auto& e : Capture().Errors()) {
      if (e.frame == frame && e.text.find(text) != std::string::npos) ++n;
    }
    return n;
  }
};

// The table is flattened to one row per frame first, so that a mistake in the table itself stops
// the test before the world is loaded.
TEST_P(MatchTimeline, RecordsEveryFrame) {
  const MatchCase& c = GetParam();
  // The map points into the case's own rows. GetParam returns a reference to a parameter that
  // outlives the test body, so the pointers stay valid throughout.
  std::map<int, const Row*> byFrame;
  for (const Row& row : c.rows) {
    // emplace refuses a frame that is already present, which catches overlapping rows such as {6,
    // 12} followed by {12}.
    for (int f = row.from; f <= row.to; ++f) ASSERT_TRUE(byFrame.emplace(f, &row).second) << "frame " << f << " twice";
  }
  ASSERT_EQ(byFrame.begin()->first, 1);
  // The keys are distinct and begin at 1, so the last key equals the count only when there is no
  // gap. Frames 1, 2 and 4 would give a last key of 4 against a size of 3.
  ASSERT_EQ(byFrame.rbegin()->first, static_cast<int>(byFrame.size())) << "a frame is missing from the table";

  // The set-up has to come before Load, because it changes what loading and the first frames work
  // with, such as whether there is a rules object at all.
  if (c.setup) c.setup(world);
  if (!c.error.empty()) ExpectError(c.error);
  world.Load();
  ASSERT_TRUE(world.App().IsInit);

  for (const auto& [frame, row] : byFrame) {
    // The call has to precede the step, since the row for this frame already contains its effect.
    // An action keyed to a frame beyond the table would not run.
    if (auto it = c.before.find(frame); it != c.before.end()) it->second(world);
    Step(kDt);
    SCOPED_TRACE("frame " + std::to_string(frame) + ": " + row->tokens);
    EXPECT_EQ(world.rec.Frame(frame), Expand(row->tokens));
    EXPECT_EQ(world.App().CurrentGameState(), row->state);
    // The application state follows from the game state: outside game play it is the lobby, and
    // playing, paused and result all count as gaming.
    EXPECT_EQ(world.App().CurrentApplicationState(),
              row->state == kOut ? ApplicationState::Lobby : ApplicationState::Gaming);
    if (!c.error.empty()) {
      // Frames outside the list must have a count of zero, so an error that comes too early, too
      // late or twice in a frame fails in the frame where it happens.
      const bool expected = std::find(c.errorFrames.begin(), c.errorFrames.end(), frame) != c.errorFrames.end();
      EXPECT_EQ(ErrorsInFrame(c.error, frame), expected ? 1u : 0u) << c.error;
    }
  }
  // Nothing else was logged as an error beyond the expected text (checked at tear-down), and the plain
  // resolve target heard nothing but its injection.
  EXPECT_EQ(world.rec.Of("R2"), std::vector<std::string>{"InjectMembers"});
}

// The case name becomes part of the test name, so it must be unique within the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Framework, MatchTimeline, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// The engine shutting down mid-match: the rules object's suspended routines are destroyed (their RAII
// clean-up runs) while the rules object still lives.
struct ShutdownCase {
  const char* name;
  std::function<void(World&)> setup;
  std::map<int, Action> before;
  // The engine is shut down right after this frame's step, so the number has to fall while the
  // wanted routine is still suspended.
  int lastFrame;
  // Names of the rules routines that must be cancelled by the shutdown, in any order.
  std::vector<std::string> cancelled;
};

void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.name; }

class ShutdownMidMatch : public FrameworkTest, public ::testing::WithParamInterface<ShutdownCase> {};

// Plays a match up to the chosen frame and then compares just the records added by the shutdown. A
// routine that was not destroyed leaves its line out, and any further hook call adds one; both
// fail the comparison.
TEST_P(ShutdownMidMatch, DestroysTheRulesRoutinesWhileTheRulesLive) {
  const ShutdownCase& c = GetParam();
  if (c.setup) c.setup(world);
  world.Load();
  for (int frame = 1; frame <= c.lastFrame; ++frame) {
    if (auto it = c.before.find(frame); it != c.before.end()) it->second(world);
    Step(kDt);
  }
  // The count has to be taken before Shutdown, as it marks where the new records begin.
  const std::size_t before = world.rec.Lines().size();
  Headless().Engine().Shutdown();

  // Whole lines are compared, including the frame number in front. For the case stopped after
  // frame 8, the single expected line is "8: Rules.GamePlay.cancelled".
  std::vector<std::string> atShutdown(world.rec.Lines().begin() + static_cast<std::ptrdiff_t>(before),
                                      world.rec.Lines().end());
  std::vector<std::string> expected;
  for (const auto& hook : c.cancelled)
    expected.push_back(std::to_string(c.lastFrame) + ": Rules." + hook + ".cancelled");
  // Both lists are sorted because the order in which several routines are destroyed is not part of
  // this check; duplicates are kept and still count.
  std::sort(atShutdown.begin(), atShutdown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(atShutdown, expected);
}

// Each stopping frame lies inside the routine's span: 4 in the entry (3 to 5), 8 in the play (5 to
// 13) and 15 in the result (14 to 18). After a failure in frame 8 the continue flow lasts until 10
// and a lost match's result until 12, so frame 9 falls in either. In both of these the play is
// still suspended too, which is why two routines are listed.
INSTANTIATE_TEST_SUITE_P(
    Framework, ShutdownMidMatch,
    ::testing::Values(ShutdownCase{"InTheEntry", nullptr, {{3, Start}}, 4, {"OnEnterGame"}},
                      ShutdownCase{"InThePlay", nullptr, {{3, Start}}, 8, {"GamePlay"}},
                      ShutdownCase{"InTheResult", nullptr, {{3, Start}}, 15, {"GameResult"}},
                      ShutdownCase{
                          "InTheContinueFlow", nullptr, {{3, Start}, {8, Fail}}, 9, {"GamePlay", "OnContinueFlow"}},
                      ShutdownCase{"InTheResultOfALostMatch",
                                   [](World& w) { w.rules->continueAvailable = false; },
                                   {{3, Start}, {8, Fail}},
                                   9,
                                   {"GamePlay", "GameResult"}}),
    [](const ::testing::TestParamInfo<ShutdownCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frameworktest
