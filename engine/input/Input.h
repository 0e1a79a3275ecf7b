#pragma once
// Keyboard state and named axes. The window (or a test) reports key changes between frames;
// GetKeyDown/GetKeyUp are true during the frame that follows the change.
#include <string>

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // "Horizontal"/"Vertical" (W/A/S/D and arrows), "HorizontalArrow"/"VerticalArrow" (arrows only);
  // -1, 0 or 1. Unknown names read 0.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

  // Between frames: a key went down or up.
  static void SetKey(KeyCode key, bool down);
  static void ReleaseAllKeys();
};

}  // namespace engine
