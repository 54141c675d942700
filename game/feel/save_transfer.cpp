#include "game/feel/save_transfer.h"

#include <utility>

#include "game/core/world_state.h"

namespace frostpick {
namespace {

// One world's: the page offers moving the save of the game it runs.
SaveTransfer::Actions& Offered() { return Helpers::WorldState<SaveTransfer::Actions>::Current(); }

}  // namespace

void SaveTransfer::Offer(Actions actions) { Offered() = std::move(actions); }
bool SaveTransfer::Available() { return Offered().exportSave && Offered().importSave; }
void SaveTransfer::Export() {
  if (Offered().exportSave) Offered().exportSave();
}
void SaveTransfer::Import() {
  if (Offered().importSave) Offered().importSave();
}

}  // namespace frostpick
