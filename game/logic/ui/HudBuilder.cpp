#include "game/logic/ui/HudBuilder.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UIMyButton.h"
#include "game/common/UiFactory.h"
#include "game/common/sound/BtnOnOffSound.h"
#include "game/logic/ui/FlyText.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ToastManager.h"

namespace HudBuilder {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace palette {
constexpr Color kPanel{0.99f, 0.96f, 0.89f, 1};
constexpr Color kHeader{0.98f, 0.58f, 0.12f, 1};
constexpr Color kInk{0.22f, 0.18f, 0.16f, 1};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kGreen{0.30f, 0.74f, 0.32f, 1};
constexpr Color kRed{0.91f, 0.30f, 0.26f, 1};
constexpr Color kBlue{0.22f, 0.55f, 0.96f, 1};
constexpr Color kGrey{0.62f, 0.62f, 0.64f, 1};
constexpr Color kGold{1.00f, 0.80f, 0.16f, 1};
constexpr Color kPurple{0.62f, 0.38f, 0.92f, 1};
constexpr Color kCoinText{1.00f, 0.93f, 0.35f, 1};
}  // namespace palette

RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

// A widget placed by anchor and pivot (both the same point unless given).
GameObject* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   Vector2 pivot = {-1, -1}) {
  auto* go = UiFactory::Rect(name, parent, anchor, pos, size);
  if (pivot.x >= 0) {
    Rect(go).SetPivot(pivot);
    Rect(go).SetAnchoredPosition(pos);
  }
  return go;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  UiFactory::Stretch(*go);
  return go;
}

engine::Image* Fill(GameObject* go, Color c, const std::string& sprite = "", bool hits = true) {
  auto* img = go->AddComponent<engine::Image>();
  img->color = c;
  img->sprite = sprite;
  img->raycastTarget = hits;
  return img;
}

// A label filling its parent; labels never take hits, the button under them does.
engine::Text* Label(Transform* parent, const std::string& text, int size, Color c,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto* t = Stretch("Text", parent)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->fontStyle = engine::FontStyle::Bold;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// A pressable button that grows under the finger.
engine::Button* MakeButton(GameObject* go, Color c, const std::string& sprite = "") {
  Fill(go, c, sprite);
  auto* b = go->AddComponent<engine::Button>();
  go->AddComponent<UIMyButton>();
  return b;
}

// Round HUD button with a caption under it.
engine::Button* RoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Color c,
                            const std::string& glyph, const std::string& caption) {
  auto* go = Widget(name, parent, anchor, pos, {92, 92});
  auto* b = MakeButton(go, c, "Knob");
  auto* ring = Widget("Ring", &go->transform(), {0.5f, 0.5f}, {0, 0}, {76, 76});
  Fill(ring, Color(1, 1, 1, 0.22f), "Knob", false);
  if (!glyph.empty()) Label(&go->transform(), glyph, 40, Color::white());
  auto* cap = Widget("Caption", &go->transform(), {0.5f, 0}, {0, -6}, {150, 30}, {0.5f, 1});
  Label(&cap->transform(), caption, 22, Color::white());
  return b;
}

// Three bars: the settings icon.
void MenuIcon(Transform* parent) {
  for (int i = -1; i <= 1; ++i) {
    auto* bar = Widget("Bar", parent, {0.5f, 0.5f}, {0, i * 14.f}, {40, 7});
    Fill(bar, Color::white(), "", false);
  }
}

engine::Button* TextButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color c,
                           const std::string& text) {
  auto* go = Widget(name, parent, {0.5f, 0.5f}, pos, size);
  auto* b = MakeButton(go, c);
  Label(&go->transform(), text, 30, Color::white());
  return b;
}

struct Shell {
  GameObject* root;
  GameObject* panel;
  engine::Button* close;
};

