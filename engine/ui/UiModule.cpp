/*
 * Runs the UI: lays out canvases, finds what pointers hit and sends events to the handlers.
 * Pointer calls only queue entries; OnInput and Process lay out first and then replay the queue in
 * order, so hits are tested against current rectangles. Layout, drawing and raycasts share one
 * sorted canvas list, which drawing walks forwards and raycasts backwards, so the canvas drawn
 * last is hit first. Each pointer id keeps its event data between calls, holding its press, drag
 * and hover targets until they are replaced or cleared.
 */
#include "engine/core/ComponentFlags.h"
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

// Calls `f` on every enabled handler of interface I on `go`.
template <class I, class F>
bool ExecuteOn(GameObject* go, F&& f) {
  if (!go) return false;
  // Handlers are collected before any of them runs, because a handler may add, disable or destroy
  // components on this object. The Ref then shows whether each one is still there when its turn
  // comes.
  std::vector<std::pair<Ref<Component>, I*>> handlers;
  for (auto& c : go->components()) {
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) handlers.emplace_back(c.get(), h);
  }
  for (auto& [ref, handler] : handlers) {
    I* h = handler;  // clang 14 (the fuzz build) cannot capture a structured binding
    if (ref && ref->isActiveAndEnabled()) Engine::Safe("pointer event", [&] { f(*h); });
  }
  // Tells whether handlers were found, even if an earlier one disabled the rest before they ran.
  return !handlers.empty();
}

// Returns the object that took the event, so the caller can remember it as the press target; null
// when there is no handler.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  GameObject* h = EventSystem::GetEventHandler<I>(go);
  if (h) ExecuteOn<I>(h, f);
  return h;
}

