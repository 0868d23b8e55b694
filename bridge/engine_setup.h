#pragma once

// Settings the web engine reads once, before the application object exists.
void prepareEngine();
