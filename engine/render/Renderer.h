#pragma once
// Draws the frame: the scene's primitives through each camera, outlines, particles, debug lines,
// then the 2D overlay (canvases and OnGUI). Without a window it draws nothing but still runs
// the overlay pass, so headless runs call OnGUI like windowed ones.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class Window;
struct GlState;

class Renderer : public Module {
 public:
  Renderer();
  ~Renderer() override;

  // Starts drawing into the window's GL context (set up ImGui and the GL objects).
  bool AttachWindow(Window* window, std::string* error = nullptr);
  void DetachWindow();
  bool drawing() const { return gl_ != nullptr; }

  void Render() override;
  // Writes the last drawn frame as PNG; false without a frame or when the file cannot be written.
  bool SaveScreenshot(const std::string& path) const;

  // Milliseconds the latest frame took to draw (CPU side, including the GPU finish when asked).
  double lastFrameMs() const { return lastFrameMs_; }
  void SetFinishEachFrame(bool on) { finish_ = on; }

 private:
  void DrawScene();
  std::unique_ptr<GlState> gl_;
  Window* window_ = nullptr;
  double lastFrameMs_ = 0;
  bool finish_ = false;
};

}  // namespace engine
