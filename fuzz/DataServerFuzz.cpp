// Requests to the utility library's developer data server: the first byte picks the method,
// then the path and the body, separated by a newline.
#include <map>
#include <string>

#include "FuzzPlayerData.h"
#include "FuzzSupport.h"
#include "engine/net/HttpListener.h"
#include "quarrow/data/BaseData.h"
#include "quarrow/data/BaseDataStreamServer.h"
#include "quarrow/data/LocalData.h"

namespace {

// Built on the first call and kept for the process. Register must run before GetAllBaseData for
// PlayerData to be listed.
const std::map<std::string, const engine::TypeInfo*>& Types() {
  static const auto types = [] {
    Quarrow::LocalData::Register<PlayerData>();
    std::map<std::string, const engine::TypeInfo*> out;
    for (const engine::TypeInfo* t : Quarrow::LocalData::GetAllBaseData()) out.emplace(t->name(), t);
    return out;
  }();
  return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  // An empty input has no method byte, and size - 1 would wrap around.
  if (size == 0) return 0;
  std::string_view text = fuzz::Text(data + 1, size - 1);
  engine::HttpListenerRequest request;
  // Only the lowest bit counts: '1' (0x31) gives POST and '0' (0x30) gives GET.
  request.method = data[0] & 1 ? "POST" : "GET";
  size_t nl = text.find('\n');
  // Without a newline nl is npos, so the whole text becomes the target and the body stays empty.
  // The input "1/a?x=1\n{}" gives POST, target "/a?x=1", path "/a" and body "{}".
  request.rawTarget = std::string(text.substr(0, nl));
  request.rawPath = request.rawTarget.substr(0, request.rawTarget.find('?'));
  if (nl != std::string_view::npos) request.body = std::string(text.substr(nl + 1));
  request.url = "http://127.0.0.1:8282" + request.rawTarget;
  Quarrow::LocalData::ResetRun();
  (void)Quarrow::BaseDataStreamServer::Reply(Types(), request);
  return 0;
}
