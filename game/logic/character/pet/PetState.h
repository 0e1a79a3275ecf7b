#pragma once
// Life cycle of a pet in the world.
enum class PetState : int { NON = 0, IN_ROAD = 1, GOTO_ROOM = 2, WORKING = 3, IN_STEAL = 4, IN_REWARDED = 5 };
