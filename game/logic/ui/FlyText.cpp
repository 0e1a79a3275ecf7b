#include "game/logic/ui/FlyText.h"
