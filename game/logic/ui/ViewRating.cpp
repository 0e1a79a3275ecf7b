/*
 * Asks for a rating until five stars are recorded in the preferences. ShowPopup stays silent once
 * the flag is set; On5Star builds the store link from the host setting and the application's
 * identifier, opens it and sets the flag, while four stars just closes the popup.
 */
#include "game/logic/ui/ViewRating.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/common/AntiCheatPref.h"

void ViewRating::Awake() {
  PopupBase::Awake();
  if (btn5Star) btn5Star->onClick.AddListener([this] { On5Star(); });
  if (btn4Star) btn4Star->onClick.AddListener([this] { On4Star(); });
}

bool ViewRating::CheckNeedShowRating() const { return AntiCheatPref::GetInt(KEY_RATED, 0) == 0; }

void ViewRating::ShowPopup() {
  if (CheckNeedShowRating()) PopupBase::ShowPopup();
}

void ViewRating::On5Star() {
  std::string url = StoreUrl(storeHost, engine::Application::identifier());
  if (url.empty())
    engine::Debug::LogWarning("ViewRating: store host is not a host name: " + storeHost);
  else
    engine::Application::OpenURL(url);
  // Set even when the host was rejected, so the prompt does not come back after a five-star tap.
  AntiCheatPref::SetInt(KEY_RATED, 1);
  HidePopup();
}

std::string ViewRating::StoreUrl(const std::string& host, const std::string& identifier) {
  // Only letters, digits, dots and hyphens, and a numeric port: nothing that could turn the
  // link into another scheme, user info, path or query.
  if (host.empty() || host.size() > 253) return {};
  size_t colon = host.find(':');
  // Without a colon, substr(0, npos) takes the whole host. "example.com:8443" splits into
  // "example.com" and "8443"; a second colon would land in the port and fail the digit test.
  std::string name = host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return {};
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return {};
  }
  if (colon != std::string::npos) {
    std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return {};
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    }
  }
  return "https://" + host + "/store/apps/details?id=" + identifier;
}

std::string ViewRating::DefaultStoreHost() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("PETHEIST_STORE_HOST"); env && *env) return env;
  return "play.google.com";
}
