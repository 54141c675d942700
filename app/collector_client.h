#pragma once
#include <memory>

#include "game/publisher/collector_transport.h"

namespace frostpick {

// The platform's HTTP client for the analytics collector, or nullptr where the platform has none (the
// browser build: events stay in the queue). Chosen at build time by FROSTPICK_HTTP_UPLOAD.
std::unique_ptr<Publisher::ICollectorTransport> MakeCollectorTransport();

}  // namespace frostpick
