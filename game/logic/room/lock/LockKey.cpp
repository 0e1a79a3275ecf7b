#include "game/logic/room/lock/LockKey.h"
