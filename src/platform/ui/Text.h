#pragma once
// A text label: UTF-8 text in the UI font (Font::defaultFont), laid out in
// its rectangle with 9-way alignment, wrapped at the rectangle's width when
// `wrap` is on (otherwise only at '\n', running past the edges), and with
// `bestFit` shrunk or grown to the largest whole size from minSize to
// maxSize that fits the rectangle. Sizes are em sizes in canvas units; the
// glyphs are rasterised at the size they take on screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1.f;

    Text();
    static void describe(TypeBuilder<Text>& t);

    // The size the text takes in a box of `box` canvas units: fontSize, or the best fit.
    int shownSize(glm::vec2 box) const;
    // Width and height of the text at fontSize without wrapping (0 × 0 without a font).
    glm::vec2 preferredSize() const;
    // Width and height at fontSize wrapped to `wrapWidth` (≤ 0: no wrapping).
    glm::vec2 measure(float wrapWidth) const;

    void appendGeometry(UiDrawList& list, const UiFrame& frame,
                        const std::optional<UiClipRect>& clip) override;

  private:
    struct Quad {
        glm::vec2 lo, hi, uvLo, uvHi;
    };
    struct Key {
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool wrap = false, bestFit = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0, canvasScale = 0;
        glm::vec2 rectMin{0.f}, rectMax{0.f};
        const Font* font = nullptr;
        uint64_t atlasGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    void rebuild(const Font& font, const UiFrame& frame);

    Key cachedKey_;
    std::string cachedText_;
    std::shared_ptr<Font> cachedFont_;  // keeps the keyed font's address from being reused
    bool cached_ = false;
    std::vector<Quad> quads_;
};

}  // namespace engine
