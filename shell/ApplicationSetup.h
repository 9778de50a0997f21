#pragma once

// What the program settles before its application object exists, once: the
// web engine's flags (WebEngineFlags.h) and the GL context the engine of the
// document pages shares with the widgets. Tests that start the web engine or
// show windows as the program does call it in their main as the program does.
void PrepareApplication();
