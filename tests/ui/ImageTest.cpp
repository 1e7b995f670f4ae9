// Picture box surfaces and the BMP codec.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "base/RunError.h"
#include "ui/Window.h"

namespace {

using testing_support::TempDir;
using ui::Color;
namespace colors = ui::colors;

// Checks three layers of pictures: rasters that are written and read as BMP, drawing surfaces that
// keep a background under their drawings, and picture boxes that own such a surface at their own
// size. Small rasters with known pixels are encoded, decoded or drawn on and then compared pixel
// by pixel. Damaged or foreign data must end in a numbered run error.
ui::Raster sample(int w, int h) {
    ui::Raster r(w, h);
    // Each column and row gets its own colour, so swapped or shifted pixels show. At the largest
    // size used, 7 by 3, the highest channel is 6 * 40 = 240 and stays within a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r.set_pixel(x, y, Color::rgb(x * 40, y * 50, (x + y) * 10));
    return r;
}

TEST(ImageTest, BmpRoundTripKeepsEveryPixel) {
    TempDir dir;
    for (int width : {1, 2, 3, 4, 5, 7}) {  // every row padding
        SCOPED_TRACE(width);
        ui::Raster r = sample(width, 3);
        r.save_bmp(dir / "r.bmp");
        EXPECT_EQ(ui::Raster::load_bmp(dir / "r.bmp"), r);
    }
    std::string bytes = sample(3, 2).encode_bmp();
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes.size(), 54u + 2 * 12u);  // 3 pixels of 3 bytes padded to 12 per row
    // The bits per pixel are at offset 28: 14 bytes of file header, then 14 into the information
    // header.
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u);
}

// An 8-bit top-down BMP with a two-colour palette, written by hand.
std::string palette_bmp() {
    std::string b;
    // BMP numbers are little-endian, lowest byte first, so 8 becomes 08 00 00 00.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](std::uint16_t v) { b += char(v & 0xFF); b += char(v >> 8); };
    b += "BM";
    // The file size: two headers of 14 and 40 bytes, two palette entries of 4 and two rows of 4,
    // in all 70.
    u32(14 + 40 + 8 + 8);
    u32(0);
    u32(14 + 40 + 8);
    u32(40);
    u32(2);
    // A negative height marks rows stored from the top; a positive one would mean from the bottom.
    u32(static_cast<std::uint32_t>(-2));  // top-down, 2 rows
    u16(1);
    u16(8);
    u32(0);
    u32(8);
    u32(0);
    u32(0);
    u32(2);
    u32(0);
    // The length is passed because the bytes contain zeros, at which a plain literal would end.
    b += std::string("\x00\x00\xFF\x00", 4);  // index 0: red (B G R 0)
    b += std::string("\xFF\x00\x00\x00", 4);  // index 1: blue
    // Two index bytes, then two of padding to reach the multiple of 4 that each row needs.
    b += std::string("\x00\x01\x00\x00", 4);  // row 0: red, blue
    b += std::string("\x01\x01\x00\x00", 4);  // row 1: blue, blue
    return b;
}

TEST(ImageTest, DecodesPaletteAndTopDownPictures) {
    ui::Raster r = ui::Raster::decode_bmp(palette_bmp());
    ASSERT_EQ(r.width(), 2);
    ASSERT_EQ(r.height(), 2);
    // Red occurs only in the top left pixel, so a picture read upside down would fail here.
    EXPECT_EQ(r.pixel(0, 0), colors::kRed);
    EXPECT_EQ(r.pixel(1, 0), colors::kBlue);
    EXPECT_EQ(r.pixel(0, 1), colors::kBlue);
}

