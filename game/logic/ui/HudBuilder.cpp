/*
 * Builds the in-game HUD, its popups and the toast bar entirely in code. BuildGameHud registers
 * the fly-text and cell templates, then creates one root with a HUD canvas, a popup canvas and a
 * toast canvas, and stores the main widgets in GameGUI. The popups share PopupShell for their
 * frame and Wire for attaching the view component; lists get only a container and a template key,
 * and their cells are created later. Positions are offsets from an anchor with y pointing up, so
 * distances below a top edge are negative. WireMapTables separately hands the map's config tables
 * to the views that need them.
 */
#include "game/logic/ui/HudBuilder.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UIMyButton.h"
#include "game/common/UiFactory.h"
#include "game/common/sound/BtnOnOffSound.h"
#include "game/logic/ui/FlyText.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ItemCharacter.h"
#include "game/logic/ui/ItemPetTarget.h"
#include "game/logic/ui/ItemRebirth.h"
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

// The cast is unchecked: the object must have been created with a RectTransform, as Widget and
// Stretch do. A plain object such as the GameHUD root must not be passed.
RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

// A widget placed by anchor and pivot (both the same point unless given).
GameObject* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   Vector2 pivot = {-1, -1}) {
  auto* go = UiFactory::Rect(name, parent, anchor, pos, size);
  // A negative pivot.x means that no pivot was given. The position is written again after a pivot
  // change because it says where the pivot point lies.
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

// Pass hits = false for decoration, or the image takes taps meant for the button or scroll area
// beneath it.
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
  // The label has no size of its own, so the parent widget's rectangle sets the text area and the
  // edge the alignment refers to.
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
  // The image is the button's hit surface, so it keeps the default of taking hits.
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
  // Anchored to the button's bottom with its pivot on its own top edge, the caption hangs 6 units
  // below the button and reaches 36 units down.
  auto* cap = Widget("Caption", &go->transform(), {0.5f, 0}, {0, -6}, {150, 30}, {0.5f, 1});
  Label(&cap->transform(), caption, 22, Color::white());
  return b;
}

// Three bars: the settings icon.
void MenuIcon(Transform* parent) {
  for (int i = -1; i <= 1; ++i) {
    // The bars sit at -14, 0 and 14 and are 7 high, which leaves gaps of 7.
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

// Holds plain pointers into the built tree. root covers the screen and is what gets hidden, panel
// is the visible box that content goes into.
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
  // The panel takes hits as well, so a tap between its buttons stops here and does not reach the
  // backdrop.
  Fill(panel, palette::kPanel);
  auto* header = Widget("Header", &panel->transform(), {0.5f, 1}, {0, 0}, {size.x, 76});
  Fill(header, palette::kHeader, "", false);
  Label(&header->transform(), title, 38, Color::white());
  // The centred pivot puts the button's middle 8 units inside the corner; at 68 wide it reaches 42
  // units inward and 26 beyond the panel's edge.
  auto* closeGo = Widget("BtnClose", &panel->transform(), {1, 1}, {-8, -8}, {68, 68}, {0.5f, 0.5f});
  auto* close = MakeButton(closeGo, palette::kRed, "Knob");
  Label(&closeGo->transform(), "X", 34, Color::white());
  root->SetActive(false);
  return {root, panel, close};
}

// T must have popup and btnClose members that accept these pointers. The view goes on the root,
// next to the backdrop, so one SetActive covers the entire popup.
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
  // Two buttons 220 wide, centred at -130 and 130, leave a gap of 40 between them.
  view->btnYes = TextButton("BtnYes", &s.panel->transform(), {-130, -110}, {220, 84}, palette::kGreen, "YES");
  view->btnNo = TextButton("BtnNo", &s.panel->transform(), {130, -110}, {220, 84}, palette::kGrey, "NO");
  return view;
}

