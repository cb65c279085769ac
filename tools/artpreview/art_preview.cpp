// Throwaway art checker: renders SVGs through SDL2_image (nanosvg) exactly as the game loads them.
//   art_preview render OUT_DIR FILE.svg...      one PNG per file, a line of stats per file, sheet.png
//   art_preview compose OUT.png W H FILE[@X,Y]...  stacks files; without @X,Y a file goes to its viewBox origin
// Build: g++ -std=c++20 -O1 art_preview.cpp -o /tmp/art_preview $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both shares run from 0 to 1, but over different totals: visible is a part of the whole picture,
// greyShare a part of the visible pixels alone.
struct Stats {
    double visible = 0;    // share of pixels with alpha > 8
    double greyShare = 0;  // share of visible pixels with low saturation
    bool touchesEdge = false;
};

// Returns a surface that the caller must free, or null after printing the reason. The conversion
// gives every picture the same layout, bytes in the order red, green, blue, alpha, which Measure()
// relies on.
SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) {
        std::printf("FAIL %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

Stats Measure(SDL_Surface* s) {
    Stats st;
    long visible = 0;
    long grey = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, as a surface may pad its rows beyond four bytes per pixel.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            // Nearly transparent pixels are skipped before any count, so a faint fringe at the
            // border does not set touchesEdge.
            if (p[3] <= 8) {
                continue;
            }
            ++visible;
            int mx = std::max({p[0], p[1], p[2]});
            int mn = std::min({p[0], p[1], p[2]});
            // The spread between the strongest and weakest channel stands for saturation. (120,
            // 125, 130) has a spread of 10 and counts as grey, (120, 125, 132) has 12 and does
            // not. Black and white count as grey too.
            if (mx - mn < 12) {
                ++grey;
            }
            if (x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1) {
                st.touchesEdge = true;
            }
        }
    }
    st.visible = static_cast<double>(visible) / (static_cast<double>(s->w) * s->h);
    // A picture with no visible pixels gets 0 instead of a division by zero.
    st.greyShare = visible > 0 ? static_cast<double>(grey) / visible : 0;
    return st;
}

// Drops the folders and the last extension only: "art/bike.red.svg" becomes "bike.red".
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void Checker(SDL_Surface* dst, SDL_Rect area) {
    const int cell = 16;
    for (int y = area.y; y < area.y + area.h; y += cell) {
        for (int x = area.x; x < area.x + area.w; x += cell) {
            // Tiles at the right and bottom are cut to fit the area. In a sheet cell 250 pixels
            // high, 15 full tiles cover 240 and the last one is 10 high.
            SDL_Rect r{x, y, std::min(cell, area.x + area.w - x), std::min(cell, area.y + area.h - y)};
            // Counted from the area's own corner, so the pattern begins with a dark tile wherever
            // the area lies.
            bool dark = (((x - area.x) / cell) + ((y - area.y) / cell)) % 2 == 0;
            SDL_FillRect(dst, &r, dark ? SDL_MapRGB(dst->format, 200, 200, 200) : SDL_MapRGB(dst->format, 235, 235, 235));
        }
    }
}

