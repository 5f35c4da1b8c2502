#pragma once
// How the game's process asks glibc's malloc to keep its memory: one arena
// for all threads, and freed blocks kept for reuse instead of handed back to
// the kernel every frame. Called first thing in main (and by the benchmarks
// that run the game in-process).
namespace engine {

struct MallocPolicy {
    static void apply();
};

}  // namespace engine
