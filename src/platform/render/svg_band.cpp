/*
 * Rasterises an SVG in pieces and joins them. RowsOf divides a picture's height into bands,
 * Rasterise renders one pixel rectangle of the full-size picture by rewriting the root element's
 * view box, and Stitch copies finished bands, given top to bottom, into one surface. The functions
 * share no state, and the two that make surfaces return null with an error text on failure.
 */
#include "platform/render/svg_band.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "platform/render/picture_size.h"

namespace sudsy::SvgBand {
namespace {

// The root's view box, or its width and height from the origin when it has none.
bool ViewBox(const pugi::xml_node& svg, double (&box)[4]) {
    if (!PictureSize::ReadViewBox(svg.attribute("viewBox").value(), box)) {
        box[0] = 0.0;
        box[1] = 0.0;
        box[2] = svg.attribute("width").as_double();
        box[3] = svg.attribute("height").as_double();
    }
    // A missing width or height reads as 0, so a root with neither a view box nor a size is
    // refused here.
    return box[2] > 0.0 && box[3] > 0.0;
}

std::string Number(double value) {
    char text[32];
    // to_chars ignores the locale, so the decimal separator is always a point, as SVG needs, and
    // it writes the shortest text that reads back as the same double.
    const auto [end, ec] = std::to_chars(std::begin(text), std::end(text), value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace

Rows RowsOf(int height, int index, int count) {
    // Each band ends where the next begins, so rounding leaves no gap or overlap: height 10 in 3
    // bands has edges 0, 3, 6, 10. The product is 64-bit so that a large height cannot overflow,
    // and `count` must not be 0.
    const auto at = [&](int i) { return static_cast<int>(static_cast<long long>(height) * i / count); };
    return {at(index), at(index + 1)};
}

SurfacePtr Rasterise(std::string_view svg, glm::ivec2 size, PixelArea area, std::string& error) {
    pugi::xml_document document;
    if (!document.load_buffer(svg.data(), svg.size(), pugi::parse_default)) {
        error = "damaged SVG";
        return nullptr;
    }
    pugi::xml_node root = document.document_element();
    double box[4];
    if (!ViewBox(root, box) || size.x <= 0 || size.y <= 0 || area.Empty()) {
        error = "SVG without a size to cut into bands";
        return nullptr;
    }
    // A picture whose own size has another shape than its view box is letterboxed as a whole; it is not cut.
    const double width = root.attribute("width").as_double(box[2]);
    const double height = root.attribute("height").as_double(box[3]);
    // The tolerance is relative, a thousandth of the view box's ratio. For a 200 x 100 box, 400 x
    // 200 passes, but 400 x 201 has a ratio of about 1.990 against 2 and is refused. A missing
    // width or height takes the box's own.
    if (width <= 0.0 || height <= 0.0 || std::abs(width / height - box[2] / box[3]) > 1e-3 * (box[2] / box[3])) {
        error = "SVG whose width and height disagree with its view box";
        return nullptr;
    }
    // The picture's units per pixel across and down.
    const double unitsPerColumn = box[2] / size.x;
    // With a 100 x 50 view box drawn at 200 x 100 pixels, a row is 0.5 units, so an area at y 20
    // and 30 rows high becomes top 10 and height 15.
    const double unitsPerRow = box[3] / size.y;
    const double left = box[0] + unitsPerColumn * area.x;
    const double top = box[1] + unitsPerRow * area.y;
    const double wide = unitsPerColumn * area.w;
    const double tall = unitsPerRow * area.h;
    // An attribute already present is overwritten, since appending would put the same name on the
    // root twice.
    const auto set = [&root](const char* name, const std::string& value) {
        pugi::xml_attribute attribute = root.attribute(name);
        (attribute ? attribute : root.append_attribute(name)).set_value(value.c_str());
    };
    set("viewBox", Number(left) + " " + Number(top) + " " + Number(wide) + " " + Number(tall));
    set("width", Number(wide));
    set("height", Number(tall));
    set("preserveAspectRatio", "none");
    // The root now has preserveAspectRatio \"none\", so the cut fills area.w x area.h exactly and
    // is not letterboxed over a small difference in shape. Letterboxed bands would not meet at
    // their edges.
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    const std::string cut = text.str();
    // The stream reads `cut` in place without copying, so the string must outlive it. The SVG
    // loader does not close the stream, which is why it is closed below whether or not decoding
    // worked.
    SDL_RWops* stream = SDL_RWFromConstMem(cut.data(), static_cast<int>(cut.size()));
    SurfacePtr band(stream != nullptr ? IMG_LoadSizedSVG_RW(stream, area.w, area.h) : nullptr);
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (!band) {
        error = IMG_GetError();
    }
    return band;
}

SurfacePtr Stitch(const std::vector<SurfacePtr>& bands, std::string& error) {
    if (bands.empty() || !bands.front()) {
        error = "no bands";
        return nullptr;
    }
    const SDL_Surface& first = *bands.front();
    int height = 0;
    for (const SurfacePtr& band : bands) {
        // Rows are copied as raw bytes, so the pixel format must match as well as the width.
        // Heights may differ.
        if (!band || band->w != first.w || band->format->format != first.format->format) {
            error = "bands of different widths";
            return nullptr;
        }
        height += band->h;
    }
    SurfacePtr whole(
        SDL_CreateRGBSurfaceWithFormat(0, first.w, height, first.format->BitsPerPixel, first.format->format));
    if (!whole) {
        error = SDL_GetError();
        return nullptr;
    }
    // Only the pixels of a row are copied, not its pitch, because row padding may differ between a
    // band and the whole surface.
    const std::size_t rowBytes = static_cast<std::size_t>(first.w) * first.format->BytesPerPixel;
    // `y` runs on across bands while `row` restarts: after a first band of 3 rows, row 0 of the
    // second lands on row 3.
    int y = 0;
    for (const SurfacePtr& band : bands) {
        for (int row = 0; row < band->h; ++row, ++y) {
            std::memcpy(static_cast<std::uint8_t*>(whole->pixels) + static_cast<std::ptrdiff_t>(y) * whole->pitch,
                        static_cast<const std::uint8_t*>(band->pixels) + static_cast<std::ptrdiff_t>(row) * band->pitch,
                        rowBytes);
        }
    }
    return whole;
}

} // namespace sudsy::SvgBand
