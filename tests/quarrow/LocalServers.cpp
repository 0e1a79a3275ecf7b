/*
 * Gives network tests a throwaway directory, certificates made by the openssl command line, and a
 * running httplib server on loopback. The folder must exist before the certificates are made and
 * outlive their use, since the returned paths point into it. A server passes into LocalServer's
 * ownership, which runs its accept loop on a separate thread until destruction. Setup steps that
 * fail throw std::runtime_error.
 */
#include "LocalServers.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quarrow_test {

TempFolder::TempFolder() {
  // mkdtemp replaces the six X characters in place, so the template has to be a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "quarrow-net-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempFolder::~TempFolder() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {

void Must(const std::string& command) {
  int rc = std::system((command + " >/dev/null 2>&1").c_str());
  if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

TestCertificates MakeTestCertificates(const TempFolder& dir) {
  const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  Must("openssl req -x509 " + ec + " -days 2 -subj /CN=QuarrowTestCA -addext basicConstraints=critical,CA:TRUE " +
       "-addext keyUsage=critical,keyCertSign,cRLSign -keyout " + dir.file("ca.key") + " -out " + dir.file("ca.pem"));
  // The unnamed stream is closed at the end of the statement, so openssl reads a complete file
  // below.
  std::ofstream(dir.file("server.ext"))
      << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
         "extendedKeyUsage=serverAuth\n";
  Must("openssl req " + ec + " -subj /CN=127.0.0.1 -keyout " + dir.file("server.key") + " -out " +
       dir.file("server.csr"));
  Must("openssl x509 -req -days 2 -in " + dir.file("server.csr") + " -CA " + dir.file("ca.pem") + " -CAkey " +
       dir.file("ca.key") + " -CAcreateserial -extfile " + dir.file("server.ext") + " -out " + dir.file("server.pem"));
  Must("openssl req -x509 " + ec + " -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
       dir.file("self.key") + " -out " + dir.file("self.pem"));
  return {dir.file("ca.pem"), dir.file("server.pem"), dir.file("server.key"), dir.file("self.pem"),
          dir.file("self.key")};
}

LocalServer::LocalServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
  if (!server_->is_valid()) throw std::runtime_error("test server is not valid");
  server_->set_keep_alive_timeout(1);
  // Binding here, before the thread starts, makes port() valid once the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server cannot bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() before the loop runs would hang the join.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (!server_->is_running()) throw std::runtime_error("test server did not start");
}

LocalServer::~LocalServer() {
  // stop() makes listen_after_bind return, which lets the join end before server_ is destroyed.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace quarrow_test
