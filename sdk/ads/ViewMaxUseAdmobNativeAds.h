#pragma once
// A view for native ads with its close button; nothing creates it or sets its handle.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Orvane {

class ViewMaxUseAdmobNativeAds : public engine::Component {
 public:
  static inline engine::Ref<ViewMaxUseAdmobNativeAds> INSTANCE;
  engine::Ref<engine::Button> btnClose;
};

}  // namespace Orvane
