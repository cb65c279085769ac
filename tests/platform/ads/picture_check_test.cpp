/*
 * Gives picture bytes to PictureCheck, which decides without decoding whether a picture is
 * accepted and at what size, then sends stored files through PictureDecoder to see each refused
 * for the expected reason. PngHeader, Gif, Patched and Repeat build small inputs in which a single
 * field can be made wrong. In the table of cases a width of 0 stands for a refusal, so sizes are
 * compared only for accepted pictures.
 */
#include "platform/ads/picture_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/ads/picture_decoder.h"
#include "platform/ads/picture_test_support.h"

namespace sudsy {
namespace {

using namespace picture_test;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A PNG's signature, header chunk, a `between` chunk's bytes, then the head of its image data (CRCs not checked).
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height, const std::string& between = "") {
    // The length 16 is passed because the literal holds zero bytes, at which a plain C string
    // would end. 0x0d announces 13 bytes of header data: width and height with four bytes each,
    // then five more.
    std::vector<std::uint8_t> bytes = Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    for (std::uint32_t v : {width, height}) {
        // PNG stores the highest byte first, so a width of 160 is written as 00 00 00 A0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // The first nine bytes end the header chunk, five of data and four in the place of its CRC.
    // The other fourteen begin an IDAT chunk that announces two bytes of data.
    const std::vector<std::uint8_t> rest =
        Bytes(std::string("\x08\x06\0\0\0crc!", 9) + between + std::string("\0\0\0\x02IDATxxcrc!", 14));
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// A GIF header: canvas, no colour table, `between` (extensions), then an image descriptor of the frame.
std::vector<std::uint8_t> Gif(int canvasW, int canvasH, int frameW, int frameH, const std::string& between = "") {
    std::string bytes = "GIF89a";
    // GIF stores the lowest byte first, so 8192, which is 0x2000, is written as 00 20.
    auto le16 = [&bytes](int v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    le16(canvasW);
    le16(canvasH);
    bytes += std::string("\0\0\0", 3);
    bytes += between;
    bytes += ',';
    le16(0);
    le16(0);
    le16(frameW);
    le16(frameH);
    // With an empty between these bytes start at offset 22: the frame's flags, the LZW code size
    // at 23, a block of two data bytes, the empty block that ends the data, and the trailer. Cases
    // that patch offsets 22 and 23 rely on this layout.
    bytes += std::string("\0\x02\x02\x44\x01\0;", 7);
    return Bytes(bytes);
}

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    // at() throws for an offset past the end, so a patch that misses the picture fails the test.
    bytes.at(at) = value;
    return bytes;
}

TEST(PictureCheck, OnlyKnownFormatsOfASaneSizePassWithTheSizeTheyAreDecodedAt) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int width; // 0: refused
        int height;
    };
    // A graphic control extension: its block length of 4 covers the four bytes after it, and a
    // zero closes it.
    const std::string graphicControl("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    // JPEG puts the height before the width, so 01 00 02 00 reads as 256 high and 512 wide. A
    // fraction in a view box is rounded: 96.5 becomes 97. The root element counts towards the
    // limits: 63 groups inside it make 64 levels and pass, 64 groups make 65 and do not, and 20000
    // rectangles make 20001 elements.
    const Case cases[] = {
        {"png", PngHeader(160, 120), 160, 120},
        {"png too wide", PngHeader(100000, 10), 0, 0},
        {"png cut short", Bytes("\x89PNG\r\n\x1a\n"), 0, 0},
        {"png with a text chunk before its data", PngHeader(16, 16, std::string("\0\0\0\x03tEXtab\0crc!", 15)), 16, 16},
        {"png whose text chunk runs past the end", PngHeader(16, 16, std::string("\x6c\x69\x6e\x65tEXt", 8)), 0, 0},
        {"png without image data",
         Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0crc!", 33)), 0, 0},
        {"png without its header chunk first", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + "12345678"),
         0, 0},
        // Sound GIFs are refused too: their decoder is not safe (fuzz/regressions/README.md).
        {"gif", Gif(64, 48, 64, 48), 0, 0},
        {"gif frame after an extension", Gif(64, 48, 32, 16, graphicControl), 0, 0},
        {"gif frame over the limit on a small canvas", Gif(1, 1, 8192, 8192), 0, 0},
        {"gif canvas over the limit", Gif(65535, 65535, 1, 1), 0, 0},
        {"gif frame without a size", Gif(10, 10, 0, 10), 0, 0},
        {"gif frame whose colour table is cut off", Patched(Gif(4, 4, 4, 4), 22, 0xFF), 0, 0},
        {"gif frame with an LZW code size past 8", Patched(Gif(4, 4, 4, 4), 23, 0xD8), 0, 0},
        {"gif without a frame", Bytes(std::string("GIF89a\x40\x00\x30\x00\x00\x00\x00;", 14)), 0, 0},
        {"gif cut in its extension", Bytes(std::string("GIF89a\x40\x00\x30\x00\x00\x00\x00\x21\xF9\x04", 16)), 0, 0},
        {"jpeg", Bytes(std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 11)), 512, 256},
        {"jpeg huge", Bytes(std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\x00\xFF\x00", 11)), 0, 0},
        {"svg", Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="120px"/>)"), 160, 120},
        {"svg by view box", Bytes(R"(<?xml version="1.0"?><svg viewBox="0 0 960 540"></svg>)"), 960, 540},
        {"svg view box with commas", Bytes(R"(<svg viewBox="0,0, 96.5,54"/>)"), 97, 54},
        {"svg view box with a leading space", Bytes(R"(<svg viewBox=" 0 16384 4096 1"/>)"), 0, 0},
        {"svg view box with three numbers", Bytes(R"(<svg viewBox="0 0 100"/>)"), 0, 0},
        {"svg view box with more after it", Bytes(R"(<svg viewBox="0 0 100 100 5"/>)"), 0, 0},
        {"svg inside an svg", Bytes(R"(<svg width="10" height="10"><g><svg width="8192" height="8192"/></g></svg>)"), 0,
         0},
        {"svg huge", Bytes(R"(<svg width="100000" height="100000"/>)"), 0, 0},
        {"svg in inches", Bytes(R"(<svg width="100in" height="100in"/>)"), 0, 0},
        {"svg with a spaced width", Bytes(R"(<svg width=" 100" height="100"/>)"), 0, 0},
        {"svg without size", Bytes("<svg></svg>"), 0, 0},
        // Past the reader limits: view box numbers, nesting, elements, bytes.
        {"svg view box far from 0", Bytes(R"(<svg viewBox="-2e6 0 100 100"/>)"), 0, 0},
        {"svg nested 65 deep",
         Bytes("<svg width=\"10\" height=\"10\">" + Repeat("<g>", 64) + Repeat("</g>", 64) + "</svg>"), 0, 0},
        {"svg nested 64 deep",
         Bytes("<svg width=\"10\" height=\"10\">" + Repeat("<g>", 63) + Repeat("</g>", 63) + "</svg>"), 10, 10},
        {"svg of 20001 elements", Bytes("<svg width=\"10\" height=\"10\">" + Repeat("<rect/>", 20000) + "</svg>"), 0,
         0},
        {"png of 9 MiB",
         Bytes(EncodePng(16, 16, PngKind::Rgba8,
                         [](int, int) {
                             // The PNG itself is small and well formed; only the 9 << 20, or
                             // 9437184, zero bytes behind it take the input past the byte limit.
                             return Rgba{1, 2, 3, 4};
                         }) +
               std::string(9 << 20, '\0')),
         0, 0},
        {"html", Bytes("<html><body>Not found</body></html>"), 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureHeader header = PictureCheck::Read(c.bytes);
        EXPECT_EQ(header.refusal.empty(), c.width != 0) << header.refusal;
        if (header.refusal.empty()) {
            EXPECT_EQ(header.width, c.width);
            EXPECT_EQ(header.height, c.height);
        }
    }
}

// Each file once got past the check or cost far too much to decode; each is refused at once now.
TEST(PictureCheck, RegressionInputsAreRefusedBeforeAnyDecoding) {
    struct Case {
        const char* file;
        const char* refusal;
    };
    // Each text is a part of the message, so it also pins down which check refuses the file; being
    // stopped by another one fails the test.
    const Case cases[] = {
        {"gif_frame_8192_on_1x1_canvas.gif", "larger than 4096 pixels"},
        {"svg_nested_8192.svg", "<svg> inside"},
        {"svg_viewbox_leading_space.svg", "view box"},
        {"png_chunk_claims_2gb.png", "damaged PNG"},
        {"png_text_chunk_claims_1_8gb.png", "chunk runs past the end"},
        {"gif_local_colour_table_cut_off.gif", "damaged GIF"},
        {"gif_lzw_data_sdl_image_frees_a_wild_pointer.gif", "GIF pictures are not decoded"},
    };
    // The flag stays false throughout, so a null surface comes from the refusal and not from a
    // cancelled decode.
    const std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> bytes = Bytes(ReadFile(Regressions() / c.file));
        // Empty input is refused too, so a file that could not be read must stop the test here
        // before it passes for a refused picture.
        ASSERT_FALSE(bytes.empty());
        const DecodedPicture picture = PictureDecoder::DecodeNow(bytes, {0, 0}, nullptr, stop);
        EXPECT_EQ(picture.surface, nullptr);
        EXPECT_NE(picture.error.find(c.refusal), std::string::npos) << picture.error;
    }
}

} // namespace
} // namespace sudsy
