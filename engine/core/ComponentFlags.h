#pragma once
// Kind bits of engine components. An object keeps the union of its components' bits, so a
// per-frame walk over a hierarchy can skip, without any type test, the objects that carry
// nothing it handles.
#include <cstdint>

namespace engine::component_flags {

inline constexpr uint32_t kRectTransform = 1u << 0;
inline constexpr uint32_t kCanvas = 1u << 1;
inline constexpr uint32_t kCanvasGroup = 1u << 2;
inline constexpr uint32_t kRectMask = 1u << 3;
inline constexpr uint32_t kGraphic = 1u << 4;
inline constexpr uint32_t kLayoutGroup = 1u << 5;
inline constexpr uint32_t kContentSizeFitter = 1u << 6;
inline constexpr uint32_t kScrollRect = 1u << 7;
inline constexpr uint32_t kCollider = 1u << 8;
inline constexpr uint32_t kRigidbody = 1u << 9;
// A component on the object overrides OnTriggerEnter / OnTriggerStay / OnTriggerExit.
inline constexpr uint32_t kTriggerEnter = 1u << 10;
inline constexpr uint32_t kTriggerStay = 1u << 11;
inline constexpr uint32_t kTriggerExit = 1u << 12;

}  // namespace engine::component_flags
