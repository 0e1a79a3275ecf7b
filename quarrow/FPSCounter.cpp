#include "quarrow/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/text/NumberText.h"

namespace Quarrow {

void FPSCounter::Start() {
  timeleft = updateInterval;
  textStyle.fontStyle = engine::FontStyle::Bold;
  textStyle.normal.textColor = engine::Color(1, 1, 1, 1);
  textStyle.fontSize = 25;
}

void FPSCounter::Update() {
  float dt = engine::Time::deltaTime();
  // A frame of no game time (time scale 0) has no rate; counting it would show NaN or infinity.
  if (dt <= 0) return;
  timeleft -= dt;
  accum += engine::Time::timeScale() / dt;
  ++frames;
  if (timeleft <= 0) {
    fps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void FPSCounter::OnGUI() {
  engine::GUI::Label(engine::Rect{15, 80, 100, 25}, engine::text::FormatPattern(fps, "0.00") + "FPS", textStyle);
}

}  // namespace Quarrow
