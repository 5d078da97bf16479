#pragma once
// The points of a commit at which SqlitePrefsStore calls its test probe.
namespace prefs {

enum class CommitStage {
  BeforeBegin,
  AfterStatement,  // after each upsert or delete (the probe also gets the statement's index)
  BeforeCommit,
  AfterCommit,
};

}  // namespace prefs
