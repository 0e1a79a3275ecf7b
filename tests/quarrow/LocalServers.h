#pragma once
// Local test peers of the network lookups: a temporary folder, a test CA made with the openssl
// command line, and httplib servers (plain or TLS) on 127.0.0.1.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace quarrow_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A CA with a server certificate it signs for 127.0.0.1, and a self-signed one nothing trusts.
struct TestCertificates {
  std::string caPem;
  std::string serverPem, serverKey;
  std::string selfSignedPem, selfSignedKey;
};
TestCertificates MakeTestCertificates(const TempFolder& dir);

// Serves on 127.0.0.1 and a free port from construction to destruction.
class LocalServer {
 public:
  explicit LocalServer(std::unique_ptr<httplib::Server> server);
  ~LocalServer();
  httplib::Server& server() { return *server_; }
  int port() const { return port_; }
  std::string origin(const std::string& scheme) const { return scheme + "://127.0.0.1:" + std::to_string(port_); }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace quarrow_test
