// adart: draws the pictures of the ad layer into the streaming folder: the
// consent screens' splash and two consent pictures (512 x 512 JPEGs, named
// with the game id as the game reads them) and the icons of the promoted
// games of the shipped documents (icons/PACKAGE.png, 256 x 256). Drawn here,
// so the game ships no picture from elsewhere; the same run always writes the
// same bytes. With --feed it draws the news feed's ten pictures instead
// (newsN.png, 256 x 256, N from 0 to 9).
//
//   adart OUT_DIR GAME_ID
//   adart --feed OUT_DIR
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sys/stat.h>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Size = 512;
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
using Rgb = std::array<std::uint8_t, 3>;

class Picture {
  public:
    explicit Picture(Rgb background, int size = Size) : size_(size), pixels_(static_cast<size_t>(size * size * 3)) {
        rect(0, 0, size, size, background);
    }

    void rect(int x0, int y0, int x1, int y1, Rgb colour) {
        for (int y = std::max(0, y0); y < std::min(size_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(size_, x1); ++x) set(x, y, colour, 1);
    }
    void disc(int cx, int cy, int r, Rgb colour) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) set(x, y, colour, 1);
    }
    // A thick line from (x0, y0) to (x1, y1).
    void line(float x0, float y0, float x1, float y1, float width, Rgb colour) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                float dx = x1 - x0, dy = y1 - y0;
                float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
                float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
                if (ex * ex + ey * ey <= width * width / 4) set(x, y, colour, 1);
            }
    }
    // Text centred on cx with its baseline at y.
    void text(const stbtt_fontinfo& font, const std::string& text, float height, int cx, int y, Rgb colour) {
        const float scale = stbtt_ScaleForPixelHeight(&font, height);
        int width = 0;
        for (char c : text) {
            int advance, bearing;
            stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
            width += static_cast<int>(std::lround(advance * scale));
        }
        int pen = cx - width / 2;
        for (char c : text) {
            int w, h, xoff, yoff, advance, bearing;
            unsigned char* glyph = stbtt_GetCodepointBitmap(&font, 0, scale, c, &w, &h, &xoff, &yoff);
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    set(pen + xoff + gx, y + yoff + gy, colour, glyph[gy * w + gx] / 255.f);
            stbtt_FreeBitmap(glyph, nullptr);
            stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
            pen += static_cast<int>(std::lround(advance * scale));
        }
    }
    bool writeJpeg(const std::string& path) const {
        return stbi_write_jpg(path.c_str(), size_, size_, 3, pixels_.data(), 90) != 0;
    }
    bool writePng(const std::string& path) const {
        return stbi_write_png(path.c_str(), size_, size_, 3, pixels_.data(), size_ * 3) != 0;
    }

  private:
    void set(int x, int y, Rgb colour, float alpha) {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
        std::uint8_t* p = &pixels_[static_cast<size_t>((y * size_ + x) * 3)];
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(std::lround(p[i] * (1 - alpha) + colour[static_cast<size_t>(i)] * alpha));
    }
    int size_;
    std::vector<std::uint8_t> pixels_;
};

constexpr Rgb Navy{24, 48, 74}, Gold{233, 196, 106}, Teal{42, 157, 143}, White{240, 244, 246},
    Black{20, 20, 20}, Panel{250, 250, 247}, Ink{38, 50, 56};

Picture splash(const stbtt_fontinfo& font) {
    Picture p(Navy);
    p.rect(96, 170, 416, 320, Teal);
    for (int x = 112; x < 400; x += 60) p.rect(x, 190, x + 44, 240, White);
    p.disc(170, 330, 34, Black);
    p.disc(350, 330, 34, Black);
    p.text(font, "BUSLINE", 64, Size / 2, 120, Gold);
    p.text(font, "City bus driver", 30, Size / 2, 430, White);
    return p;
}

