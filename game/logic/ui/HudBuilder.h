#pragma once
// Builders of the game scene's HUD and popups, laid out for 1280x720 and anchored to the
// screen's edges so they stay usable at other sizes.
#include <string>

#include "engine/core/GameObject.h"

class GameGUI;
class ViewSetting;

namespace HudBuilder {

// Template name of one flying coin text (registered by BuildGameHud).
inline constexpr const char* kFlyCoinText = "FlyCoinText";

// The game scene's HUD under one root "GameHUD": canvas "HUD" (coin view, settings, rebirth and
// skin buttons), canvas "Popups" (ViewConfirm, ViewSetting with its home button, ViewRating,
// ViewRebirth, ViewCharacter) and canvas "Toasts" (ToastManager). Awake of everything runs once
// the whole tree is built. Call it after the object that creates the map, so GameGUI starts after
// DataManager exists. The rebirth and skin popups get their tables from the map (WireMapTables).
GameGUI* BuildGameHud(engine::Transform* parent = nullptr);

// A screen canvas drawn above those with a lower sorting order.
engine::GameObject* BuildCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);

// The settings popup (sound, music and vibration toggles; with `withHome` a home button) under
// a canvas, hidden. For the home scene: BuildViewSetting(&BuildCanvas("Popups", 20)->transform(), false),
// inside the scene's builder or an Instantiate, so it wakes after it is wired.
ViewSetting* BuildViewSetting(engine::Transform* canvas, bool withHome);

// Gives the HUD's rebirth popup and skin shop the very tables the map's DataManager and
// ModelDataManager read.
void WireMapTables(GameGUI& gui, engine::GameObject& map);

}  // namespace HudBuilder
