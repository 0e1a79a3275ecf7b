#include "sdk/analytic/FirebaseManager.h"

#include "engine/core/Debug.h"

namespace Orvane {

void FirebaseManager::Init() { _InitFirebase(); }
void FirebaseManager::_InitFirebase() { engine::Debug::Log("FirebaseManager Init"); }
void FirebaseManager::EventLogin() {}
void FirebaseManager::Log(const std::string&) {}
void FirebaseManager::InitRemoteConfig() {}
void FirebaseManager::FetchDataAsync() {}
void FirebaseManager::LoadRemoteConfig() {}
std::string FirebaseManager::GetStringValueConfig(const std::string&, const std::string& def) { return def; }
int32_t FirebaseManager::GetIntValueConfig(const std::string&, int32_t def) { return def; }
bool FirebaseManager::GetBoolValueConfig(const std::string&, bool def) { return def; }
float FirebaseManager::GetFloatValueConfig(const std::string&, float def) { return def; }

}  // namespace Orvane
