#include "SessionPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace sdktest {

namespace {

// Reads one line from fd within the timeout; false at end of file or time-out.
bool ReadLine(int fd, std::string& buffer, std::string& line, int timeoutMs) {
  for (;;) {
    if (auto nl = buffer.find('\n'); nl != std::string::npos) {
      line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    buffer.append(buf, static_cast<size_t>(n));
  }
}

}  // namespace

SessionPeer::SessionPeer() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(fds[1], 1);
    std::string script = PETHEIST_TESTS_DIR "/sdk/session_server.py";
    execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  out_ = fds[0];
  std::string line;
  if (!ReadLine(out_, buffer_, line, 8000) || line.rfind("READY ", 0) != 0)
    throw std::runtime_error("session peer did not start: " + line);
  port_ = std::stoi(line.substr(6));
  reader_ = std::thread([this] { Read(); });
}

SessionPeer::~SessionPeer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (out_ >= 0) close(out_);
}

void SessionPeer::Read() {
  std::string line;
  for (;;) {
    if (!ReadLine(out_, buffer_, line, 60000)) return;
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

bool SessionPeer::WaitUntil(const std::function<bool()>& done, const std::function<void()>& step,
                            std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
  }
  return true;
}

}  // namespace sdktest
