/*
 * Start records the unzoomed follow offset and, if there is a rig, its orbits; Zoom scales from
 * that record, while input goes straight to the rig's axes.
 */
#include "game/logic/camera/CameraThirdPerson.h"

namespace Game {

void CameraThirdPerson::Start() {
  _followOffsetOrigin = _followOffset;
  if (auto* rig = _orbitRig.get()) _orbitOrigin.emplace(rig->orbits.begin(), rig->orbits.end());
}

void CameraThirdPerson::Zoom(float zoom) {
  // Before Start the recorded offset is still zero, and scaling it would wipe `_followOffset`.
  if (!_orbitOrigin) return;
  if (auto* rig = _orbitRig.get()) {
    for (size_t i = 0; i < rig->orbits.size() && i < _orbitOrigin->size(); ++i) {
      // A recorded radius of 8 becomes 4 at zoom 0.5 and is 8 again at zoom 1.
      rig->orbits[i] = {(*_orbitOrigin)[i].height * zoom, (*_orbitOrigin)[i].radius * zoom};
    }
  }
  _followOffset = _followOffsetOrigin * zoom;
}

void CameraThirdPerson::UpdateInput(const engine::Vector3& input) {
  if (auto* rig = _orbitRig.get()) {
    rig->xAxis.inputAxisValue = input.x;
    rig->yAxis.inputAxisValue = input.y;
  }
}

}  // namespace Game
