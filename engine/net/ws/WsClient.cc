/*
 * Runs one WebSocket connection on its own network thread, with a plain and a TLS variant behind a
 * common Impl. WsClient::Connect parses the URI, picks the variant, hands it the handlers and
 * keeps it only if the attempt starts. The network thread then reports opening, text and the end
 * through Call, which the owner can switch off. Shutdown relies on the order of its steps: silence
 * the handlers, ask for a close, wait a bounded time for Ended, then stop the loop and join.
 */
#include "engine/net/ws/WsClient.h"

#include <asio/ssl.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine::ws {

struct WsClient::Impl {
  virtual ~Impl() = default;
  virtual bool Connect(const std::string& uri, const WsOptions& options, std::string* error) = 0;
  virtual bool Send(const std::string& text) = 0;
  virtual void Close() = 0;
  virtual void Shutdown() = 0;

  WsHandlers handlers;
  // Cleared when the owner goes away, so no handler runs during or after destruction.
  std::mutex handlerMutex;
  bool live = true;

  // Runs `f` with handlerMutex held, so Shutdown cannot clear `live` until a running handler has
  // returned. A handler must therefore not destroy its own client: that would lock the same mutex
  // again on the same thread.
  template <class F>
  void Call(F&& f) {
    std::lock_guard lock(handlerMutex);
    if (live) f();
  }
};

namespace {

// Config selects the transport at compile time; the destructor's Shutdown does nothing once the
// thread has been joined or if none was started.
template <class Config>
class Endpoint final : public WsClient::Impl {
 public:
  using Client = websocketpp::client<Config>;
  using ConnectionPtr = typename Client::connection_ptr;

  Endpoint(bool tls, std::string host) : tls_(tls), host_(std::move(host)) {
    client_.clear_access_channels(websocketpp::log::alevel::all);
    client_.clear_error_channels(websocketpp::log::elevel::all);
    client_.init_asio();
    // Keeps run() from returning when the loop has no work left, until Shutdown calls
    // stop_perpetual.
    client_.start_perpetual();
  }

  ~Endpoint() override { Shutdown(); }

  bool Connect(const std::string& uri, const WsOptions& options, std::string* error) override {
    if (started_) {
      if (error) *error = "already connected";
      return false;
    }
    // Only the TLS configuration has this hook, hence the compile-time test. It is set before
    // get_connection because a connection takes its TLS handler from the endpoint when it is
    // created.
    if constexpr (std::is_same_v<Config, websocketpp::config::asio_tls_client>) {
      std::string host = host_;
      std::string caFile = options.caFile;
      if (caFile.empty()) {
        // A variable that is set but empty counts as unset and leaves the system's default paths
        // in use.
        if (const char* env = std::getenv("SSL_CERT_FILE"); env && *env) caFile = env;
      }
      client_.set_tls_init_handler([host, caFile](websocketpp::connection_hdl) {
        auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
        ctx->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1);
        asio::error_code ec;
        if (!caFile.empty()) ctx->load_verify_file(caFile, ec);
        else ctx->set_default_verify_paths(ec);
        ctx->set_verify_mode(asio::ssl::verify_peer);
        // verify_peer checks the chain only; this callback also ties the certificate to the host
        // name from the URI.
        ctx->set_verify_callback(asio::ssl::host_name_verification(host));
        return ctx;
      });
    }
    websocketpp::lib::error_code ec;
    ConnectionPtr con = client_.get_connection(uri, ec);
    if (ec || !con) {
      if (error) *error = ec ? ec.message() : "invalid URI";
      return false;
    }
    con->set_open_handshake_timeout(options.openTimeoutMs);
    con->set_close_handshake_timeout(options.closeTimeoutMs);
    // open_ is raised before onOpen runs, so the endpoint's Send already accepts text by then. All
    // the handlers are installed before the thread starts, so no event can precede them.
    con->set_open_handler([this](websocketpp::connection_hdl) {
      open_ = true;
      Call([&] {
        if (handlers.onOpen) handlers.onOpen();
      });
    });
    con->set_message_handler([this](websocketpp::connection_hdl, typename Client::message_ptr msg) {
      // Binary messages are dropped without notice.
      if (msg->get_opcode() != websocketpp::frame::opcode::text) return;
      Call([&] {
        if (handlers.onMessage) handlers.onMessage(msg->get_payload());
      });
    });
    con->set_fail_handler([this](websocketpp::connection_hdl hdl) {
      std::string reason = "connection failed";
      if (auto c = client_.get_con_from_hdl(hdl)) {
        reason = c->get_ec().message();
        // 101 is the status of a successful upgrade and 0 means no reply was read, so neither is
        // added. A server that refuses with 403 gives a reason ending in " (HTTP 403)".
        if (int status = static_cast<int>(c->get_response_code()); status > 0 && status != 101)
          reason += " (HTTP " + std::to_string(status) + ")";
      }
      Ended(reason);
    });
    con->set_close_handler([this](websocketpp::connection_hdl hdl) {
      std::string reason = "closed";
      if (auto c = client_.get_con_from_hdl(hdl)) {
        reason = "closed by peer, code " + std::to_string(c->get_remote_close_code());
        // A recorded error says more than the close code, so it replaces that text.
        if (c->get_ec()) reason = c->get_ec().message();
      }
      Ended(reason);
    });
    // The handle is a weak reference, which is why Close looks the connection up again. It is
    // stored before the thread starts, so the network thread sees it set.
    hdl_ = con->get_handle();
    client_.connect(con);
    started_ = true;
    thread_ = std::thread([this] { client_.run(); });
    return true;
  }