// Full-screen dimmed backdrop (it takes every hit behind the popup), a centred panel with a
// header and a round close button on its corner. The popup starts hidden.
Shell PopupShell(const std::string& name, Transform* canvas, Vector2 size, const std::string& title) {
  auto* root = Stretch(name, canvas);
  Fill(root, palette::kDim);
  auto* panel = Widget("Panel", &root->transform(), {0.5f, 0.5f}, {0, 0}, size);
  Fill(panel, palette::kPanel);
  auto* header = Widget("Header", &panel->transform(), {0.5f, 1}, {0, 0}, {size.x, 76});
  Fill(header, palette::kHeader, "", false);
  Label(&header->transform(), title, 38, Color::white());
  auto* closeGo = Widget("BtnClose", &panel->transform(), {1, 1}, {-8, -8}, {68, 68}, {0.5f, 0.5f});
  auto* close = MakeButton(closeGo, palette::kRed, "Knob");
  Label(&closeGo->transform(), "X", 34, Color::white());
  root->SetActive(false);
  return {root, panel, close};
}

template <class T>
T* Wire(const Shell& s) {
  auto* view = s.root->AddComponent<T>();
  view->popup = s.panel;
  view->btnClose = s.close;
  return view;
}

ViewConfirm* BuildViewConfirm(Transform* canvas) {
  Shell s = PopupShell("ViewConfirm", canvas, {640, 360}, "Confirm");
  auto* view = Wire<ViewConfirm>(s);
  auto* body = Widget("Content", &s.panel->transform(), {0.5f, 0.5f}, {0, 30}, {560, 120});
  view->textContent = Label(&body->transform(), "", 32, palette::kInk);
  view->btnYes = TextButton("BtnYes", &s.panel->transform(), {-130, -110}, {220, 84}, palette::kGreen, "YES");
  view->btnNo = TextButton("BtnNo", &s.panel->transform(), {130, -110}, {220, 84}, palette::kGrey, "NO");
  return view;
}

// One switch row: the caption on the left, an ON/OFF pill on the right.
void SwitchRow(Transform* panel, float y, const std::string& caption, bool sound, bool music, bool vibration) {
  auto* row = Widget("Row" + caption, panel, {0.5f, 0.5f}, {0, y}, {520, 80});
  auto* name = Widget("Caption", &row->transform(), {0, 0.5f}, {10, 0}, {280, 80});
  Label(&name->transform(), caption, 34, palette::kInk, engine::TextAnchor::MiddleLeft);
  auto* toggle = Widget("Btn" + caption, &row->transform(), {1, 0.5f}, {-10, 0}, {170, 70});
  toggle->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);  // hit area: hits ignore alpha
  toggle->AddComponent<engine::Button>();
  auto* on = Stretch("On", &toggle->transform());
  Fill(on, palette::kGreen, "", false);
  Label(&on->transform(), "ON", 30, Color::white());
  auto* off = Stretch("Off", &toggle->transform());
  Fill(off, palette::kGrey, "", false);
  Label(&off->transform(), "OFF", 30, Color::white());
  auto* sw = toggle->AddComponent<Kelmora::BtnOnOffSound>();
  sw->sound = sound;
  sw->music = music;
  sw->vibration = vibration;
  sw->bodyOn = on;
  sw->bodyOff = off;
}

ViewRating* BuildViewRating(Transform* canvas) {
  Shell s = PopupShell("ViewRating", canvas, {640, 400}, "Rate Us");
  auto* view = Wire<ViewRating>(s);
  auto* body = Widget("Content", &s.panel->transform(), {0.5f, 0.5f}, {0, 50}, {560, 110});
  Label(&body->transform(), "Enjoying the game? Rate it!", 32, palette::kInk);
  view->btn5Star = TextButton("Btn5Star", &s.panel->transform(), {-140, -110}, {240, 90}, palette::kGold, "5 STARS");
  view->btn4Star = TextButton("Btn4Star", &s.panel->transform(), {140, -110}, {240, 90}, palette::kGrey, "4 STARS");
  return view;
}

