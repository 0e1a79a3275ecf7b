/*
 * Turns input into motion in three stages: Update reads the joystick or keys, FixedUpdate turns
 * and steps the body, and LateUpdate hands the look input to the camera rig. The stages are linked
 * only through member fields, so each uses the latest values left there. Look drags arrive as
 * events from the drag area, subscribed to once and released on destruction.
 */
#include "game/logic/character/player/PlayerControl.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/logic/camera/CameraDrag.h"
#include "game/logic/camera/CameraManager.h"
#include "game/logic/character/player/Player.h"

using engine::Vector3;

namespace {

// Vectors shorter than 0.00001 have no direction.
Vector3 Normalise(const Vector3& v) {
  float m = glm::length(v);
  return m < 0.00001f ? Vector3(0) : v / m;
}

Vector3 Flat(const Vector3& v) { return Normalise(Vector3(v.x, 0, v.z)); }

float Density() {
  float dpi = engine::Screen::dpi();
  return dpi > 0 ? dpi : engine::Screen::kFallbackDpi;
}

}  // namespace

// Each camera axis is flattened before scaling, so a camera pitched down doesn't weaken forward
// input. The sum is normalised again: x = 1, y = 1 gives length 1, not 1.41, and a half-pushed
// stick gives length 1 too.
Vector3 PlayerControl::MoveDirection(const Vector3& camForward, const Vector3& camRight, float x, float y) {
  return Normalise(Flat(camForward) * y + Flat(camRight) * x);
}

void PlayerControl::Awake() {
  _useMobileControl = true;
  Subscribe();
}

void PlayerControl::Start() {
  CharacterControl::Start();
  Subscribe();
}

void PlayerControl::Subscribe() {
  // Awake and Start both call this; subscribed_ keeps the second call from adding another pair of
  // listeners.
  if (subscribed_ || !cameraDrag) return;
  if (CameraDrag* drag = cameraDrag.get()) {
    subscribed_ = drag;
    engine::Ref<PlayerControl> self(this);
    dragListener_ = drag->eventDrag.AddListener([self](engine::PointerEventData& e) {
      if (auto* c = self.get()) c->UILook_EventDrag(e);
    });
    dragEndListener_ = drag->eventDragEnd.AddListener([self](engine::PointerEventData& e) {
      if (auto* c = self.get()) c->UILook_EventDragEnd(e);
    });
  }
}

void PlayerControl::OnDestroy() {
  if (CameraDrag* drag = subscribed_.get()) {
    drag->eventDrag.RemoveListener(dragListener_);
    drag->eventDragEnd.RemoveListener(dragEndListener_);
  }
}

void PlayerControl::UILook_EventDrag(engine::PointerEventData& pointer) {
  float dpi = Density();
  // Pixels over dots per inch gives inches: 80 pixels at 160 dpi is 0.5, so equal finger travel
  // counts equally on different screens.
  _inputLookX = pointer.delta.x / dpi;
  _inputLookY = pointer.delta.y / dpi;
}

void PlayerControl::UILook_EventDragEnd(engine::PointerEventData&) {
  _inputLookX = 0;
  _inputLookY = 0;
}

void PlayerControl::HandleCharacterInput() {
  using engine::Input;
  using engine::KeyCode;
  if (_useMobileControl) {
    engine::FloatingJoystick* stick = joystick.get();
    _inputMoveX = stick ? stick->Horizontal() : 0.f;
    _inputMoveY = stick ? stick->Vertical() : 0.f;
    return;
  }
  auto held = [](KeyCode a, KeyCode b) { return (Input::GetKey(a) || Input::GetKey(b)) ? 1.f : 0.f; };
  _inputMoveY = held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow);
  _inputMoveX = held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow);
}

void PlayerControl::HandlerCharacterMovement() {
  engine::Rigidbody* body = rigid.get();
  engine::Transform* view = cam.get();
  if (!body || !view) return;
  float x = _inputMoveX, y = _inputMoveY;
  float dt = engine::Time::fixedDeltaTime();
  Vector3 d = MoveDirection(view->forward(), view->right(), x, y);
  // The exact comparison works because Normalise returns a true zero for tiny input. With no
  // direction, the last heading is kept.
  bool steering = d != Vector3(0);
  if (steering) {
    currentMoveDirection = d;
    body->MoveRotation(engine::math::Slerp(body->rotation(), engine::math::LookRotation(d, Vector3(0, 1, 0)),
                                           rotateSpeed * dt));
  }
  Player* me = player.get();
  if (me) {
    if (auto* a = me->anim.get()) a->SetFloat("MoveSpeed", glm::length(d) * moveSpeed);
  }
  bool free = !me || !CharacterBase::IsBusy(me->state);
  // Turning has no such threshold: input of 0.05 on both axes rotates the body but takes no step.
  if (canMoveThroughDoor && free && (std::fabs(x) >= 0.1f || std::fabs(y) >= 0.1f)) {
    body->MovePosition(body->position() + d * moveSpeed * dt);
    if (!isRunning) {
      isRunning = true;
      if (auto* s = soundRun.get()) s->Play();
    }
    return;
  }
  body->SetAngularVelocity(Vector3(0));
  if (auto* s = soundRun.get()) s->Stop();
  isRunning = false;
}

void PlayerControl::HandleCameraInput() {
  engine::Vector2 look(engine::Input::GetAxis("HorizontalArrow"), engine::Input::GetAxis("VerticalArrow"));
  if (_useMobileControl) {
    look = {_inputLookX, _inputLookY};
    // Each drag delta is used once; otherwise a finger resting without new events would keep
    // turning the camera.
    _inputLookX = 0;
    _inputLookY = 0;
  }
  if (CameraManager* manager = _cameraManager.get()) {
    if (auto* rig = manager->_freeLook.get()) {
      rig->xAxis.inputAxisValue = look.x * lookSensitive;
      rig->yAxis.inputAxisValue = look.y * lookSensitive;
    }
  }
}
