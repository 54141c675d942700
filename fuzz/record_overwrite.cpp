// FromJsonOverwrite on a component with every kind of field, unfiltered and through the progress filter
// (how the game applies a stored record). Properties checked on every input: a refused text changes
// nothing; an accepted one leaves a record that reads back to itself, written byte for byte as the
// JSON library's dump of the field tree writes it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/data/record.h"
#include "engine/data/internal/value_codec.h"
#include "tests/engine/data/fixtures.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// As the game loads a saved record: only the progress fields are read, whatever else the text holds.
void CheckProgressOnly(std::string_view text) {
  engine::fixtures::Everything target;
  const std::string before = engine::ToJson(target);
  const engine::RecordResult r = engine::FromJsonOverwrite(text, target, engine::kProgress);
  const std::string after = engine::ToJson(target);
  if (!r) {
    Check(!r.error.empty(), "a refusal through the progress filter says why");
    Check(after == before, "a record refused through the progress filter changes nothing");
    return;
  }
  engine::fixtures::Everything copy;
  const std::string written = engine::ToJson(target, engine::kProgress);
  Check(static_cast<bool>(engine::FromJsonOverwrite(written, copy, engine::kProgress)),
        "a written progress record reads back");
  Check(engine::ToJson(copy, engine::kProgress) == written, "a written progress record reads back to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckProgressOnly(text);
  engine::fixtures::Everything target;
  const std::string before = engine::ToJson(target);
  engine::RecordResult r = engine::FromJsonOverwrite(text, target);
  const std::string after = engine::ToJson(target);
  if (!r) {
    Check(!r.error.empty(), "a refusal says why");
    Check(after == before, "a refused record changes nothing");
    return 0;
  }
  const engine::ReflectedClass& cls = engine::Reflection::Entry<engine::fixtures::Everything>();
  Check(engine::FieldsToJson(cls, &target).dump() == after, "a record is written as the tree dump writes it");
  engine::fixtures::Everything copy;
  engine::RecordResult again = engine::FromJsonOverwrite(after, copy);
  Check(static_cast<bool>(again), "a written record reads back");
  Check(engine::ToJson(copy) == after, "a written record reads back to the same values");
  return 0;
}
