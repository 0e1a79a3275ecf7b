#pragma once
// Immediate-mode labels for OnGUI, placed in screen pixels measured from the top left.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct GUIStyleState {
  Color textColor = Color::white();
};

struct GUIStyle {
  GUIStyleState normal;
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 0;  // 0: the default size
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GUILabel {
  Rect position;  // from the top left
  std::string text;
  GUIStyle style;
};

class GUI {
 public:
  static constexpr int kDefaultFontSize = 14;
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
  // The labels of the latest GUI pass (kept for tests and headless runs).
  static const std::vector<GUILabel>& labels();

  static void BeginPass(bool draw);
  static void EndPass();
};

}  // namespace engine
