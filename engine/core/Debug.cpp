/*
 * Passes log messages first to the registered LogCapture objects and then to a spdlog logger on
 * stderr. A capture registers itself when constructed and leaves the list when destroyed. One
 * mutex guards that list and each capture has its own for its lines; Write takes them in that
 * order.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    // spdlog registers the logger by name and throws if the name is taken, so this must run once;
    // the static local ensures that, even between threads.
    auto l = spdlog::stderr_color_mt("petheist");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return logger;
}

std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}
// Hold CaptureMutex while using this list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  {
    // Captures receive the text before spdlog filters by level, so they also record what SetLevel
    // hides. The lock ends before the logger is called.
    std::lock_guard lock(CaptureMutex());
    for (auto* c : Captures()) c->Add(level, text);
  }
  auto& l = Logger();
  switch (level) {
    // The text is passed as an argument, so braces in it are not read as format fields.
    case LogLevel::Info: l->info("{}", text); break;
    case LogLevel::Warning: l->warn("{}", text); break;
    case LogLevel::Error: l->error("{}", text); break;
    case LogLevel::Exception: l->error("exception: {}", text); break;
  }
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Debug::LogException(std::string_view text) { Write(LogLevel::Exception, text); }

bool Debug::SetLevel(std::string_view level) {
  static const std::pair<std::string_view, spdlog::level::level_enum> names[] = {
      {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
      {"warn", spdlog::level::warn},   {"warning", spdlog::level::warn}, {"error", spdlog::level::err},
      {"off", spdlog::level::off}};
  for (auto& [n, l] : names) {
    // Names must match exactly, including letter case; an unknown one leaves the level unchanged.
    if (n == level) {
      Logger()->set_level(l);
      return true;
    }
  }
  return false;
}

LogCapture::LogCapture() {
  std::lock_guard lock(CaptureMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  // Waits for a Write that is walking the list, so no capture is destroyed while being filled.
  std::lock_guard lock(CaptureMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so later messages do not alter what the caller holds.
  return lines_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
