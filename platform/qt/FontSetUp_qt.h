// Fontconfig reads its whole configuration (some dozens of XML files) the first time anything
// measures a text, which the first dialog does at once. Begun on a thread of its own before the
// application is made, that reading overlaps with Qt's own set-up and the display's connection.
#pragma once

namespace mfx::qt {

// Begins the font configuration's set-up on a thread of its own (once per process).
void StartFontSetUp();
// Waits until that set-up is done; returns at once when it was never begun or is done already.
void AwaitFontSetUp();

} // namespace mfx::qt