TEST(ImageTest, BadOrMissingPicturesAreRunErrors) {
    TempDir dir;
    try {
        ui::Raster::load_bmp(dir / "none.bmp");
        FAIL();
    } catch (const base::RunError& e) {
        // A missing file has its own number, apart from the 481 for data that cannot be read as a
        // picture.
        EXPECT_EQ(e.number(), 53);
    }
    std::string truncated = palette_bmp();
    // Leaves 67 of the 70 bytes, so the headers and palette are whole and only the last row is
    // cut.
    truncated.resize(truncated.size() - 3);
    for (const std::string& bad : {std::string("GIF89a"), truncated}) {
        try {
            ui::Raster::decode_bmp(bad);
            ADD_FAILURE();
        } catch (const base::RunError& e) {
            EXPECT_EQ(e.number(), 481);
        }
    }
    // A GIF reader given a bitmap, a bare header or a picture cut short.
    const std::string gif_header_only = std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13) + std::string(6, '\0');
    for (const std::string& bad : {palette_bmp(), std::string("GIF89a"), gif_header_only}) {
        try {
            ui::Raster::decode_gif(bad);
            ADD_FAILURE();
        } catch (const base::RunError& e) {
            EXPECT_EQ(e.number(), 481);
        }
    }
}

TEST(ImageTest, DrawingsLieOverTheBackgroundAndClearKeepsIt) {
    ui::Image im(10, 8, colors::kWhite);
    im.set_background(ui::Raster(6, 4, colors::kGreen));  // smaller than the surface
    EXPECT_EQ(im.pixel(5, 3), colors::kGreen);
    EXPECT_EQ(im.pixel(6, 3), colors::kWhite);  // the back colour where the picture ends
    im.line(0, 0, 5, 0, colors::kBlue);
    EXPECT_EQ(im.pixel(4, 0), colors::kBlue);
    EXPECT_EQ(im.pixel(5, 0), colors::kGreen);  // the end point is not drawn
    im.clear();
    // Clearing brings back the background picture and not the white back colour.
    EXPECT_EQ(im.pixel(4, 0), colors::kGreen);
    im.point(9, 7, colors::kRed);
    im.set_background(ui::Raster(2, 2, colors::kBlack));  // a new background drops the drawings
    EXPECT_EQ(im.pixel(9, 7), colors::kWhite);
}

TEST(ImageTest, FilledCirclesAndEllipses) {
    ui::Image im(40, 40, colors::kWhite);
    im.set_fill(colors::kYellow);
    im.circle(20, 20, 7, colors::kRed);
    EXPECT_EQ(im.pixel(20, 20), colors::kYellow);
    EXPECT_EQ(im.pixel(27, 20), colors::kRed);
    EXPECT_EQ(im.pixel(20, 13), colors::kRed);
    EXPECT_EQ(im.pixel(28, 20), colors::kWhite);
    // Six across and six down gives 72, more than the squared radius of 49.
    EXPECT_EQ(im.pixel(26, 26), colors::kWhite);  // outside the round

    ui::Image e(40, 40, colors::kWhite);
    e.set_fill(colors::kYellow);
    // The aspect 0.5 halves the vertical radius to 5, so the edge lies at 20 + 5 = 25 and row 26
    // is untouched.
    e.circle(20, 20, 10, colors::kRed, 0.5);  // 20 pixels wide, 10 high
    EXPECT_EQ(e.pixel(30, 20), colors::kRed);
    EXPECT_EQ(e.pixel(20, 25), colors::kRed);
    EXPECT_EQ(e.pixel(20, 26), colors::kWhite);
    // No value turns filling off again for the shapes that follow.
    e.set_fill(std::nullopt);
    e.circle(5, 5, 3, colors::kBlue);
    EXPECT_EQ(e.pixel(5, 5), colors::kWhite);  // outline only
    EXPECT_EQ(e.pixel(8, 5), colors::kBlue);
}

TEST(ImageTest, PictureBoxSurfaceFollowsItsSizeAndSaves) {
    TempDir dir;
    ui::Window w("KVX2M_09_statistica");
    // Sizes are given in twips, 15 to a pixel, so 825 * 15 makes a surface 825 pixels wide.
    auto& pic = w.add<ui::PictureBox>("Picture1", {0, 0, 825 * 15, 529 * 15});
    EXPECT_EQ(pic.image().width(), 825);
    EXPECT_EQ(pic.image().height(), 529);
    pic.draw([](ui::Image& im) {
        im.set_fill(colors::kYellow);
        im.circle(100, 100, 5, colors::kRed);
    });
    pic.image().save_bmp(dir / "map.bmp");
    ui::Raster saved = ui::Raster::load_bmp(dir / "map.bmp");
    EXPECT_EQ(saved.width(), 825);
    EXPECT_EQ(saved.pixel(100, 100), colors::kYellow);
}

}  // namespace
