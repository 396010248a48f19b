// The fuzz target for the Linux start runs no window and no message loop: there is no running
// instance to hand over to, as without a session bus.
#include "platform/SingleInstance.h"

namespace mfx {

void SetSingleInstance(const std::string& /*appId*/) {}

} // namespace mfx
