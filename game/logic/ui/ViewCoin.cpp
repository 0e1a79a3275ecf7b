/*
 * Shows the coin total in short form and, for a nonzero change, spawns a text that drops and fades
 * before it is destroyed. UpdateView builds the string and ShowAddCoinText runs the animation, one
 * copy per change, so quick changes can overlap.
 */
#include "game/logic/ui/ViewCoin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UiTweens.h"
#include "game/common/AppUtils.h"

void ViewCoin::UpdateView(int64_t coin, int64_t dCoin) {
  if (textTrophy) textTrophy->text = AppUtils::ToSortString(static_cast<float>(coin));
  // The change in full digits, not the short form.
  if (dCoin > 0)
    ShowAddCoinText("+" + engine::text::ToText(dCoin));
  else if (dCoin < 0)
    ShowAddCoinText(engine::text::ToText(dCoin));
}

void ViewCoin::ShowAddCoinText(const std::string& text) {
  if (!addCoinTextPrefab) return;
  engine::GameObject* copy = engine::Instantiate(addCoinTextPrefab, flyTextParent.get());
  if (!copy) return;
  engine::Transform& tr = copy->transform();
  tr.SetLocalScale(engine::Vector3(1));
  tr.SetLocalPosition(engine::Vector3(0));
  if (auto* label = copy->GetComponentInChildren<engine::Text>()) {
    label->text = text;
    label->color.a = 1.f;
    engine::DOFade(*label, 0.f, 0.6f).SetEase(engine::Ease::OutQuad);
  }
  // The parent may be torn down before the tween ends, so the callback holds a checked reference,
  // not the raw pointer.
  engine::Ref<engine::GameObject> ref(copy);
  engine::DOLocalMove(tr, engine::Vector3(0, -40, 0), 0.6f).SetEase(engine::Ease::OutQuad).OnComplete([ref] {
    if (ref) engine::Destroy(ref.get());
  });
}
