#pragma once
// The 2D pass that runs after the 3D scene each frame: the UI registers itself here so the
// renderer needs no knowledge of widgets. `draw` is false in headless runs.
namespace engine {

using OverlayPassFn = void (*)(bool draw);
void SetOverlayPass(OverlayPassFn fn);
OverlayPassFn GetOverlayPass();

}  // namespace engine