// One switch row: the caption on the left, an ON/OFF pill on the right.
void SwitchRow(Transform* panel, float y, const std::string& caption, bool sound, bool music, bool vibration) {
  // The caption also names the row and its button. The callers set exactly one of the three flags,
  // which tells the switch component what it controls.
  auto* row = Widget("Row" + caption, panel, {0.5f, 0.5f}, {0, y}, {520, 80});
  auto* name = Widget("Caption", &row->transform(), {0, 0.5f}, {10, 0}, {280, 80});
  Label(&name->transform(), caption, 34, palette::kInk, engine::TextAnchor::MiddleLeft);
  auto* toggle = Widget("Btn" + caption, &row->transform(), {1, 0.5f}, {-10, 0}, {170, 70});
  toggle->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);  // hit area: hits ignore alpha
  toggle->AddComponent<engine::Button>();
  // Both bodies fill the same rectangle and take no hits, so a tap reaches the transparent image
  // behind whichever one is shown. They are built active and handed to the switch component below.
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
  // The icon ends at 78 and the amount runs from 92 to 292, which leaves 8 units before the right
  // edge of the 300 wide box.
  auto* amount = Widget("Amount", &go->transform(), {0, 0.5f}, {92, 0}, {200, 84});
  auto* view = go->AddComponent<ViewCoin>();
  view->textTrophy = Label(&amount->transform(), "0", 46, Color::white(), engine::TextAnchor::MiddleLeft);
  // Change texts start under the amount and fall from there.
  auto* fly = Widget("FlyTexts", &go->transform(), {0, 0}, {170, -26}, {10, 10}, {0.5f, 0.5f});
  view->flyTextParent = &fly->transform();
  // This holds just the template's key; RegisterFlyText must have run before a change text is
  // created from it.
  view->addCoinTextPrefab = engine::Prefab{kFlyCoinText};
  return view;
}

