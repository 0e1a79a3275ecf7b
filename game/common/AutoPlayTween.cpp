#include "game/common/AutoPlayTween.h"
