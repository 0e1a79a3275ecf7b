#pragma once
// The SDK's own scenes, registered after the game's (so the game's home stays at index 1):
// "OrvaneSplash" (the SDK splash that moves on to scene 1) and "OrvaneTest" (the test screen
// with the logger fan-out and its back ends, and the socket session logger). Opened only
// through --scene.
namespace Orvane {

class SdkScenes {
 public:
  static constexpr const char* kSplash = "OrvaneSplash";
  static constexpr const char* kTest = "OrvaneTest";

  static void Register();
  static void BuildSplash();
  static void BuildTest();
};

}  // namespace Orvane
