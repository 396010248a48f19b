// Resources of the program: icons and strings by id.
#pragma once

#include <string>

#include "platform/WinDefs.h"

namespace mfx {

HICON LoadIcon(UINT nIDResource);
// The string resource as single-byte text (the micro sign is the byte 0xB5); empty when absent.
std::string LoadString(UINT nID);

} // namespace mfx
