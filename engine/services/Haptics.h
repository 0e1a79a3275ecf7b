#pragma once
// Stand-in for the phone's vibration motor: each request is counted and logged.
namespace engine {

class Haptics {
 public:
  enum class Kind { Vibrate, Medium, Light };
  static void Vibrate();        // plain vibration
  static void VibrateMedium();  // medium impact
  static void VibrateLight();   // light impact
  static int count(Kind kind);
  static int total();
  static void Reset();
};

}  // namespace engine
