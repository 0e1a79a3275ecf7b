#include "game/logic/ui/ViewCoin.h"

#include "game/common/AppUtils.h"

void ViewCoin::UpdateView(int64_t coin, int64_t /*dCoin*/) {
  if (textTrophy) textTrophy->text = AppUtils::ToSortString(static_cast<float>(coin));
}
