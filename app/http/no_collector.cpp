// Platforms without an HTTP client in the program: analytics stay in the local queue.
#include "app/collector_client.h"

namespace frostpick {

std::unique_ptr<Publisher::ICollectorTransport> MakeCollectorTransport() { return nullptr; }

}  // namespace frostpick
