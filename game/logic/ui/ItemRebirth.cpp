/*
 * Fills the two labels of a rebirth entry.
 */
#include "game/logic/ui/ItemRebirth.h"

#include <string>

#include "game/common/AppUtils.h"

void ItemRebirth::Init(const RebirthConfig& rebirthConfig) {
  // Widening before the addition keeps the largest 32-bit id from overflowing.
  if (auto t = textLevel.get()) t->text = "Lv " + std::to_string(int64_t{rebirthConfig.id} + 1);
  if (auto t = textCoinStart.get()) t->text = AppUtils::ToSortString(static_cast<float>(rebirthConfig.coinStart));
}
