#pragma once
// An HTTPS event-log server on 127.0.0.1 for the SDK tests, with certificates made by the openssl
// command line: a test CA and a server certificate it signs, plus a self-signed one nobody trusts.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

struct TestCertificates {
  std::string dir;
  std::string caPem, serverPem, serverKey, selfPem, selfKey;
};
// Made once per process.
const TestCertificates& Certificates();

struct ServerReply {
  int status = 200;
  std::string body = R"({"status":0})";
  std::chrono::milliseconds delay{0};  // answer late (time-out tests)
};

class EventLogServer {
 public:
  using Script = std::function<ServerReply(const std::string& target)>;
  explicit EventLogServer(bool trusted = true);
  ~EventLogServer();

  int port() const { return port_; }
  std::string base(const std::string& path = "/log/v1") const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Answers by target (path and query as sent); the default grants the session "s1".
  void SetScript(Script script);
  std::vector<std::string> Targets() const;
  size_t Count(const std::string& prefix) const;

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  Script script_;
  std::vector<std::string> targets_;
};

}  // namespace sdktest