// The path of indexes from the root down, which sorts in depth-first order: a parent's key is a
// prefix of its child's and comes first. Sibling index 2 under root index 1 gives {0, 1, 2}; a
// leading 1 puts the persistent scene after the others.
std::vector<int> HierarchyKey(const GameObject& go) {
  std::vector<int> key;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    key.push_back(t->parent() ? t->GetSiblingIndex() : t->gameObject().RootIndex());
  }
  key.push_back(Engine::Exists() && go.scene() == &Engine::Get().persistentScene() ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

struct HitRay {
  Vector3 origin, direction;
  bool worldSpace;
};

// Moves the ray into the widget's space and meets the plane z = 0 there, so rotated and scaled
// widgets need no special case. With o.z = -10 and d.z = 2 the hit is at s = 5.
bool RayToLocal(const Transform& t, const HitRay& ray, Vector2& local) {
  glm::mat4 inv = t.worldToLocalMatrix();
  Vector3 o = Vector3(inv * Vector4(ray.origin, 1));
  Vector3 d = Vector3(inv * Vector4(ray.direction, 0));
  if (std::abs(d.z) < 1e-9f) return false;
  float s = -o.z / d.z;
  // A negative s lies behind the camera. Screen rays accept it, so a widget's depth cannot hide it
  // from the pointer.
  if (ray.worldSpace && s < 0) return false;
  Vector3 p = o + d * s;
  local = {p.x, p.y};
  return true;
}

bool RayFor(const Canvas& canvas, const Vector2& screen, HitRay& ray) {
  if (canvas.renderMode == RenderMode::WorldSpace) {
    Camera* cam = canvas.eventCamera();
    if (!cam) return false;
    Ray r = cam->ScreenPointToRay(screen);
    ray = {r.origin, r.direction, true};
    return true;
  }
  // A screen canvas's world units are pixels, so the ray runs straight along z through the
  // pointer's position.
  ray = {{screen.x, screen.y, -1e6f}, {0, 0, 1}, false};
  return true;
}

// Depth-first from the top: children (last first) before their parent.
GameObject* HitNode(const GameObject& go, const HitRay& ray, std::vector<GameObject*>* all) {
  namespace cf = component_flags;
  if (!go.activeInHierarchy()) return nullptr;
  const uint32_t flags = go.componentFlags();
  if (flags & cf::kCanvasGroup) {
    for (auto* g : go.GetComponents<CanvasGroup>()) {
      // Drops the whole subtree, so a nested group cannot turn raycasts back on for itself.
      if (g->enabled() && !g->blocksRaycasts) return nullptr;
    }
  }
  auto* rt = (flags & cf::kRectTransform) ? static_cast<RectTransform*>(&go.transform()) : nullptr;
  // A point outside the mask misses the object and all its children, even those that reach beyond
  // the rectangle.
  if (rt && (flags & cf::kRectMask) && go.GetComponent<RectMask2D>()->enabled()) {
    Vector2 l;
    if (!RayToLocal(*rt, ray, l) || !rt->rect().Contains(l)) return nullptr;
  }
  const auto& kids = go.transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // With a list to fill, the walk goes on after a hit and results come back only through the
    // list; the return value is then null.
    if (GameObject* h = HitNode((*it)->gameObject(), ray, all); h && !all) return h;
  }
  if (!rt || !(flags & cf::kGraphic)) return nullptr;
  for (auto& c : go.components()) {
    if (!(c->ComponentFlags() & cf::kGraphic)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    Vector2 l;
    if (RayToLocal(*rt, ray, l) && rt->rect().Contains(l)) {
      if (all) {
        all->push_back(const_cast<GameObject*>(&go));
        // One entry per object, however many of its graphics contain the point.
        break;
      }
      return const_cast<GameObject*>(&go);
    }
  }
  return nullptr;
}

// Layout groups, fitters and scroll views read public fields and world placements that tell no
// one when they change: a canvas that holds any is laid out at every pass.
constexpr uint32_t kLiveLayout =
    component_flags::kLayoutGroup | component_flags::kContentSizeFitter | component_flags::kScrollRect;

// Fits children before their parent, since a parent's preferred size depends on the sizes of its
// children. The same walk gathers the component flags of the active objects, from which the caller
// decides whether the canvas needs a pass every time.
void FitNode(GameObject& go, uint32_t& seen) {
  if (!go.activeInHierarchy()) return;
  seen |= go.componentFlags();
  for (Transform* c : go.transform().children()) FitNode(c->gameObject(), seen);
  if (!(go.componentFlags() & component_flags::kContentSizeFitter)) return;
  if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
}

// Works from the top down: an object's own anchors are settled before its group places the
// children, and the children are settled before a scroll view clamps its content. A scroll view
// being dragged is left alone.
void LayoutNode(GameObject& go) {
  namespace cf = component_flags;
  if (!go.activeInHierarchy()) return;
  const uint32_t flags = go.componentFlags();
  if (flags & cf::kRectTransform) static_cast<RectTransform&>(go.transform()).SyncAnchors();
  if (flags & cf::kLayoutGroup) {
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
  }
  for (Transform* c : go.transform().children()) LayoutNode(c->gameObject());
  if (flags & cf::kScrollRect) {
    if (auto* s = go.GetComponent<ScrollRect>(); s && s->enabled() && !s->isDragging()) s->Clamp();
  }
}

}  // namespace

UiModule::UiModule() {
  // Looks the module up at each call instead of capturing this, so the pass does nothing once the
  // engine is gone.
  SetOverlayPass([](bool draw) {
    if (Engine::Exists()) Engine::Get().GetModule<UiModule>().OverlayPass(draw);
  });
}

UiModule::~UiModule() = default;

void UiModule::RegisterCanvas(Canvas* c) {
  {
    // Removing the canvas first makes a repeated call harmless, and entries whose canvas was
    // destroyed are dropped on the way.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
    canvases_.emplace_back(c);
  }
}

void UiModule::UnregisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

void UiModule::BeforeSceneUnload() {
  // Presses on objects of the old scene end without events.
  for (auto& [id, p] : pointers_) {
    // The position is kept so that the next move's delta starts from where the pointer was. The
    // pressed flag is left as it is, and a later release finds no targets to notify.
    Vector2 at = p.data.position;
    p.data = PointerEventData{};
    p.data.pointerId = id;
    p.data.position = at;
  }
}

