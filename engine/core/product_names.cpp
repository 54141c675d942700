/*
 * Holds one process-wide set of names, built with its defaults on first use, replaced whole by the
 * setter and read afresh for each environment lookup.
 */
#include "engine/core/product_names.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

ProductNames& Names() {
  static ProductNames names;
  return names;
}

}  // namespace

void SetProductNames(ProductNames names) { Names() = std::move(names); }

const ProductNames& CurrentProductNames() { return Names(); }

const char* ProductEnvironment(std::string_view name) {
  const std::string variable = Names().envPrefix + std::string(name);
  return std::getenv(variable.c_str());
}

}  // namespace engine
