// Whether the player has finished a play before: the eating screen marks it, and from then on the
// screens ask for their extra ads.
#pragma once

// True once the eating screen has been reached in this or an earlier launch.
bool isSecondTimePlay();
// Remembers for good that a play has been finished (written to the settings store).
void markSecondTimePlay();
