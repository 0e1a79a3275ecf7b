#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. Only windowed runs create one.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Pet Heist";
};

class Window {
 public:
  // Null (and `error` filled) when no window or GL context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands pending events on: keys to Input, the mouse and touch fingers to the EventSystem,
  // minimise/restore and focus to the engine. False once the window is asked to close.
  bool PumpEvents();
  void Present();
  int drawableWidth() const;
  int drawableHeight() const;
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  bool minimized_ = false;
};

}  // namespace engine
