#pragma once

// Tells the desktop who the program is: its name and version and the desktop
// entry its windows belong to. Once, after the application object exists and
// before the first window.
void applyProgramIdentity();

// Gives the program's windows the menu's icon. Decoding its images takes
// longer than anything else before a first frame, and the desktop takes an
// icon as well from a window already shown, so this may come after it.
void applyProgramIcon();
