// The CLIPBOARD selection of another X client, read with a deadline. QClipboard waits up to
// five seconds for an owner that does not answer, and nothing can shorten that wait; this
// reader asks on an X connection of its own, so a frozen owner holds the window up only until
// the deadline.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace mfx::qt {

// The selection's text (UTF8_STRING, else STRING), or nothing when the selection has no owner,
// the owner offers no text, or its answer is not complete within `wait` of the call.
std::optional<QString> ReadClipboardSelection(std::chrono::milliseconds wait);

} // namespace mfx::qt