ViewCoin* BuildCoinView(Transform* hud) {
  auto* go = Widget("ViewCoin", hud, {0, 1}, {24, -24}, {300, 84});
  Fill(go, Color(0, 0, 0, 0.45f), "", false);
  auto* coin = Widget("CoinIcon", &go->transform(), {0, 0.5f}, {10, 0}, {68, 68});
  Fill(coin, palette::kGold, "Knob", false);
  Label(&coin->transform(), "$", 40, Color(0.75f, 0.45f, 0.05f, 1));
  auto* amount = Widget("Amount", &go->transform(), {0, 0.5f}, {92, 0}, {200, 84});
  auto* view = go->AddComponent<ViewCoin>();
  view->textTrophy = Label(&amount->transform(), "0", 46, Color::white(), engine::TextAnchor::MiddleLeft);
  // Change texts start under the amount and fall from there.
  auto* fly = Widget("FlyTexts", &go->transform(), {0, 0}, {170, -26}, {10, 10}, {0.5f, 0.5f});
  view->flyTextParent = &fly->transform();
  view->addCoinTextPrefab = engine::Prefab{kFlyCoinText};
  return view;
}

void RegisterFlyText() {
  engine::Templates::Register(kFlyCoinText, [](Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>("FlyCoinText", parent);
    Rect(go).SetSizeDelta({240, 48});
    go->AddComponent<FlyText>();
    Label(&go->transform(), "", 36, palette::kCoinText);
    return go;
  });
}

void BuildToasts(Transform* parent) {
  auto* canvas = BuildCanvas("Toasts", 30, parent);
  auto* manager = canvas->AddComponent<ToastManager>();
  // Between the coin view and the settings button, clear of every popup.
  auto* toast = Widget("Toast", &canvas->transform(), {0.5f, 1}, {0, -24}, {600, 72});
  Fill(toast, Color(0.08f, 0.08f, 0.12f, 0.85f), "", false);
  auto* group = toast->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // a toast never stops a tap
  manager->toast = toast;
  manager->toastTransform = &toast->transform();
  manager->toastCanvasGroup = group;
  manager->toastText = Label(&toast->transform(), "", 32, Color::white());
}

}  // namespace

engine::GameObject* BuildCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

ViewSetting* BuildViewSetting(engine::Transform* canvas, bool withHome) {
  Shell s = PopupShell("ViewSetting", canvas, {640, withHome ? 500.f : 420.f}, "Settings");
  auto* view = Wire<ViewSetting>(s);
  float top = withHome ? 110 : 70;
  SwitchRow(&s.panel->transform(), top, "Sound", true, false, false);
  SwitchRow(&s.panel->transform(), top - 90, "Music", false, true, false);
  SwitchRow(&s.panel->transform(), top - 180, "Vibration", false, false, true);
  if (withHome) view->btnHome = TextButton("BtnHome", &s.panel->transform(), {0, -180}, {260, 84}, palette::kBlue, "HOME");
  return view;
}

GameGUI* BuildGameHud(engine::Transform* parent) {
  RegisterFlyText();
  GameObject* root = engine::Instantiate(
      [](Transform* p) {
        auto* root = GameObject::Create("GameHUD", p);
        auto* hud = BuildCanvas("HUD", 0, &root->transform());
        auto* gui = hud->AddComponent<GameGUI>();
        gui->viewCoin = BuildCoinView(&hud->transform());
        gui->btnSetting = RoundButton("BtnSetting", &hud->transform(), {1, 1}, {-28, -24}, palette::kBlue, "", "Settings");
        MenuIcon(&gui->btnSetting->transform());
        gui->btnRebirth = RoundButton("BtnRebirth", &hud->transform(), {1, 1}, {-28, -160}, palette::kHeader, "R", "Rebirth");
        gui->btnSkin = RoundButton("BtnSkin", &hud->transform(), {1, 1}, {-28, -296}, palette::kPurple, "S", "Skins");
        // Shown once their popups are part of the HUD.
        gui->btnRebirth->gameObject().SetActive(false);
        gui->btnSkin->gameObject().SetActive(false);

        auto* popups = BuildCanvas("Popups", 20, &root->transform());
        gui->viewConfirm = BuildViewConfirm(&popups->transform());
        gui->viewSetting = BuildViewSetting(&popups->transform(), true);
        gui->viewRating = BuildViewRating(&popups->transform());
        BuildToasts(&root->transform());
        return root;
      },
      parent);
  return root ? root->GetComponentInChildren<GameGUI>() : nullptr;
}

}  // namespace HudBuilder
