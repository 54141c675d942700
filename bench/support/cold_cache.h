#pragma once

namespace bench {

// Pushes this process's data out of the CPU caches by writing a buffer several times the size of a
// desktop's last-level cache. For work that runs once in the game, after other work (a level's build
// and teardown): a benchmark that repeats it back to back otherwise finds a small case's whole memory
// still cached from the last repetition, and a big case's not, and reads the difference as growth.
void EvictCaches();

}  // namespace bench
