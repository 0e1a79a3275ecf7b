#pragma once
// The UI runtime: the canvases in draw order, layout, hit testing and pointer routing.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiModule : public Module {
 public:
  UiModule();
  ~UiModule() override;

  void OnInput() override;
  void AfterLateUpdate() override;
  void BeforeSceneUnload() override;

  // Root canvases, in draw order: sorting order, then hierarchy order.
  std::vector<Canvas*> SortedCanvases() const;
  void LayoutAll();

  // Topmost first.
  std::vector<GameObject*> RaycastAll(const Vector2& screen, bool firstOnly) const;
  // A screen point in the local space of a widget (the plane of its rectangle).
  bool ScreenToLocal(const RectTransform& rt, const Vector2& screen, Vector2& local) const;

  // The overlay pass of the renderer: draws the canvases (when `draw`), then runs OnGUI.
  void OverlayPass(bool draw);

  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);

  // Pointer routing.
  enum class PointerAction { Down, Move, Up };
  struct QueuedPointer {
    PointerAction action;
    int id;
    Vector2 position;
  };
  void Queue(const QueuedPointer& p) { queue_.push_back(p); }
  void ProcessPointers();
  bool IsPointerOver(int id) const;
  int pressedCount() const;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };
  void HandleDown(Pointer& p, const Vector2& pos);
  void HandleMove(Pointer& p, const Vector2& pos);
  void HandleUp(Pointer& p, const Vector2& pos);
  void UpdateEnterExit(Pointer& p, GameObject* hit);
  void Draw();

  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Canvas*> sorted_;
  mutable std::vector<std::pair<Canvas*, int>> sortedSource_;
  mutable uint64_t sortedVersion_ = ~0ull;
  std::vector<QueuedPointer> queue_;
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
