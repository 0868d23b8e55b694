#pragma once

// Tells the desktop who the program is: its name and version, the desktop
// entry its windows belong to, and the icon they show. Once, after the
// application object exists and before the first window.
void applyProgramIdentity();
