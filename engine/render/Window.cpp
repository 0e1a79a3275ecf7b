/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL events into engine input,
 * pointer, pause and focus calls. Opening also publishes the drawable size, full-screen state and
 * DPI to Screen, and the event pump keeps the size up to date. Pointer positions are converted
 * from SDL's top-left origin to one at the bottom left. Each turn of the loop is expected to pump
 * events, render, then present, with the context current throughout.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Relies on letters, 1 to 9 and F1 to F12 being consecutive in both enums: C is A + 2 on either
// side. SDL places 0 after 9, so it is mapped on its own. Scancodes name physical key positions,
// not the letters of the user's layout. Unmapped keys give None.
KeyCode MapKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<KeyCode>(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<KeyCode>(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

// SDL finger ids are 64-bit; pointers get small ids from 0 up, the mouse keeps its own.
int FingerPointer(SDL_FingerID f, bool release) {
  // Lives across calls, so a finger keeps its id from touch to lift.
  static std::map<SDL_FingerID, int> ids;
  auto it = ids.find(f);
  int id;
  if (it != ids.end()) {
    id = it->second;
  } else {
    // Takes the lowest free id: with fingers on 0 and 1, lifting the first frees 0 for the next
    // touch.
    id = 0;
    auto taken = [&](int candidate) {
      for (auto& [k, v] : ids) {
        if (v == candidate) return true;
      }
      return false;
    };
    while (taken(id)) ++id;
    ids[f] = id;
  }
  // Erased only after the id is read, so the lift event still carries the id of its touch.
  if (release) ids.erase(f);
  return id;
}

}  // namespace

// Returns null and fills `error`, if given, when a step fails. On success the context is current
// on the calling thread, ready for Renderer::AttachWindow.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes while creating the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Touch and mouse stay apart: a finger is not also reported as the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int width = o.width, height = o.height;
  SDL_DisplayMode desktop;
  if (o.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    // Made at the desktop's size: where no window manager honours the full-screen request, the
    // window would otherwise keep the asked size while SDL reports the desktop's.
    width = desktop.w;
    height = desktop.h;
  }
  // From here the Window owns what is created; an early return runs its destructor, which releases
  // the parts made so far and the subsystem.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    if (error) *error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  w->gl_ = SDL_GL_CreateContext(w->window_);
  if (!w->gl_) {
    if (error) *error = std::string("GL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->gl_);
  SDL_GL_SetSwapInterval(0);  // the loop paces frames itself
  Screen::SetSize(w->drawableWidth(), w->drawableHeight());
  Screen::SetFullScreen(o.fullscreen);
  float ddpi = 0;
  // A DPI of 0 stands for unknown.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  Screen::SetDpi(ddpi);
  return w;
}

// The context goes before its window, and both before the subsystem. SDL counts subsystem users,
// so this balances the call in Open. A renderer using the context has to be detached earlier.
Window::~Window() {
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// Shows what the renderer copied into the default framebuffer.
void Window::Present() { SDL_GL_SwapWindow(window_); }

// Empties the event queue and returns false if a quit or close was seen; events behind it are
// still handled.
bool Window::PumpEvents() {
  bool open = true;
  SDL_Event e;
  // SDL counts y downwards from the top, Screen upwards from the bottom: at height 600, y = 10
  // becomes 590.
  auto toScreen = [](float x, float y) { return Vector2(x, float(Screen::height()) - y); };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag makes pause and resume come in pairs: SHOWN can also arrive without an
            // earlier minimise, and then no resume is sent.
            if (!minimized_) Engine::Get().SendApplicationPause(true);
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) Engine::Get().SendApplicationPause(false);
            minimized_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Get().SendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A key let go while another window has the focus may send no release here and would
            // stay held, so held keys are released first.
            Input::ReleaseAllKeys();
            Engine::Get().SendApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(drawableWidth(), drawableHeight()); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key counts as one press.
        if (!e.key.repeat) Input::SetKey(MapKey(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Skips mouse events that SDL makes from touches, which arrive as finger events below.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          EventSystem::PointerDown(EventSystem::kMouseId, toScreen(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          EventSystem::PointerUp(EventSystem::kMouseId, toScreen(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          EventSystem::PointerMove(EventSystem::kMouseId, toScreen(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERUP);
        // Finger positions run from 0 to 1 with y downwards: (0.25, 0.1) on 800x600 becomes (200,
        // 540).
        Vector2 p(e.tfinger.x * Screen::width(), (1.f - e.tfinger.y) * Screen::height());
        if (e.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, p);
        else if (e.type == SDL_FINGERUP) EventSystem::PointerUp(id, p);
        else EventSystem::PointerMove(id, p);
        break;
      }
      default: break;
    }
  }
  return open;
}

}  // namespace engine