// Goes on after a file that fails to load, so one run reports all of them, and returns 1 if there
// was such a file. The cell follows from the index in the list, so a failed file leaves its cell
// empty and the others keep their places.
int Render(const std::string& outDir, const std::vector<std::string>& files) {
    const int cellW = 300;
    const int cellH = 290;
    const int cols = 8;
    // Rounds up: 9 files give (9 + 7) / 8 = 2 rows.
    int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 60, 80));
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13);
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SDL_Surface* s = LoadRgba(files[i]);
        if (s == nullptr) {
            ++failures;
            continue;
        }
        std::string name = BaseName(files[i]);
        Stats st = Measure(s);
        std::printf("%-34s %5dx%-5d visible %5.1f%%  grey %5.1f%%%s\n", name.c_str(), s->w, s->h, st.visible * 100,
                    st.greyShare * 100, st.touchesEdge ? "  edge" : "");
        IMG_SavePNG(s, (outDir + "/" + name + ".png").c_str());
        int col = static_cast<int>(i) % cols;
        int row = static_cast<int>(i) / cols;
        // A margin of 6 on the left, right and top. The height gives up 40 so that a strip for the
        // label stays free: the picture area ends at 256 of 290 and the text starts at 262.
        SDL_Rect area{col * cellW + 6, row * cellH + 6, cellW - 12, cellH - 40};
        Checker(sheet, area);
        // The 1.0 keeps small pictures at their own size. A 576x300 picture in the 288x250 area
        // gets min(1, 0.5, 0.83) = 0.5, so it is drawn at 288x150 and centred with 50 above and
        // below.
        double scale = std::min({1.0, static_cast<double>(area.w) / s->w, static_cast<double>(area.h) / s->h});
        SDL_Rect dst{0, 0, static_cast<int>(s->w * scale), static_cast<int>(s->h * scale)};
        dst.x = area.x + (area.w - dst.w) / 2;
        dst.y = area.y + (area.h - dst.h) / 2;
        // With blending, the checker shows through the transparent parts.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(s, nullptr, sheet, &dst);
        // Without the font the sheet is still drawn, just without labels.
        if (font != nullptr) {
            std::string label = name + "  " + std::to_string(s->w) + "x" + std::to_string(s->h);
            SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Rect tr{area.x, area.y + area.h + 6, text->w, text->h};
            SDL_BlitSurface(text, nullptr, sheet, &tr);
            SDL_FreeSurface(text);
        }
        SDL_FreeSurface(s);
    }
    IMG_SavePNG(sheet, (outDir + "/sheet.png").c_str());
    SDL_FreeSurface(sheet);
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    std::printf("%zu files, %d failed\n", files.size(), failures);
    return failures == 0 ? 0 : 1;
}

// Reads the first two numbers of the viewBox from the file's text. Fractions are cut toward zero,
// so "-12.5 40 ..." gives -12 and 40. Without a match it returns false and leaves x and y as they
// were.
bool ViewBoxOrigin(const std::string& path, int& x, int& y) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::smatch m;
    std::string text = ss.str();
    if (!std::regex_search(text, m, std::regex(R"(viewBox="\s*(-?[0-9.]+)[ ,]+(-?[0-9.]+))"))) {
        return false;
    }
    x = static_cast<int>(std::stod(m[1]));
    y = static_cast<int>(std::stod(m[2]));
    return true;
}

// Draws the items in the order given, so later ones cover earlier ones. The first file that cannot
// be loaded ends the run with 1, and no picture is written.
int Compose(const std::string& out, int w, int h, const std::vector<std::string>& items) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    Checker(canvas, SDL_Rect{0, 0, w, h});
    for (const std::string& item : items) {
        std::string path = item;
        int x = 0;
        int y = 0;
        auto at = item.find('@');
        if (at != std::string::npos) {
            path = item.substr(0, at);
            // "wheel.svg@40,-8" loads wheel.svg and places its top left corner at 40, -8.
            std::sscanf(item.c_str() + at + 1, "%d,%d", &x, &y);
        } else {
            // The result can be ignored, because x and y keep their 0, 0 when there is no viewBox
            // to read.
            ViewBoxOrigin(path, x, y);
        }
        SDL_Surface* s = LoadRgba(path);
        if (s == nullptr) {
            return 1;
        }
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
    }
    IMG_SavePNG(canvas, out.c_str());
    SDL_FreeSurface(canvas);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_preview render OUT_DIR FILES... | compose OUT.png W H FILES...\n");
        return 2;
    }
    // No SDL subsystem is needed, since surfaces live in plain memory and no window is opened.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    std::string mode = argv[1];
    // Remains 2, the same code as for the usage message, when the mode is unknown or compose has
    // too few arguments.
    int rc = 2;
    if (mode == "render") {
        std::vector<std::string> files(argv + 3, argv + argc);
        // Sorting by path makes the sheet's layout independent of the order of the arguments.
        // Compose keeps that order, because there it decides what lies on top.
        std::sort(files.begin(), files.end());
        rc = Render(argv[2], files);
    } else if (mode == "compose" && argc >= 6) {
        rc = Compose(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::vector<std::string>(argv + 5, argv + argc));
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return rc;
}
