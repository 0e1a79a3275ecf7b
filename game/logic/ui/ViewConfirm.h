/*
 * Keeps one callback per question: ShowPopup stores it with the text, and Answer passes it the
 * button pressed, then hides the popup.
 */
#pragma once
// A yes/no question. The close button leaves the question unanswered.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/logic/ui/PopupBase.h"

class ViewConfirm : public PopupBase {
 public:
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Button> btnYes;
  engine::Ref<engine::Button> btnNo;
  // May be empty; an answer then just hides the popup.
  std::function<void(bool)> actionConfirm;

  void Awake() override;
  using PopupBase::ShowPopup;
  void ShowPopup(const std::string& content, std::function<void(bool)> actionConfirm);

 private:
  void Answer(bool yes);
};
