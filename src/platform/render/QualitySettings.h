#pragma once
// The renderer's quality level, 0 (lowest) to 3 (highest, the default), for
// the run. Lower levels draw less: objects farther than the level's draw
// distance are skipped, and level 0 draws no blob shadows.
namespace engine {

class QualitySettings {
  public:
    static constexpr int levels = 4;
    static int level() { return level_; }
    // Sets the level; values outside 0..3 are clamped.
    static void setLevel(int level);
    // Metres beyond which nothing is drawn at the current level (infinite at the highest).
    static float drawDistance();
    static bool blobShadows() { return level_ > 0; }

  private:
    static inline int level_ = levels - 1;
};

}  // namespace engine
