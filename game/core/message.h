#pragma once

namespace frostpick::Helpers {

// Base of every bus message. Messages are plain values made by the poster; the bus keeps no reference
// to one after Post returns. Subscribers are keyed by the exact message type, never by a base.
struct Message {};

}  // namespace frostpick::Helpers
