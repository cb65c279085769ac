/*
 * Decodes a PNG held in memory to 8-bit RGBA and feeds it to the scaler from the top row down.
 * Read sets up libpng, ReadHeader checks the size and asks for the conversions, and ReadRows
 * decodes the pixels, while OnRead supplies the bytes from the shared ReadState. An error in
 * either step goes through OnError, which keeps the message in that state and jumps back into the
 * step, so that it returns false and Read can clean up.
 */
#include "platform/ads/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/ads/picture_scaler.h"

namespace sudsy {
namespace {

// Everything the libpng callbacks reach. Plain data only: libpng leaves a failed read by longjmp, which must not
// skip a destructor.
struct ReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // Bytes consumed so far; OnRead keeps it from passing `size`.
    std::size_t at = 0;
    const std::atomic<bool>* stop = nullptr;
    std::vector<std::string>* warnings = nullptr;
    char error[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message);
    // libpng requires that an error handler does not return. The jump lands in ReadHeader or
    // ReadRows, whichever called setjmp last.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    // The limit counts what the caller's vector already held.
    if (state->warnings->size() < 8) {
        state->warnings->emplace_back(message);
    }
}

void OnRead(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Subtracting cannot wrap, as `at` is at most `size`, whereas `at + length` could.
    if (length > state->size - state->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, state->data + state->at, length);
    state->at += length;
}

// Reads rows into `rows` (one row, or the whole picture for an interlaced one) and on to the scaler. Returns
// false after a libpng error. No C++ object lives in this frame: only plain pointers cross the setjmp.
bool ReadRows(png_structp png, png_infop info, ReadState& state, std::uint8_t* rows, std::size_t rowBytes, int height,
              bool interlaced, PictureScaler& scaler) {
    // Set anew here because the frame of ReadHeader, the previous jump target, is gone.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // Has to precede png_read_update_info, which fixes the row layout. It returns 7 for an
    // interlaced picture and 1 otherwise.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The caller sized `rows` for this many bytes per row, so a longer row would write past its
    // end.
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected row size");
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (state.stop->load(std::memory_order_relaxed)) {
                png_error(png, "stopped");
            }
            // Each pass adds only some pixels of a row, so interlaced rows must survive between
            // passes; otherwise one buffer serves every row.
            std::uint8_t* row = interlaced ? rows + static_cast<std::size_t>(y) * rowBytes : rows;
            png_read_row(png, row, nullptr);
            if (!interlaced) {
                scaler.AddRow(row);
            }
        }
    }
    if (interlaced) {
        for (int y = 0; y < height; ++y) {
            scaler.AddRow(rows + static_cast<std::size_t>(y) * rowBytes);
        }
    }
    return true;
}

bool ReadHeader(png_structp png, png_infop info, int width, int height, bool& interlaced) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // Makes libpng refuse a larger picture while reading the header; the comparison below also
    // catches a smaller one.
    png_set_user_limits(png, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height)) {
        png_error(png, "size differs from the header");
    }
    interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Every kind of PNG to 8-bit r, g, b, a.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Pictures without transparency get an opaque alpha byte, placed last as the scaler expects.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    return true;
}

} // namespace

bool PngReader::Read(std::span<const std::uint8_t> bytes, int width, int height, PictureScaler& scaler,
                     const std::atomic<bool>& stop, std::vector<std::string>& warnings, std::string& error) {
    ReadState state;
    state.data = bytes.data();
    state.size = bytes.size();
    state.stop = &stop;
    state.warnings = &warnings;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_read_fn(png, &state, OnRead);
    bool interlaced = false;
    bool ok = ReadHeader(png, info, width, height, interlaced);
    if (ok) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        // Owned here rather than in ReadRows, where a jump would skip the destructor. A 1000 x 500
        // picture needs 4000 bytes, or 2,000,000 when interlaced.
        std::vector<std::uint8_t> rows(interlaced ? rowBytes * static_cast<std::size_t>(height) : rowBytes);
        ok = ReadRows(png, info, state, rows.data(), rowBytes, height, interlaced, scaler);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = std::string("damaged PNG: ") + state.error;
    }
    return ok;
}

} // namespace sudsy
