#pragma once
// One line of the log as the sinks see it.
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  // Name() of the object the line is about; empty when there is none.
  std::string context;
  // Stamped from Log's stamp source when the line is written.
  std::string engineName;
  long long frame = 0;
};

}  // namespace engine
