#include "sdk/ads/ViewMaxUseAdmobNativeAds.h"
