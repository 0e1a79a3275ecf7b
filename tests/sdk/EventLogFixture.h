#pragma once
// SDK tests that watch the event-log requests on a local HTTPS server.
#include <cstdlib>
#include <memory>

#include "EventLogServer.h"
#include "SdkTestSupport.h"
#include "engine/net/Http.h"
#include "sdk/OrvaneLog.h"

namespace sdktest {

class EventLogTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    server = std::make_unique<EventLogServer>();
    UseBase(server->base());
    engine::Http::SetCaFile(Certificates().caPem);
  }
  void TearDown() override {
    unsetenv(OrvaneLog::URL_ENV);
    engine::Http::SetCaFile("");
    OrvaneLog::connectTimeout = std::chrono::milliseconds(10000);
    OrvaneLog::readTimeout = std::chrono::milliseconds(15000);
    SdkTest::TearDown();
  }
  static void UseBase(const std::string& url) { setenv(OrvaneLog::URL_ENV, url.c_str(), 1); }
  // Creates the client and lets its session reply arrive.
  OrvaneLog& StartLog(int frames = 3) {
    OrvaneLog::Init();
    world.Step(frames);
    return *OrvaneLog::Current();
  }
  std::string EventPrefix(const std::string& event) const {
    return "/log/v1/log/apptok/" + *OrvaneLog::Current()->clientId + "/" + event;
  }
  std::unique_ptr<EventLogServer> server;
};

}  // namespace sdktest
