#pragma once
// Log lines of the game, the SDK and the utility library, on spdlog (stderr).
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogException(const std::exception& e);
  static void LogException(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // "trace", "debug", "info", "warn", "error", "off"; unknown names leave the level unchanged and return false.
  static bool SetLevel(std::string_view level);
};

// Records every log line while it lives (tests); thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend class Debug;
  void Add(LogLevel level, std::string_view text);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
