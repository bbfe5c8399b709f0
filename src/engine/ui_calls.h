// The front ends reach the game's outlet under the turn engine's name.
#pragma once

#include "state/ui_calls.h"
