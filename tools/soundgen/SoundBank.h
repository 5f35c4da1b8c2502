#pragma once
// The game's sounds, each made from a recipe of oscillators, envelopes and
// filtered noise. Everything is computed from fixed seeds, so a build makes
// the same files every time.
#include <string>
#include <vector>

namespace soundgen {

class SoundBank {
  public:
    // Every sound the bank can make, in a fixed order.
    static const std::vector<std::string>& names();
    // Makes the sound `name` at `sampleRate`; false for a name the bank does not know.
    static bool make(const std::string& name, int sampleRate, std::vector<float>& out);
};

}  // namespace soundgen
