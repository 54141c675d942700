#pragma once
#include "engine/data/reflection.h"

namespace frostpick::Persistence {

// The mark of a saved progress field: the data layer's progress flag. A state object registers its
// progress fields with `f.Progress("level", &Pickaxe::level_)` (the same as
// `f.Field("level", &Pickaxe::level_, GameProgressField)`); they are serialized, hidden from
// designers, and are the only fields a saved record carries.
inline constexpr unsigned GameProgressField = engine::kProgress;

}  // namespace frostpick::Persistence