// The consent picture; ticked draws the tick in the box.
Picture consent(const stbtt_fontinfo& font, bool ticked) {
    Picture p(Navy);
    p.rect(32, 32, 480, 480, Panel);
    p.text(font, "Your privacy", 40, Size / 2, 100, Ink);
    p.text(font, "We and our ad partners use", 24, Size / 2, 160, Ink);
    p.text(font, "data from this device to show", 24, Size / 2, 192, Ink);
    p.text(font, "ads that suit you and to count", 24, Size / 2, 224, Ink);
    p.text(font, "how the game is played.", 24, Size / 2, 256, Ink);
    p.rect(72, 300, 116, 344, Ink);
    p.rect(76, 304, 112, 340, ticked ? Teal : Panel);
    if (ticked) {
        p.line(82, 322, 92, 334, 6, White);
        p.line(92, 334, 108, 310, 6, White);
    }
    p.text(font, "I agree", 28, 200, 332, Ink);
    p.rect(176, 390, 336, 446, Teal);
    p.text(font, "OK", 30, Size / 2, 428, White);
    return p;
}

// The icon of a promoted game: a rounded tile in its colour with its initials.
struct Promoted {
    const char* packageId;
    const char* initials;
    Rgb colour;
};
constexpr Promoted PromotedGames[] = {
    {"com.example.citycoach", "CC", {231, 111, 81}},
    {"com.example.truckroute", "TR", {42, 157, 143}},
    {"com.example.taxishift", "TS", {233, 196, 106}},
};

Picture icon(const stbtt_fontinfo& font, const Promoted& game) {
    constexpr int S = 256;
    Picture p(Navy, S);
    p.rect(24, 8, S - 24, S - 8, game.colour);
    p.rect(8, 24, S - 8, S - 24, game.colour);
    for (int cx : {24, S - 24})
        for (int cy : {24, S - 24}) p.disc(cx, cy, 16, game.colour);
    p.text(font, game.initials, 120, S / 2, 172, White);
    return p;
}

// A news picture: a headline band and a few shapes in the colours of picture n.
Picture news(const stbtt_fontinfo& font, int n) {
    constexpr int S = 256;
    constexpr Rgb colours[] = {{231, 111, 81}, {42, 157, 143}, {233, 196, 106}, {38, 70, 83},
                               {244, 162, 97}, {106, 76, 147}, {25, 130, 196}, {138, 201, 38},
                               {255, 89, 94}, {95, 95, 95}};
    const Rgb colour = colours[n % 10];
    Picture p(Panel, S);
    p.rect(0, 0, S, 72, colour);
    p.text(font, "NEWS " + std::to_string(n + 1), 44, S / 2, 52, White);
    p.rect(24, 96, 120, 232, colour);
    for (int row = 0; row < 5; ++row) p.rect(136, 100 + row * 28, S - 24 - (row % 2) * 30, 112 + row * 28, Ink);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const bool feed = argc == 3 && std::string(argv[1]) == "--feed";
    if (argc != 3) {
        std::cerr << "usage: adart OUT_DIR GAME_ID | adart --feed OUT_DIR\n";
        return 2;
    }
    std::ifstream file(FontFile, std::ios::binary);
    std::vector<unsigned char> fontData((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (fontData.empty() || !stbtt_InitFont(&font, fontData.data(), 0)) {
        std::cerr << "adart: cannot read the font " << FontFile << "\n";
        return 1;
    }
    if (feed) {
        bool ok = true;
        for (int n = 0; n < 10; ++n)
            ok = ok && news(font, n).writePng(std::string(argv[2]) + "/news" + std::to_string(n) + ".png");
        if (!ok) std::cerr << "adart: cannot write into " << argv[2] << "\n";
        return ok ? 0 : 1;
    }
    const std::string prefix = std::string(argv[1]) + "/" + argv[2];
    bool ok = splash(font).writeJpeg(prefix + "UserSplash.jpg") &&
              consent(font, false).writeJpeg(prefix + "ConsentS1.jpg") &&
              consent(font, true).writeJpeg(prefix + "ConsentS2.jpg");
    const std::string icons = std::string(argv[1]) + "/icons/";
    mkdir(icons.c_str(), 0755);
    for (const Promoted& game : PromotedGames)
        ok = ok && icon(font, game).writePng(icons + game.packageId + ".png");
    if (!ok) {
        std::cerr << "adart: cannot write into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
