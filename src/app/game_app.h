#pragma once

#include "app/app_options.h"

namespace sudsy {

// Runs the game: opens the store, loads the first scene and drives the frame loop until the run ends.
// Returns the process exit code.
int RunGame(const AppOptions& options);

} // namespace sudsy
