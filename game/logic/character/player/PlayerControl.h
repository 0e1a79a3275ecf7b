#pragma once
// The player's mover: joystick input turned into camera-relative motion of the body, turning
// toward the travel direction, the "MoveSpeed" parameter, the running sound, and the look drags
// handed to the orbit rig.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/FloatingJoystick.h"
#include "game/common/sound/Sound.h"
#include "game/logic/character/CharacterControl.h"

namespace engine {
class Rigidbody;
struct PointerEventData;
}  // namespace engine

class CameraDrag;
class CameraManager;
class Player;

class PlayerControl : public CharacterControl {
 public:
  engine::Ref<engine::Transform> cam;
  engine::Ref<CameraDrag> cameraDrag;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<engine::FloatingJoystick> joystick;
  float lookSensitive = 20;
  engine::Ref<engine::Rigidbody> rigid;
  bool _useMobileControl = false;
  engine::Ref<Player> player;
  engine::Ref<Kelmora::Sound> soundRun;
  float _inputMoveX = 0, _inputMoveY = 0;
  // Inches of finger travel of the latest drag notification.
  float _inputLookX = 0, _inputLookY = 0;
  bool isRunning = false;

  void UILook_EventDrag(engine::PointerEventData& pointer);
  void UILook_EventDragEnd(engine::PointerEventData& pointer);
  void HandleCharacterInput();
  void HandlerCharacterMovement();
  void HandleCameraInput();
  bool IsMoving() const { return isRunning; }

  // The unit travel direction on the ground for input (x right, y forward) under a camera with
  // these axes; zero when there is none.
  static engine::Vector3 MoveDirection(const engine::Vector3& camForward, const engine::Vector3& camRight, float x,
                                       float y);

  void Awake() override;
  // Also subscribes to a look area wired after creation.
  void Start() override;
  void Update() override { HandleCharacterInput(); }
  void FixedUpdate() override { HandlerCharacterMovement(); }
  void LateUpdate() override { HandleCameraInput(); }
  void OnDestroy() override;

 private:
  void Subscribe();
  engine::Ref<CameraDrag> subscribed_;
  int dragListener_ = 0;
  int dragEndListener_ = 0;
};
