#include "quarrow/data/BaseDataStreamServer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpListener.h"
#include "engine/net/UdpProbe.h"
#include "engine/text/Utf8.h"
#include "quarrow/data/LocalData.h"

namespace Quarrow {

// What the pending request needs; the component may be gone when it is answered.
struct BaseDataStreamServer::Loop {
  std::shared_ptr<engine::HttpListener> listener;
  std::map<std::string, const engine::TypeInfo*> allDataType;
  bool runServer = true;
  bool ended = false;
};

namespace {

// Replies never echo the request.
constexpr const char* kError = "Error";
constexpr const char* kUnknownClass = "Unknown data class";
constexpr const char* kBadJson = "Invalid JSON for the data class";
constexpr const char* kSaveFailed = "Save failed";
constexpr const char* kLoadFailed = "Load failed";
constexpr const char* kBadCharset = "Unsupported character set";

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The body as UTF-8 text in the character set the request declares (UTF-8 when none).
std::optional<std::string> BodyText(const engine::HttpListenerRequest& request) {
  std::string cs = Lower(request.charset);
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii")
    return engine::Utf8::Decode(request.body, true);
  if (cs == "iso-8859-1" || cs == "latin1" || cs == "latin-1") {
    std::u32string cps(request.body.begin(), request.body.end());
    for (auto& c : cps) c = static_cast<unsigned char>(c);
    return engine::Utf8::Encode(cps);
  }
  return std::nullopt;
}

std::string PostData(const engine::TypeInfo* type, const engine::HttpListenerRequest& request) {
  if (!type) return kUnknownClass;
  auto text = BodyText(request);
  if (!text) return kBadCharset;
  std::shared_ptr<void> obj = type->CreateInstance();
  if (!obj) return kUnknownClass;
  engine::JsonStatus st = type->FromJsonOverwrite(*text, obj.get());
  if (!st) {
    engine::Debug::LogWarning("Data server: " + st.error);
    return kBadJson;
  }
  const engine::MethodInfo* save = type->GetMethod("TrySave");
  if (!save) return kSaveFailed;
  engine::InvokeResult r = save->Invoke(engine::ObjectHandle{obj.get(), type}, {});
  const std::string* error = r.ok() ? std::any_cast<std::string>(&r.value) : nullptr;
  if (!error || !error->empty()) return kSaveFailed;
  return "Successfully";
}

std::string GetData(const engine::TypeInfo* type) {
  if (!type || !type->baseType()) return kUnknownClass;
  const engine::MethodInfo* load = type->baseType()->GetMethod("LoadJson");
  if (!load) return kLoadFailed;
  engine::InvokeResult r = load->Invoke({}, {});
  const std::string* json = r.ok() ? std::any_cast<std::string>(&r.value) : nullptr;
  if (!json) return kLoadFailed;
  return *json;
}

}  // namespace

BaseDataStreamServer::BaseDataStreamServer() : loop(std::make_shared<Loop>()) {}

BaseDataStreamServer::~BaseDataStreamServer() {
  if (loop) loop->runServer = false;
}

int BaseDataStreamServer::listeningPort() const {
  return loop && loop->listener && !loop->ended ? loop->listener->port() : 0;
}

void BaseDataStreamServer::Start() {
  if (!engine::Application::developerMode()) {
    engine::Debug::Log("Data server: serves only in developer builds (--dev); idle");
    return;
  }
  std::map<std::string, const engine::TypeInfo*> types;
  for (const engine::TypeInfo* t : LocalData::GetAllBaseData()) {
    if (!types.emplace(t->name(), t).second) {
      engine::Debug::LogException("Data server: two data classes are named " + t->name());
      return;
    }
  }
  if (types.empty()) return;

  textStyle.fontStyle = engine::FontStyle::Bold;
  textStyle.normal.textColor = engine::Color(1, 0, 0, 1);
  textStyle.fontSize = 25;

  auto listener = std::make_shared<engine::HttpListener>();
  if (!listener->Start(bindAddress, port)) {
    engine::Debug::LogException("Data server: " + listener->lastError());
    return;
  }
  try {
    serverInfo = "Data host: " + engine::UdpProbe::LocalAddress();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    listener->Stop();
    return;
  }
  loop->listener = std::move(listener);
  loop->allDataType = std::move(types);
  HandleIncomingConnections();
  engine::DontDestroyOnLoad(gameObject());
}

void BaseDataStreamServer::HandleIncomingConnections() {
  if (!loop->listener || loop->ended) return;
  WaitNext(loop);
}

void BaseDataStreamServer::WaitNext(const std::shared_ptr<Loop>& l) {
  if (!l->runServer) {
    EndLoop(l);
    return;
  }
  l->listener->Accept([l](const engine::HttpListenerRequest& request, engine::HttpListener::Reply reply) {
    try {
      engine::Debug::Log(request.url);
      engine::HttpListenerResponse response;
      response.contentType = "text/html; charset=utf-8";
      response.body = Reply(l->allDataType, request);
      reply(std::move(response));
    } catch (const std::exception& e) {
      engine::Debug::LogException(std::string("Data server stopped: ") + e.what());
      EndLoop(l);
      return;
    }
    WaitNext(l);
  });
}

void BaseDataStreamServer::EndLoop(const std::shared_ptr<Loop>& l) {
  if (l->ended) return;
  l->ended = true;
  // Stopping joins the listener's threads: leave the request callback first.
  engine::MainThread::Post([l] {
    if (l->listener) l->listener->Stop();
  });
}

std::string BaseDataStreamServer::Reply(const std::map<std::string, const engine::TypeInfo*>& types,
                                        const engine::HttpListenerRequest& request) {
  const std::string& path = request.rawPath;
  if (path.size() <= 1) return kError;
  auto it = types.find(path.substr(1));
  const engine::TypeInfo* type = it == types.end() ? nullptr : it->second;
  try {
    if (request.method == "POST" && request.hasBody()) {
      if (request.body.size() > kMaxBodyBytes) return kError;
      return PostData(type, request);
    }
    if (request.method == "GET") return GetData(type);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return request.method == "GET" ? kLoadFailed : kSaveFailed;
  }
  return kError;
}

void BaseDataStreamServer::OnGUI() {
  if (serverInfo) engine::GUI::Label(engine::Rect{15, 50, 300, 25}, *serverInfo, textStyle);
}

void BaseDataStreamServer::OnDestroy() { loop->runServer = false; }

}  // namespace Quarrow
