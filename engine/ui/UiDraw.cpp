// Drawing of canvases and GUI labels through ImGui's draw lists; only runs inside a window frame.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

// Channels are clamped before scaling, so a value above 1 cannot spill into the next byte. A
// colour alpha of 0.5 drawn at alpha 0.5 becomes round(63.75) = 64.
ImU32 ToU32(const Color& c, float alpha) {
  auto b = [](float v) { return static_cast<int>(std::lround(math::Clamp01(v) * 255.f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The base font sizes in the atlas: regular, then bold (set up by the renderer).
ImFont* FontFor(FontStyle style) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas->Fonts.Size == 0) return nullptr;
  // With a single font in the atlas, bold text falls back to the regular one.
  if (style == FontStyle::Bold && atlas->Fonts.Size > 1) return atlas->Fonts[1];
  return atlas->Fonts[0];
}

// The anchor's value is read as row * 3 + column: 5 gives column 2 and row 1, the right edge at
// middle height. Text larger than the box makes the free space negative, so centred text overflows
// equally on both sides.
ImVec2 AlignedTextPos(ImFont* font, float size, const std::string& text, ImVec2 min, ImVec2 max, TextAnchor a) {
  ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.c_str());
  int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
  float x = min.x + (max.x - min.x - ts.x) * (col * 0.5f);
  float y = min.y + (max.y - min.y - ts.y) * (row * 0.5f);
  return {std::floor(x), std::floor(y)};
}

// The draw list and the point mapping for one canvas. The camera is read only when world is set,
// so it may be null for a screen canvas.
struct Painter {
  ImDrawList* dl;
  float screenH;
  bool world;
  Camera* cam;

  // World point to ImGui pixels (y down); false when behind the camera.
  bool Project(const Vector3& p, ImVec2& out) const {
    if (!world) {
      out = {p.x, screenH - p.y};
      return true;
    }
    Vector3 s = cam->WorldToScreenPoint(p);
    // Points at or before the near plane have no usable projection. Shapes that need such a point
    // are dropped whole, not cut at the plane.
    if (s.z <= cam->nearClipPlane) return false;
    out = {s.x, screenH - s.y};
    return true;
  }
  bool Local(const Transform& t, Vector2 l, ImVec2& out) const { return Project(t.TransformPoint({l.x, l.y, 0}), out); }
};

void DrawImage(const Painter& P, const Image& img, const RectTransform& rt, float alpha) {
  Rect r = rt.rect();
  ImU32 col = ToU32(Mul(img.color, img.tint), alpha);
  // Tested after rounding to a byte, so an alpha too small to show also skips the work.
  if ((col >> IM_COL32_A_SHIFT) == 0) return;
  float fill = img.type == ImageType::Filled ? img.fillAmount() : 1.f;
  if (fill <= 0.f) return;
  auto quad = [&](Vector2 a, Vector2 b) {
    ImVec2 p[4];
    if (!P.Local(rt, {a.x, a.y}, p[0]) || !P.Local(rt, {a.x, b.y}, p[1]) || !P.Local(rt, {b.x, b.y}, p[2]) ||
        !P.Local(rt, {b.x, a.y}, p[3]))
      return;
    P.dl->AddQuadFilled(p[0], p[1], p[2], p[3], col);
  };
  if (img.sprite == "Knob") {
    ImVec2 c;
    if (!P.Local(rt, r.center(), c)) return;
    ImVec2 e;
    if (!P.Local(rt, {r.x + r.width, r.y + r.height * 0.5f}, e)) return;
    // The radius is the projected half width, so the height has no effect on a knob's size, and
    // neither does the fill amount.
    float rad = std::hypot(e.x - c.x, e.y - c.y);
    P.dl->AddCircleFilled(c, rad, col, 32);
    return;
  }
  if (img.type == ImageType::Simple || fill >= 1.f) {
    quad(r.min(), r.max());
    return;
  }
  switch (img.fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 keeps the far edge fixed: for a width of 100 and a fill of 0.25 it covers 75 to
      // 100, any other origin 0 to 25.
      if (img.fillOrigin == 1) quad({r.x + r.width * (1 - fill), r.y}, r.max());
      else quad(r.min(), {r.x + r.width * fill, r.y + r.height});
      return;
    case FillMethod::Vertical:
      if (img.fillOrigin == 1) quad({r.x, r.y + r.height * (1 - fill)}, r.max());
      else quad(r.min(), {r.x + r.width, r.y + r.height * fill});
      return;
    case FillMethod::Radial360: {
      // A fan from the centre; each ray ends on the rectangle's border.
      Vector2 c = r.center();
      // The mask keeps any origin value inside the table: 0 starts at the bottom, 1 at the right,
      // 2 at the top and 3 at the left.
      float start = std::array<float, 4>{-90.f, 0.f, 90.f, 180.f}[img.fillOrigin & 3] * math::kDeg2Rad;
      float dir = img.fillClockwise ? -1.f : 1.f;
      // Angles measured counter-clockwise from +x; "bottom" is -90 degrees.
      constexpr int kSegments = 64;
      // The wedge count follows the fill so that wedges stay about equally fine: 0.25 gives 16
      // wedges of 5.625 degrees each.
      int n = std::max(1, static_cast<int>(std::ceil(kSegments * fill)));
      auto border = [&](float ang) {
        Vector2 d(std::cos(ang), std::sin(ang));
        // Distances along the ray to the vertical and the horizontal sides; the smaller is the
        // side met first. A ray parallel to a side gets a huge distance, so that side is not
        // chosen and nothing divides by zero.
        float sx = std::abs(d.x) > 1e-6f ? (r.width * 0.5f) / std::abs(d.x) : 1e9f;
        float sy = std::abs(d.y) > 1e-6f ? (r.height * 0.5f) / std::abs(d.y) : 1e9f;
        return c + d * std::min(sx, sy);
      };
      ImVec2 pc;
      if (!P.Local(rt, c, pc)) return;
      for (int i = 0; i < n; ++i) {
        float a0 = start + dir * (2.f * float(M_PI)) * fill * (float(i) / n);
        float a1 = start + dir * (2.f * float(M_PI)) * fill * (float(i + 1) / n);
        ImVec2 p0, p1;
        if (P.Local(rt, border(a0), p0) && P.Local(rt, border(a1), p1)) P.dl->AddTriangleFilled(pc, p0, p1, col);
      }
      return;
    }
  }
}

void DrawText(const Painter& P, const Text& txt, const RectTransform& rt, float alpha) {
  if (txt.text.empty()) return;
  ImFont* font = FontFor(txt.fontStyle);
  if (!font) return;
  Rect r = rt.rect();
  ImVec2 tl, br;
  if (!P.Local(rt, {r.x, r.y + r.height}, tl) || !P.Local(rt, {r.x + r.width, r.y}, br)) return;
  // Sorted per axis because a turned or mirrored widget can swap its corners on screen.
  ImVec2 mn(std::min(tl.x, br.x), std::min(tl.y, br.y)), mx(std::max(tl.x, br.x), std::max(tl.y, br.y));
  // Font size follows the on-screen length of the rectangle's vertical centre line, so world
  // labels shrink with distance; a tilted or off-centre label's width does not inflate it.
  float scale = 1.f;
  if (r.height > 0) {
    float cx = r.x + r.width * 0.5f;
    ImVec2 top, bottom;
    if (!P.Local(rt, {cx, r.y + r.height}, top) || !P.Local(rt, {cx, r.y}, bottom)) return;
    scale = std::hypot(top.x - bottom.x, top.y - bottom.y) / r.height;
  }
  float size = txt.fontSize * scale;
  if (size < 2.f) return;
  ImU32 col = ToU32(Mul(txt.color, txt.tint), alpha);
  ImVec2 at = AlignedTextPos(font, size, txt.text, mn, mx, txt.alignment);
  if (txt.outlineColor.a > 0.f) {
    // The outline fades with the text's own alpha, so hiding the text hides its edge too.
    ImU32 edge = ToU32(Mul(txt.outlineColor, {1, 1, 1, txt.color.a * txt.tint.a}), alpha);
    float w = std::max(1.f, std::round(size / 16.f));
    // Eight shifted copies go down before the text, which then covers their middle. At size 32 the
    // shift is 2 pixels, and it is at least 1.
    for (ImVec2 d : {ImVec2(-w, 0), ImVec2(w, 0), ImVec2(0, -w), ImVec2(0, w), ImVec2(-w, -w), ImVec2(w, -w),
                     ImVec2(-w, w), ImVec2(w, w)}) {
      P.dl->AddText(font, size, {at.x + d.x, at.y + d.y}, edge, txt.text.c_str());
    }
  }
  P.dl->AddText(font, size, at, col, txt.text.c_str());
}

void DrawNode(const Painter& P, const GameObject& go, float alpha) {
  if (!go.activeInHierarchy()) return;
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (g->enabled()) alpha *= g->alpha;
  }
  if (alpha <= 0.f) return;
  auto* rt = dynamic_cast<const RectTransform*>(&go.transform());
  bool clip = false;
  if (rt) {
    for (auto& c : go.components()) {
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) DrawImage(P, *img, *rt, alpha);
      else if (auto* t = dynamic_cast<const Text*>(c.get())) DrawText(P, *t, *rt, alpha);
    }
    if (auto* m = go.GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r = rt->rect();
      ImVec2 a, b;
      if (P.Local(*rt, r.min(), a) && P.Local(*rt, r.max(), b)) {
        // Pushed after the object's own graphics, so the mask cuts only its children. The last
        // argument intersects with the current clip, so a nested mask can narrow the area but not
        // widen it.
        P.dl->PushClipRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, true);
        clip = true;
      }
    }
  }
  for (Transform* c : go.transform().children()) DrawNode(P, c->gameObject(), alpha);
  if (clip) P.dl->PopClipRect();
}

