// The Master level's look-ahead games are played by the turn engine: this
// hands the Master (robot/master.h) the way to play a copy of the table on,
// and the casino the Master's own choice of bet.
#pragma once

namespace quorbis {

// Idempotent; the start of every game calls it.
void InstallMasterLookAhead();

}  // namespace quorbis
