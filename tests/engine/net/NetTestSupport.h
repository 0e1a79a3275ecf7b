#pragma once
// Helpers of the network tests: temporary folders, certificates made by the openssl command line,
// in-process test servers and child processes with a bounded life.
#include <httplib.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace nettest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs a shell command; returns its exit status.
int Run(const std::string& command);

// A CA, a server certificate it signs for 127.0.0.1 and localhost, one it signs for another host
// name only, and a self-signed certificate for 127.0.0.1 that nothing trusts.
struct Certificates {
  std::string caPem;
  std::string serverPem, serverKey;
  std::string wrongHostPem, wrongHostKey;
  std::string selfSignedPem, selfSignedKey;
};
Certificates MakeCertificates(const TempDir& dir);

// An httplib server (plain or TLS) on 127.0.0.1 and a free port, ready when constructed.
class TestServer {
 public:
  explicit TestServer(std::unique_ptr<httplib::Server> server);
  ~TestServer();
  httplib::Server& server() { return *server_; }
  int port() const { return port_; }
  std::string url(const std::string& scheme, const std::string& target) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + target;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// Runs `step` until `done` holds or `timeout` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               const std::function<void()>& step = nullptr);

// A child process (argv[0] is looked up as given) whose stdout is read line by line.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> argv);
  ~ChildProcess();  // SIGKILL and reap
  // The next stdout line, or empty after `timeout`.
  std::string ReadLine(std::chrono::milliseconds timeout);
  void Signal(int sig);
  void Kill();
  // The exit status once the child has ended, or absent if it still runs after `timeout`.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

}  // namespace nettest