void RegisterFlyText() {
  engine::Templates::Register(kFlyCoinText, [](Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>("FlyCoinText", parent);
    Rect(go).SetSizeDelta({240, 48});
    go->AddComponent<FlyText>();
    // The text sits on a child object, so code that fills it must search below the root that
    // carries FlyText.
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
  // Three references to one object: the object itself, its transform for moving it and its group
  // for fading it as a whole.
  manager->toast = toast;
  manager->toastTransform = &toast->transform();
  manager->toastCanvasGroup = group;
  manager->toastText = Label(&toast->transform(), "", 32, Color::white());
}

// --- rebirth popup and skin shop --------------------------------------------------------------

constexpr Color kWell{0.93f, 0.88f, 0.78f, 1};  // sunken areas of a panel: lists, the bar's track
constexpr Color kCell{1, 1, 1, 1};

engine::Text* SmallLabel(GameObject* go, const std::string& text, int size, Color c,
                         engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return Label(&go->transform(), text, size, c, align);
}

// A clipped viewport of `size` at `pos` (from `anchor`, pivot there too) whose content, "content",
// scrolls on the given axis and grows with its layout group.
struct Scroll {
  GameObject* view;
  GameObject* content;
};
Scroll ScrollView(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  bool vertical) {
  auto* view = Widget(name, parent, anchor, pos, size);
  Fill(view, kWell);  // also the drag surface between the cells
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->vertical = vertical;
  scroll->horizontal = !vertical;
  auto* content = GameObject::CreateWith<RectTransform>(name + "Content", &view->transform());
  RectTransform& rt = Rect(content);
  // The content is stretched across the fixed axis and pinned to the start of the scrolling one. A
  // vertical list hangs from the top edge and grows downward; a horizontal one starts at the left
  // edge and grows to the right.
  if (vertical) {
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
  } else {
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
  }
  // On the stretched axis a zero delta means exactly the viewport's size; on the other axis the
  // fitter supplies the length.
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  // The fitter measures the layout group, which the caller must add to the returned content;
  // without one the content has no length to scroll.
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->fitVertical = vertical;
  fitter->fitHorizontal = !vertical;
  scroll->content = &rt;
  return {view, content};
}

// Cell templates: their factories build the tree the popups instantiate.
inline constexpr const char* kItemRebirth = "ItemRebirth";
inline constexpr const char* kItemPetTarget = "ItemPetTarget";
inline constexpr const char* kItemCharacter = "ItemCharacter";
// The cell sizes follow from the viewports: 392 is the 412 wide level list less 10 of padding on
// each side, and the pet cell's 176 is the 196 high pet list less the same padding. Change them
// together.
inline constexpr Vector2 kRebirthCell{392, 64};
inline constexpr Vector2 kPetTargetCell{132, 176};
inline constexpr Vector2 kCharacterCell{156, 188};

// Must run before a popup fills its lists, since the prefab fields hold only these names. The
// factories leave texts empty and store the widgets in the item component, which is how a popup
// reaches them after creating a cell.
void RegisterCells() {
  engine::Templates::Register(kItemRebirth, [](Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(kItemRebirth, parent);
    Rect(go).SetSizeDelta(kRebirthCell);
    // The background takes no hits, so a drag that starts on a cell still lands on the scroll
    // viewport behind it.
    Fill(go, kCell, "", false);
    auto* item = go->AddComponent<ItemRebirth>();
    auto* level = Widget("Level", &go->transform(), {0, 0.5f}, {18, 0}, {150, 56});
    item->textLevel = SmallLabel(level, "", 30, palette::kInk, engine::TextAnchor::MiddleLeft);
    // In the 392 wide cell the icon spans 208 to 242 and the amount 250 to 378, so the
    // right-aligned number has room without touching the icon.
    auto* coin = Widget("CoinIcon", &go->transform(), {1, 0.5f}, {-150, 0}, {34, 34});
    Fill(coin, palette::kGold, "Knob", false);
    auto* start = Widget("CoinStart", &go->transform(), {1, 0.5f}, {-14, 0}, {128, 56});
    item->textCoinStart = SmallLabel(start, "", 30, palette::kInk, engine::TextAnchor::MiddleRight);
    return go;
  });
  engine::Templates::Register(kItemPetTarget, [](Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(kItemPetTarget, parent);
    Rect(go).SetSizeDelta(kPetTargetCell);
    Fill(go, kCell, "", false);
    auto* item = go->AddComponent<ItemPetTarget>();
    auto* icon = Widget("Icon", &go->transform(), {0.5f, 1}, {0, -10}, {88, 88});
    item->icon = Fill(icon, Color(0.80f, 0.86f, 0.95f, 1), "", false);
    // The name starts at 36 because the type line below it occupies 8 to 36.
    auto* name = Widget("Name", &go->transform(), {0.5f, 0}, {0, 36}, {124, 34});
    item->textName = SmallLabel(name, "", 22, palette::kInk);
    auto* type = Widget("Type", &go->transform(), {0.5f, 0}, {0, 8}, {124, 28});
    item->textType = SmallLabel(type, "", 20, palette::kPurple);
    return go;
  });
  engine::Templates::Register(kItemCharacter, [](Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(kItemCharacter, parent);
    Rect(go).SetSizeDelta(kCharacterCell);
    auto* item = go->AddComponent<ItemCharacter>();
    item->btnClick = MakeButton(go, kCell);
    // The press feedback tints the button's direct children: the coloured icon sits one level
    // below, so it keeps the skin's colour.
    Transform* body = &Stretch("Content", &go->transform())->transform();
    auto* icon = Widget("Icon", body, {0.5f, 1}, {0, -12}, {116, 116});
    item->icon = Fill(icon, Color::white(), "", false);
    auto* name = Widget("Name", body, {0.5f, 0}, {0, 8}, {148, 44});
    item->textName = SmallLabel(name, "", 26, palette::kInk);
    // A padlock over a dimmed icon.
    auto* lock = Stretch("ViewLock", &icon->transform());
    Fill(lock, Color(0, 0, 0, 0.5f), "", false);
    auto* shackle = Widget("Shackle", &lock->transform(), {0.5f, 0.5f}, {0, 12}, {40, 40});
    Fill(shackle, Color(0.85f, 0.85f, 0.88f, 1), "Knob", false);
    auto* hole = Widget("Hole", &shackle->transform(), {0.5f, 0.5f}, {0, 0}, {22, 22});
    Fill(hole, Color(0.25f, 0.25f, 0.28f, 1), "Knob", false);
    // The body spans -32 to 8 and the round shackle -8 to 32. They overlap by 16 units, and the
    // body is created second so that it covers the shackle's lower part.
    auto* lockBody = Widget("Body", &lock->transform(), {0.5f, 0.5f}, {0, -12}, {52, 40});
    Fill(lockBody, palette::kGold, "", false);
    item->viewLock = lock;
    // A white tick on a green disc at the icon's corner.
    auto* tick = Widget("ItemTick", body, {1, 1}, {-4, -4}, {48, 48});
    Fill(tick, palette::kGreen, "Knob", false);
    // Both bars turn about their centres. The short one slopes down to the right and the long one
    // up to the right; their lower ends meet near (-3, -9), which forms the tick. Moving or
    // resizing one bar means adjusting the other.
    auto* shortBar = Widget("Short", &tick->transform(), {0.5f, 0.5f}, {-8, -3}, {16, 7});
    Fill(shortBar, Color::white(), "", false);
    shortBar->transform().SetLocalEulerAngles({0, 0, -45});
    auto* longBar = Widget("Long", &tick->transform(), {0.5f, 0.5f}, {5, 1}, {28, 7});
    Fill(longBar, Color::white(), "", false);
    longBar->transform().SetLocalEulerAngles({0, 0, 50});
    item->itemTick = tick;
    return go;
  });
}

// Caption above a panel area, left-aligned.
void Caption(Transform* panel, Vector2 anchor, Vector2 pos, float width, const std::string& text) {
  // At 36 high, a caption placed at -88 ends at -124, 4 units above the area that starts at -128.
  auto* go = Widget("Caption" + text, panel, anchor, pos, {width, 36});
  SmallLabel(go, text, 26, palette::kInk, engine::TextAnchor::MiddleLeft);
}

ViewRebirth* BuildViewRebirth(Transform* canvas) {
  Shell s = PopupShell("ViewRebirth", canvas, {960, 600}, "Rebirth");
  auto* view = Wire<ViewRebirth>(s);
  Transform* panel = &s.panel->transform();
  // Left: every level with its starting coins.
  Caption(panel, {0, 1}, {30, -88}, 412, "Levels");
  // The column covers x from 30 to 442, and the right one starts at 472, 30 further on. Six levels
  // fit exactly: 6 cells of 64, 5 gaps of 8 and 20 of padding make 444; a seventh makes the list
  // scroll.
  Scroll levels = ScrollView("ScrollRebirth", panel, {0, 1}, {30, -128}, {412, 444}, true);
  auto* column = levels.content->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {10, 10, 10, 10};
  column->spacing = 8;
  view->listRebirth = levels.content;
  view->itemRebirthPrefab = engine::Prefab{kItemRebirth};

  // Right: the progress toward the next level, the pets it asks for, the button.
  Caption(panel, {1, 1}, {-30, -88}, 458, "Coins collected for the next level");
  auto* track = Widget("Progress", panel, {1, 1}, {-30, -128}, {458, 52});
  Fill(track, kWell, "", false);
  auto* fillGo = Stretch("Fill", &track->transform());
  auto* fill = Fill(fillGo, palette::kGreen, "", false);
  // A filled image is cut off at its fill amount, so progress is shown without resizing the
  // object, which stays stretched over the track.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  view->fillProgressCollectedCoin = fill;
  // The label belongs to the track and is added after the fill, so the text stays whole and in
  // front at any progress.
  view->textCollectedCoin = Label(&track->transform(), "", 30, palette::kInk);
  Caption(panel, {1, 1}, {-30, -196}, 458, "Pets to collect");
  // Three pet cells take 436 of the 458 units; a fourth makes the row scroll sideways.
  Scroll pets = ScrollView("ScrollPetTarget", panel, {1, 1}, {-30, -236}, {458, 196}, false);
  auto* row = pets.content->AddComponent<engine::HorizontalLayoutGroup>();
  row->padding = {10, 10, 10, 10};
  row->spacing = 10;
  row->childAlignment = engine::TextAnchor::MiddleLeft;
  view->listPetTarget = pets.content;
  view->itemPetTargetPrefab = engine::Prefab{kItemPetTarget};
  // 229 is half of the right column's 458, so with a centred pivot the button stands in the middle
  // of that column. Its top lies 40 units below the pet list.
  auto* btn = Widget("BtnRebirth", panel, {1, 0}, {-30 - 229, 36}, {300, 92}, {0.5f, 0});
  view->btnRebirth = MakeButton(btn, palette::kGreen);
  Label(&btn->transform(), "REBIRTH", 36, Color::white());
  return view;
}

ViewCharacter* BuildViewCharacter(Transform* canvas) {
  Shell s = PopupShell("ViewCharacter", canvas, {960, 600}, "Skins");
  auto* view = Wire<ViewCharacter>(s);
  Transform* panel = &s.panel->transform();
  // Left: the preview of the selected skin and its action.
  auto* preview = Widget("Preview", panel, {0, 1}, {30, -96}, {340, 476});
  Fill(preview, kWell, "", false);
  auto* avatar = Widget("IconAvatar", &preview->transform(), {0.5f, 1}, {0, -28}, {200, 200});
  // Starts fully transparent, so no blank square shows before a skin is selected; the view has to
  // set a visible colour.
  view->iconAvatar = Fill(avatar, Color::clear(), "", false);
  auto* name = Widget("CharName", &preview->transform(), {0.5f, 1}, {0, -240}, {320, 56});
  view->textCharName = SmallLabel(name, "", 40, palette::kInk);
  auto* unlock = Widget("BtnUnlock", &preview->transform(), {0.5f, 0}, {0, 28}, {280, 88});
  view->btnUnlock = MakeButton(unlock, palette::kGold);
  Label(&unlock->transform(), "UNLOCK", 34, Color::white());
  // As a child of the unlock button the badge is shown and hidden with it. It overhangs the top
  // left corner by 10 units both ways.
  auto* badge = Widget("AdBadge", &unlock->transform(), {0, 1}, {-10, 10}, {58, 34});
  Fill(badge, palette::kRed, "", false);
  SmallLabel(badge, "AD", 22, Color::white());
  auto* equip = Widget("BtnEquip", &preview->transform(), {0.5f, 0}, {0, 28}, {280, 88});
  view->btnEquip = MakeButton(equip, palette::kGreen);
  Label(&equip->transform(), "EQUIP", 34, Color::white());
  // The two buttons occupy the same place, so the view should show at most one at a time. Both
  // start hidden because no skin is selected yet.
  unlock->SetActive(false);
  equip->SetActive(false);

  // Right: every skin, three to a row, scrolling once there are more rows than fit.
  Scroll cells = ScrollView("ScrollCharacter", panel, {1, 1}, {-30, -96}, {540, 476}, true);
  auto* grid = cells.content->AddComponent<engine::GridLayoutGroup>();
  grid->padding = {12, 12, 12, 12};
  grid->cellSize = kCharacterCell;
  grid->spacing = {18, 14};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Three cells of 156, two gaps of 18 and 24 of padding need 528 of the 540 units. Two rows take
  // 414 of the 476 high viewport and three would take 616, so scrolling begins with the seventh
  // skin.
  grid->constraintCount = 3;
  view->grid = cells.content;
  view->itemCharacterPrefab = engine::Prefab{kItemCharacter};
  return view;
}

}  // namespace

// Canvases are layered by sortingOrder: the HUD uses 0, popups 20 and toasts 30, so a toast stays
// visible over an open popup.
engine::GameObject* BuildCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

ViewSetting* BuildViewSetting(engine::Transform* canvas, bool withHome) {
  Shell s = PopupShell("ViewSetting", canvas, {640, withHome ? 500.f : 420.f}, "Settings");
  auto* view = Wire<ViewSetting>(s);
  // Either starting height leaves 24 units between the header and the first row: with the home
  // button 250 - 76 - 150, without it 210 - 76 - 110. The rows then step down by 90.
  float top = withHome ? 110 : 70;
  SwitchRow(&s.panel->transform(), top, "Sound", true, false, false);
  SwitchRow(&s.panel->transform(), top - 90, "Music", false, true, false);
  SwitchRow(&s.panel->transform(), top - 180, "Vibration", false, false, true);
  // Without the home button, btnHome stays unset, so code using it must allow for null.
  if (withHome) view->btnHome = TextButton("BtnHome", &s.panel->transform(), {0, -180}, {260, 84}, palette::kBlue, "HOME");
  return view;
}

// Needs both the map and the HUD to exist, and should run before the popups first read their
// tables. Each half is skipped on its own when its manager or view is absent, leaving that view's
// table as it was.
void WireMapTables(GameGUI& gui, engine::GameObject& map) {
  if (auto* data = map.GetComponentInChildren<DataManager>(); data && gui.viewRebirth) {
    gui.viewRebirth->rebirthConfigManager = data->rebirthConfigManager;
  }
  if (auto* models = map.GetComponentInChildren<ModelDataManager>(); models && gui.viewCharacter) {
    gui.viewCharacter->playerConfigManager = models->playerConfigManager;
  }
}

GameGUI* BuildGameHud(engine::Transform* parent) {
  RegisterFlyText();
  RegisterCells();
  // GameGUI::Awake connects just the buttons it finds assigned, so the factory builds the complete
  // tree and fills the fields before returning the root.
  GameObject* root = engine::Instantiate(
      [](Transform* p) {
        auto* root = GameObject::Create("GameHUD", p);
        auto* hud = BuildCanvas("HUD", 0, &root->transform());
        auto* gui = hud->AddComponent<GameGUI>();
        gui->viewCoin = BuildCoinView(&hud->transform());
        gui->btnSetting = RoundButton("BtnSetting", &hud->transform(), {1, 1}, {-28, -24}, palette::kBlue, "", "Settings");
        MenuIcon(&gui->btnSetting->transform());
        // The buttons step down by 136: 92 for the button, 36 for its hanging caption and 8 of
        // space.
        gui->btnRebirth = RoundButton("BtnRebirth", &hud->transform(), {1, 1}, {-28, -160}, palette::kHeader, "R", "Rebirth");
        gui->btnSkin = RoundButton("BtnSkin", &hud->transform(), {1, 1}, {-28, -296}, palette::kPurple, "S", "Skins");

        auto* popups = BuildCanvas("Popups", 20, &root->transform());
        gui->viewConfirm = BuildViewConfirm(&popups->transform());
        gui->viewSetting = BuildViewSetting(&popups->transform(), true);
        gui->viewRating = BuildViewRating(&popups->transform());
        gui->viewRebirth = BuildViewRebirth(&popups->transform());
        gui->viewCharacter = BuildViewCharacter(&popups->transform());
        BuildToasts(&root->transform());
        return root;
      },
      parent);
  // Returns null when nothing was created, so the caller must check before using the HUD.
  return root ? root->GetComponentInChildren<GameGUI>() : nullptr;
}

}  // namespace HudBuilder
