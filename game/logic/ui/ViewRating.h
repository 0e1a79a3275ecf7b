#pragma once
// The store rating prompt; shown until the player gives five stars under this map's prefix.
#include <string>

#include "engine/ui/Button.h"
#include "game/logic/ui/PopupBase.h"

class ViewRating : public PopupBase {
 public:
  static constexpr const char* KEY_RATED = "rated";

  engine::Ref<engine::Button> btn5Star;
  engine::Ref<engine::Button> btn4Star;
  // Host of the store's web page; a setting (PETHEIST_STORE_HOST overrides the default).
  std::string storeHost = DefaultStoreHost();

  void Awake() override;
  bool CheckNeedShowRating() const;
  void ShowPopup() override;
  void On5Star();
  void On4Star() { HidePopup(); }

  // "https://" + host + "/store/apps/details?id=" + identifier, or empty for a host that is not
  // a plain host name (with an optional port).
  static std::string StoreUrl(const std::string& host, const std::string& identifier);
  static std::string DefaultStoreHost();
};
