#include "game/feel/save_transfer.h"

#include <utility>

namespace frostpick {
namespace {

SaveTransfer::Actions& Offered() {
  static SaveTransfer::Actions actions;
  return actions;
}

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
