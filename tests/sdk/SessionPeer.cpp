/*
 * Runs a Python socket server as a child process and turns its output into records. The
 * constructor blocks until the child reports its port, then a reader thread appends one record per
 * line to a list. The mutex guards that list, and the queries work on copies of it.
 */
#include "SessionPeer.h"

#include <sstream>
#include <stdexcept>

namespace sdktest {

SessionPeer::SessionPeer() : child_({"/usr/bin/python3", PETHEIST_TESTS_DIR "/sdk/session_server.py", "0"}) {
  std::string line = child_.ReadLine(std::chrono::seconds(8));
  if (line.rfind("READY ", 0) != 0) throw std::runtime_error("session peer did not start: " + line);
  // "READY 8123" gives 8123, since the prefix is six characters long.
  port_ = std::stoi(line.substr(6));
  reader_ = std::thread([this] { Read(); });
}

SessionPeer::~SessionPeer() {
  child_.Kill();  // its output ends, and so does the reader
  if (reader_.joinable()) reader_.join();
}

void SessionPeer::Read() {
  for (;;) {
    std::string line = child_.ReadLine(std::chrono::seconds(60));
    // An empty line ends the reader for good, so nothing printed later is recorded.
    if (line.empty()) return;
    std::istringstream in(line);
    Seen s;
    in >> s.kind >> s.sid;
    if (s.kind == "EVENT") in >> s.name;
    std::getline(in >> std::ws, s.json);
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(s));
  }
}

std::vector<SessionPeer::Seen> SessionPeer::All() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<SessionPeer::Seen> SessionPeer::Events(const std::string& name) const {
  std::vector<Seen> out;
  for (auto& s : All())
    if (s.kind == "EVENT" && s.name == name) out.push_back(s);
  return out;
}

std::vector<SessionPeer::Seen> SessionPeer::Connects() const {
  std::vector<Seen> out;
  for (auto& s : All())
    if (s.kind == "CONNECT") out.push_back(s);
  return out;
}

}  // namespace sdktest
