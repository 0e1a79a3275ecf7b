#pragma once
// Parameters and the state last played, for the renderer's procedural motion: a walk bob while
// "MoveSpeed" is above zero, a swing for a little while after an attack state is played (or while
// the int "State" is 2), a flash while "State" is 3.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1.f;

  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

  void Play(const std::string& stateName);
  const std::string& currentState() const { return state_; }
  float stateTime() const { return stateTime_; }
  int playCount() const { return playCount_; }

  // What the renderer applies to the meshes under this object.
  struct Pose {
    float bob = 0;        // world units up
    float swingDegrees = 0;  // about the object's up axis
    float flash = 0;      // 0..1 towards white
  };
  Pose CurrentPose() const;

  void Update() override;

 private:
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> triggers_;
  std::string state_;
  float stateTime_ = 0;
  float clock_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
