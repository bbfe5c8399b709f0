// The front ends reach the game's outlet under the turn engine's name.
#pragma once

#include "state/front_end.h"
