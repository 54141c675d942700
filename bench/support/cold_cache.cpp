#include "bench/support/cold_cache.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace bench {

void EvictCaches() {
  constexpr size_t kBytes = size_t{128} << 20;  // 4x the 32 MB of the machine the figures come from
  constexpr size_t kLine = 64;
  static std::vector<unsigned char> buffer(kBytes);
  for (size_t i = 0; i < buffer.size(); i += kLine) ++buffer[i];
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

}  // namespace bench