std::vector<Canvas*> UiModule::SortedCanvases() const {
  // Cached while no canvas joins or leaves (enabling and disabling registers them), none
  // changes its sorting order, and nothing reorders the objects that exist.
  bool fresh = sortedVersion_ == Transform::orderVersion() && sortedSource_.size() == canvases_.size();
  for (size_t i = 0; fresh && i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].get();
    // A canvas destroyed since the last sort reads as null, which differs from the pointer stored
    // then and forces a new sort.
    fresh = c == sortedSource_[i].first && (!c || c->sortingOrder == sortedSource_[i].second);
  }
  if (fresh) return sorted_;
  std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> keyed;
  sortedSource_.clear();
  for (auto& r : canvases_) {
    Canvas* c = r.get();
    // Stored before the filter below, so both lists keep the same length and can be compared index
    // by index.
    sortedSource_.push_back({c, c ? c->sortingOrder : 0});
    // Nested canvases are left out because they are reached through their root's tree; listing
    // them would draw and hit them twice.
    if (!c || !c->isActiveAndEnabled() || !c->rectTransform() || !c->isRootCanvas()) continue;
    keyed.push_back({{c->sortingOrder, HierarchyKey(c->gameObject())}, c});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  sorted_.clear();
  for (auto& k : keyed) sorted_.push_back(k.second);
  sortedVersion_ = Transform::orderVersion();
  return sorted_;
}

float Canvas::ScreenScale() {
  float w = float(Screen::width()), h = float(Screen::height());
  // Falls back to 1 for an empty screen, as LayoutAll divides by the result.
  if (w <= 0 || h <= 0) return 1.f;
  // The smaller ratio lets the whole reference area fit: twice its width at the same height gives
  // 1, not 2.
  return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

void UiModule::LayoutAll() {
  float w = float(Screen::width()), h = float(Screen::height());
  const float scale = Canvas::ScreenScale();
  // The canvas size before scaling: 1000 pixels at a scale of 2 are 500 units.
  const Vector2 units(w / scale, h / scale);
  // The call clears the flag, so it is made once before the loop and its answer holds for every
  // canvas.
  const bool all = RectTransform::TakeUnplacedChange();
  for (Canvas* c : SortedCanvases()) {
    RectTransform* rt = c->rectTransform();
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
      // The comparison matters: the size and pivot setters mark the canvas dirty, and writing
      // equal values would cause a full pass each time.
      if (rt->sizeDelta() != units) rt->SetSizeDelta(units);
      if (rt->localScale() != Vector3(scale)) rt->SetLocalScale(Vector3(scale));
      if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
      Vector3 centre(w * 0.5f, h * 0.5f, 0);
      if (rt->position() != centre) rt->SetPosition(centre);
      if (rt->rotation() != math::Identity()) rt->SetRotation(math::Identity());
    }
    // A clean canvas is where the last pass left it: that pass changed no input of its own.
    if (!all && !rt->layoutDirty() && !c->layoutEveryPass_) continue;
    // Cleared before the pass, not after, so a change marked while it runs leads to another pass
    // next time.
    rt->SetLayoutDirty(false);
    uint32_t seen = 0;
    // Sizes come first, because placing the children depends on them.
    FitNode(c->gameObject(), seen);
    LayoutNode(c->gameObject());
    c->layoutEveryPass_ = (seen & kLiveLayout) != 0;
    ++c->layoutPasses_;
  }
}

std::vector<GameObject*> UiModule::RaycastAll(const Vector2& screen, bool firstOnly) const {
  std::vector<GameObject*> out;
  auto canvases = SortedCanvases();
  // Backwards, so results run from the topmost canvas down.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    HitRay ray;
    if (!RayFor(**it, screen, ray)) continue;
    if (firstOnly) {
      if (GameObject* h = HitNode((*it)->gameObject(), ray, nullptr)) {
        out.push_back(h);
        return out;
      }
    } else {
      HitNode((*it)->gameObject(), ray, &out);
    }
  }
  return out;
}

