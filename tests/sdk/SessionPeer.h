#pragma once
// The python-socketio peer of tests/sdk/session_server.py, run by Debian's interpreter, and what
// it saw: connections with their handshake query and events with their payloads as received.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/NetTestSupport.h"

namespace sdktest {

class SessionPeer {
 public:
  struct Seen {
    std::string kind;  // CONNECT, DISCONNECT or EVENT
    std::string sid;
    std::string name;  // EVENT: the event name
    std::string json;  // CONNECT: the query; EVENT: the payload, members as received
    nlohmann::ordered_json value() const { return nlohmann::ordered_json::parse(json); }
  };

  SessionPeer();  // throws when the peer does not start
  ~SessionPeer();
  SessionPeer(const SessionPeer&) = delete;
  SessionPeer& operator=(const SessionPeer&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/socket.io/"; }

  std::vector<Seen> All() const;
  std::vector<Seen> Events(const std::string& name) const;
  std::vector<Seen> Connects() const;

 private:
  void Read();
  nettest::ChildProcess child_;
  int port_ = 0;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace sdktest
