/*
 * Runs a TLS server on a loopback port and records the target of each request. The constructor
 * picks a certificate pair from Certificates(), binds, starts the listening thread and waits until
 * it runs. Requests are handled off the test's thread, so one mutex guards both the recorded
 * targets and the reply script.
 */
#include "EventLogServer.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace sdktest {

namespace {

void Must(const std::string& command) {
  int rc = std::system((command + " >/dev/null 2>&1").c_str());
  // std::system returns a wait status, so the exit code must be unpacked. Output is discarded,
  // which is why the exception carries the command.
  if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) throw std::runtime_error("failed: " + command);
}

ServerReply DefaultReply(const std::string& target) {
  if (target.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s1"})"};
  return {};
}

}  // namespace

const TestCertificates& Certificates() {
  static const TestCertificates certs = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-sdkcerts-XXXXXX").string();
    // mkdtemp writes the real directory name over the X characters, so tmpl holds the path
    // afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    TestCertificates c;
    c.dir = tmpl;
    auto f = [&](const std::string& n) { return c.dir + "/" + n; };
    const std::string ec = "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    Must("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=SdkTestCA "
         "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign -keyout " +
         f("ca.key") + " -out " + f("ca.pem"));
    Must(ec + "-subj /CN=127.0.0.1 -keyout " + f("server.key") + " -out " + f("server.csr"));
    // Clients connect by IP address, so the address must be in subjectAltName for the host check
    // to pass.
    Must("sh -c 'printf \"subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\nextendedKeyUsage=serverAuth\\n\" > " +
         f("server.ext") + "'");
    Must("openssl x509 -req -days 2 -in " + f("server.csr") + " -CA " + f("ca.pem") + " -CAkey " + f("ca.key") +
         " -CAcreateserial -extfile " + f("server.ext") + " -out " + f("server.pem"));
    // Names the same address as the signed certificate, so a client that trusts the test CA
    // rejects it for its issuer and not for its host.
    Must("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1 "
         "-addext subjectAltName=IP:127.0.0.1 -keyout " + f("self.key") + " -out " + f("self.pem"));
    c.caPem = f("ca.pem");
    c.serverPem = f("server.pem");
    c.serverKey = f("server.key");
    c.selfPem = f("self.pem");
    c.selfKey = f("self.key");
    return c;
  }();
  return certs;
}

EventLogServer::EventLogServer(bool trusted) : script_(DefaultReply) {
  const auto& c = Certificates();
  server_ = trusted ? std::make_unique<httplib::SSLServer>(c.serverPem.c_str(), c.serverKey.c_str())
                    : std::make_unique<httplib::SSLServer>(c.selfPem.c_str(), c.selfKey.c_str());
  if (!server_->is_valid()) throw std::runtime_error("TLS test server is not valid");
  server_->set_keep_alive_timeout(1);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Script script;
    {
      // The script is copied under the lock but run outside it, so a delayed reply does not block
      // Targets() or SetScript().
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      script = script_;
    }
    ServerReply reply = script(req.target);
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
  });
  // Binding comes before the thread starts, so port_ is already set when base() is first used.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server cannot bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (!server_->is_running()) throw std::runtime_error("test server did not start");
}

EventLogServer::~EventLogServer() {
  // stop() makes the listening call return; without it the join would never end.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void EventLogServer::SetScript(Script script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

std::vector<std::string> EventLogServer::Targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

size_t EventLogServer::Count(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& t : targets_) n += t.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace sdktest
