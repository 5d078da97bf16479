#include "pages/controller/PageSystemLog.h"

#include <string>

#include "platform/engine/core/Log.h"

namespace pages {
namespace {

std::string Prefixed(std::string_view message) {
  std::string text(PageSystemLog::pagesystemloghead);
  text += message;
  return text;
}

}  // namespace

void PageSystemLog::Log(std::string_view message, const engine::Object* context) {
  engine::Log::Info(Prefixed(message), context);
}

void PageSystemLog::LogWarning(std::string_view message, const engine::Object* context) {
  engine::Log::Warning(Prefixed(message), context);
}

void PageSystemLog::LogError(std::string_view message, const engine::Object* context) {
  engine::Log::Error(Prefixed(message), context);
}

}  // namespace pages