  bool Send(const std::string& text) override {
    if (!open_ || ended_) return false;
    websocketpp::lib::error_code ec;
    client_.send(hdl_, text, websocketpp::frame::opcode::text, ec);
    return !ec;
  }

  void Close() override {
    if (!started_) return;
    // Connection state changes only on the network thread.
    asio::post(client_.get_io_service(), [this] {
      websocketpp::lib::error_code ec;
      auto con = client_.get_con_from_hdl(hdl_, ec);
      if (ec || !con) return;
      // An open connection gets the closing handshake. One still connecting, or already closing
      // after an earlier Close, is terminated at once.
      if (con->get_state() == websocketpp::session::state::open) {
        con->close(websocketpp::close::status::normal, "", ec);
        if (!ec) return;
      }
      con->terminate(ec);
    });
  }

  void Shutdown() override {
    {
      std::lock_guard lock(handlerMutex);
      live = false;
    }
    if (!thread_.joinable()) return;
    if (!ended_) {
      Close();
      std::unique_lock lock(endMutex_);
      // Ended sets ended_ even though the handlers are now silenced. 1500 ms outlasts the default
      // closing time-out of 1000 ms, so a silent peer normally still ends the connection before
      // the loop is stopped.
      endCv_.wait_for(lock, std::chrono::milliseconds(1500), [&] { return ended_.load(); });
    }
    client_.stop_perpetual();
    // Makes run() return even if the connection has not ended, so the join below does not wait on
    // the peer.
    client_.stop();
    thread_.join();
  }

 private:
  // Common end of the fail and close handlers. open_ drops first, so a Send from onClosed returns
  // false.
  void Ended(const std::string& reason) {
    open_ = false;
    Call([&] {
      if (handlers.onClosed) handlers.onClosed(reason);
    });
    {
      // Setting the flag under endMutex_ keeps Shutdown from missing the notification between
      // testing ended_ and going to sleep.
      std::lock_guard lock(endMutex_);
      ended_ = true;
    }
    endCv_.notify_all();
  }

  Client client_;
  bool tls_;
  std::string host_;
  websocketpp::connection_hdl hdl_;
  std::thread thread_;
  bool started_ = false;
  std::atomic<bool> open_{false};
  std::atomic<bool> ended_{false};
  std::mutex endMutex_;
  std::condition_variable endCv_;
};

}  // namespace

WsClient::WsClient() = default;

WsClient::~WsClient() {
  if (impl_) impl_->Shutdown();
}

bool WsClient::Connect(const std::string& uri, WsHandlers handlers, const WsOptions& options,
                       std::string* error) {
  // impl_ stays set after the connection ends, so a client serves one started connection; after a
  // failed Connect it is still empty and another try is allowed.
  if (impl_) {
    if (error) *error = "already connected";
    return false;
  }
  try {
    websocketpp::uri parsed(uri);
    if (!parsed.get_valid()) {
      if (error) *error = "invalid URI: " + uri;
      return false;
    }
    std::unique_ptr<Impl> impl;
    if (parsed.get_secure())
      impl = std::make_unique<Endpoint<websocketpp::config::asio_tls_client>>(true, parsed.get_host());
    else
      impl = std::make_unique<Endpoint<websocketpp::config::asio_client>>(false, parsed.get_host());
    // Must come before impl->Connect, which starts the thread that may call the handlers straight
    // away.
    impl->handlers = std::move(handlers);
    if (!impl->Connect(uri, options, error)) return false;
    impl_ = std::move(impl);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool WsClient::Send(const std::string& text) { return impl_ && impl_->Send(text); }

void WsClient::Close() {
  if (impl_) impl_->Close();
}

}  // namespace engine::ws