bool UiModule::ScreenToLocal(const RectTransform& rt, const Vector2& screen, Vector2& local) const {
  Canvas* canvas = rt.gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return false;
  // Climbs to the outermost canvas, whose render mode and camera decide how a screen point becomes
  // a ray.
  for (Canvas* up = canvas; up; up = up->transform().parent() ? up->transform().parent()->gameObject().GetComponentInParent<Canvas>() : nullptr) {
    canvas = up;
  }
  HitRay ray;
  return RayFor(*canvas, screen, ray) && RayToLocal(rt, ray, local);
}

void UiModule::OnInput() {
  LayoutAll();
  ProcessPointers();
}

void UiModule::AfterLateUpdate() { LayoutAll(); }

void UiModule::OverlayPass(bool draw) {
  if (draw) Draw();
  GUI::BeginPass(draw);
  // Runs even when nothing is drawn, so the labels are still recorded.
  if (Engine::Exists()) Engine::Get().CallOnGUI();
  GUI::EndPass();
}

// --- pointers --------------------------------------------------------------------------------

void UiModule::ProcessPointers() {
  // The queue is taken out first, so events that handlers add during the loop wait for the next
  // call instead of changing the list being walked.
  auto queue = std::move(queue_);
  queue_.clear();
  for (auto& q : queue) {
    Pointer& p = pointers_[q.id];
    p.data.pointerId = q.id;
    switch (q.action) {
      case PointerAction::Down:
        // A second down without an up first ends the old press at its last position, so each
        // handler's down is matched by an up.
        if (p.pressed) HandleUp(p, p.data.position);
        HandleDown(p, q.position);
        break;
      case PointerAction::Move: HandleMove(p, q.position); break;
      case PointerAction::Up:
        if (p.pressed) HandleUp(p, q.position);
        else p.data.position = q.position;
        break;
    }
  }
  // A widget that moves under a pointer held still gets enter and exit too.
  for (auto& [id, p] : pointers_) {
    if (!p.pressed) continue;
    auto hits = RaycastAll(p.data.position, true);
    UpdateEnterExit(p, hits.empty() ? nullptr : hits.front());
  }
}

