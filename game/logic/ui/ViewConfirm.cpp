#include "game/logic/ui/ViewConfirm.h"

void ViewConfirm::Awake() {
  PopupBase::Awake();
  if (btnYes) btnYes->onClick.AddListener([this] { Answer(true); });
  if (btnNo) btnNo->onClick.AddListener([this] { Answer(false); });
}

void ViewConfirm::Answer(bool yes) {
  // A copy: the callback may ask a new question, which replaces actionConfirm.
  if (auto action = actionConfirm) action(yes);
  HidePopup();
}

void ViewConfirm::ShowPopup(const std::string& content, std::function<void(bool)> action) {
  actionConfirm = std::move(action);
  if (textContent) textContent->text = content;
  ShowPopup();
}
