#pragma once
// Marks a flying coin text; it carries no data and does nothing by itself.
#include "engine/core/Component.h"

class FlyText : public engine::Component {};