struct GuiState {
  bool drawing = false;
  std::vector<GUILabel> labels;
};
GuiState& Gui() {
  static GuiState s;
  return s;
}

}  // namespace

void UiModule::Draw() {
  if (!ImGui::GetCurrentContext()) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float h = float(Screen::height());
  for (Canvas* c : SortedCanvases()) {
    Painter P{dl, h, c->renderMode == RenderMode::WorldSpace, c->eventCamera()};
    if (P.world && !P.cam) continue;
    DrawNode(P, c->gameObject(), 1.f);
  }
}

void GUI::BeginPass(bool draw) {
  // Stays false without an ImGui context, so labels are then recorded but not drawn.
  Gui().drawing = draw && ImGui::GetCurrentContext();
  Gui().labels.clear();
}

void GUI::EndPass() { Gui().drawing = false; }

const std::vector<GUILabel>& GUI::labels() { return Gui().labels; }

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  // Recorded before the drawing check, so labels() also lists the labels of a pass that does not
  // draw.
  Gui().labels.push_back({position, text, style});
  if (!Gui().drawing) return;
  ImFont* font = FontFor(style.fontStyle);
  if (!font) return;
  float size = float(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
  // GUI rectangles already have y pointing down, so unlike widget points they are not flipped.
  ImVec2 mn(position.x, position.y), mx(position.x + position.width, position.y + position.height);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  // Text overflows its rectangle, as a default label style does.
  dl->AddText(font, size, AlignedTextPos(font, size, text, mn, mx, style.alignment), ToU32(style.normal.textColor, 1.f),
              text.c_str());
}

}  // namespace engine
