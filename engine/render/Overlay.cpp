/*
 * Holds one process-wide pass pointer, null until set; setting again replaces it.
 */
#include "engine/render/Overlay.h"

namespace engine {
namespace {
OverlayPassFn g_pass = nullptr;
}
void SetOverlayPass(OverlayPassFn fn) { g_pass = fn; }
OverlayPassFn GetOverlayPass() { return g_pass; }
}  // namespace engine
