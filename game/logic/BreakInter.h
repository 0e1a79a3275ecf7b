#pragma once
// An empty marker component of the scenes; it holds nothing and does nothing.
#include "engine/core/Component.h"

class BreakInter : public engine::Component {};