// Sends exits from the old target upwards, then enters from the new one upwards, both stopping at
// the nearest common ancestor. Moving between two buttons of one panel exits the first and enters
// the second, while the panel hears nothing.
void UiModule::UpdateEnterExit(Pointer& p, GameObject* hit) {
  PointerEventData& e = p.data;
  e.pointerCurrentRaycast = hit;
  GameObject* old = e.pointerEnter.get();
  if (old == hit) return;
  GameObject* common = nullptr;
  if (old && hit) {
    for (Transform* a = &old->transform(); a && !common; a = a->parent()) {
      if (hit->transform().IsChildOf(a) || &hit->transform() == a) common = &a->gameObject();
    }
  }
  for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common; t = t->parent()) {
    ExecuteOn<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  // Set between the two loops: exit handlers still see the old target, enter handlers the new one.
  e.pointerEnter = hit;
  for (Transform* t = hit ? &hit->transform() : nullptr; t && &t->gameObject() != common; t = t->parent()) {
    ExecuteOn<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

void UiModule::HandleDown(Pointer& p, const Vector2& pos) {
  PointerEventData& e = p.data;
  e.delta = Vector2(0);
  e.position = e.pressPosition = pos;
  e.dragging = false;
  p.pressed = true;
  auto hits = RaycastAll(pos, true);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  UpdateEnterExit(p, hit);
  e.eligibleForClick = true;
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // A widget that handles only clicks still becomes the press target, otherwise its release could
  // not count as a click.
  if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
  e.pointerPress = pressed;
  e.rawPointerPress = hit;
  // Chosen once at the press, so later moves go to this object even after the pointer leaves it.
  e.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(hit);
}

void UiModule::HandleMove(Pointer& p, const Vector2& pos) {
  PointerEventData& e = p.data;
  // Taken before the position is overwritten.
  e.delta = pos - e.position;
  e.position = pos;
  if (!p.pressed) return;  // hovering does nothing
  auto hits = RaycastAll(pos, true);
  UpdateEnterExit(p, hits.empty() ? nullptr : hits.front());
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  // Measured from the press position, not the last move, so slow small steps add up to a drag. The
  // move that crosses the threshold sends both the begin and the first drag event.
  if (!e.dragging && glm::length(pos - e.pressPosition) >= EventSystem::kDragThreshold) {
    ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (!e.dragging) return;
  if (e.pointerPress && e.pointerPress.get() != drag) {
    // A drag taken by a container (a scroll view) cancels the press of the widget inside it.
    ExecuteOn<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiModule::HandleUp(Pointer& p, const Vector2& pos) {
  PointerEventData& e = p.data;
  // A release at a new position is handled as a move first, so a drag sees its final point before
  // it ends.
  if (pos != e.position) HandleMove(p, pos);
  auto hits = RaycastAll(pos, true);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  e.pointerCurrentRaycast = hit;
  if (GameObject* pressed = e.pointerPress.get()) {
    ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to lead to the same handler that took the press. A widget that is
    // its own drag target stays eligible, and receives up, click and end of drag in that order.
    if (e.eligibleForClick && EventSystem::GetEventHandler<IPointerClickHandler>(hit) == pressed) {
      ++e.clickCount;
      ExecuteOn<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
  }
  if (e.dragging && e.pointerDrag) {
    ExecuteOn<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  // Cleared only after the events above, whose handlers may read these fields.
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  p.pressed = false;
  // A lifted finger leaves whatever it was over.
  UpdateEnterExit(p, nullptr);
}

bool UiModule::IsPointerOver(int id) const {
  auto it = pointers_.find(id);
  // Counts only while pressed, even if a target is still recorded.
  return it != pointers_.end() && it->second.pressed && it->second.data.pointerEnter;
}

int UiModule::pressedCount() const {
  int n = 0;
  for (auto& [id, p] : pointers_) n += p.pressed ? 1 : 0;
  return n;
}

// --- facade ----------------------------------------------------------------------------------

namespace {
UiModule& Ui() { return Engine::Get().GetModule<UiModule>(); }
}  // namespace

// Only queues the event; handlers run at the next Process or input step.
void EventSystem::PointerDown(int id, const Vector2& p) { Ui().Queue({UiModule::PointerAction::Down, id, p}); }
void EventSystem::PointerMove(int id, const Vector2& p) { Ui().Queue({UiModule::PointerAction::Move, id, p}); }
void EventSystem::PointerUp(int id, const Vector2& p) { Ui().Queue({UiModule::PointerAction::Up, id, p}); }
void EventSystem::Process() {
  Ui().LayoutAll();
  Ui().ProcessPointers();
}
GameObject* EventSystem::RaycastTop(const Vector2& p) {
  // Lays out first, so the answer reflects changes made earlier in the same frame.
  Ui().LayoutAll();
  auto hits = Ui().RaycastAll(p, true);
  return hits.empty() ? nullptr : hits.front();
}
std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& p) {
  Ui().LayoutAll();
  return Ui().RaycastAll(p, false);
}
bool EventSystem::IsPointerOverGameObject(int id) { return Ui().IsPointerOver(id); }
int EventSystem::pressedPointerCount() { return Ui().pressedCount(); }

// --- canvas registration -----------------------------------------------------------------------

void Canvas::Awake() {
  // Only logs: a canvas without one stays registered, but SortedCanvases skips it.
  if (!rectTransform()) Debug::LogError("Canvas on " + name() + " needs a RectTransform");
}
void Canvas::OnEnable() {
  if (RectTransform* rt = rectTransform()) rt->SetLayoutDirty(true);
  Ui().RegisterCanvas(this);
}
void Canvas::OnDisable() { Ui().UnregisterCanvas(this); }
// Callers check the result for null and skip a world canvas that has no camera.
Camera* Canvas::eventCamera() const { return worldCamera ? worldCamera.get() : Camera::main(); }

}  // namespace engine
