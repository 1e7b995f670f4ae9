// Image.cpp — rasters, the BMP codec, and drawing on a picture box surface.
#include "ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gif_lib.h>

#include "base/DurableWrite.h"
#include "base/RunError.h"

namespace ui {
namespace {

// Decodes BMP and GIF bytes into rasters, encodes rasters as 24-bit BMP, and draws shapes on a
// picture box surface. Both decoders check sizes and colour indexes as they go and give up through
// invalid(), which throws error 481. The surface keeps a colour and a mask byte for each pixel in
// two vectors of equal size; the shapes all end in plot(), which clips and sets both. pixel()
// resolves drawing, background and back colour in that order, and composite() runs it over the
// whole surface to get the raster that is saved.
constexpr int kInvalidPicture = 481;  // run-time error number of the original

// BMP numbers are stored low byte first: the bytes 54, 0, 0, 0 read as 54. Each char goes through
// uint8_t so that a byte above 127 is not sign-extended over the others. The caller must have
// checked that four bytes exist at this position.
std::uint32_t read_u32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t read_u16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
void put_u32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

[[noreturn]] void invalid(const std::string& why) { throw base::RunError(kInvalidPicture, "invalid picture: " + why); }

}  // namespace

// Raster ---------------------------------------------------------------------------------------

Raster::Raster(int width, int height, Color fill)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

Color Raster::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return colors::kBlack;
    // Rows lie one after another from the top: in a raster 10 wide, (3, 2) is index 23.
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Raster::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = c;
}

Raster Raster::load_bmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw base::RunError(base::kFileNotFound, "file not found: " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode_bmp(bytes);
}

Raster Raster::decode_bmp(const std::string& b) {
    // 26 bytes are enough for the two reads that follow. The fields further on are read only after
    // the header check has ensured at least 14 + 40 = 54 bytes.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') invalid("not a BMP file");
    std::uint32_t data_at = read_u32(b, 10);
    std::uint32_t header = read_u32(b, 14);
    if (header < 40 || b.size() < 14 + std::size_t(header)) invalid("unsupported BMP header");
    auto w = static_cast<std::int32_t>(read_u32(b, 18));
    auto h = static_cast<std::int32_t>(read_u32(b, 22));
    int planes = read_u16(b, 26), bits = read_u16(b, 28);
    std::uint32_t compression = read_u32(b, 30);
    std::uint32_t colours_used = read_u32(b, 46);
    // BI_RGB, or BI_BITFIELDS with the usual 32-bit masks.
    if (planes != 1 || (compression != 0 && !(compression == 3 && bits == 32)))
        invalid("compressed BMP");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) invalid("unsupported depth");
    bool top_down = h < 0;
    // A negative height marks a picture stored top row first. It is negated in 64 bits because the
    // smallest 32-bit value has no positive counterpart.
    std::int64_t height = top_down ? -std::int64_t(h) : h;
    if (w <= 0 || height <= 0 || w > 30000 || height > 30000) invalid("bad size");

    std::vector<Color> palette;
    if (bits <= 8) {
        // A count of 0 means the full table for the depth, such as 16 colours at 4 bits. Entries
        // are four bytes long: blue, green, red and one that is not used.
        std::size_t n = colours_used ? colours_used : (1u << bits);
        std::size_t at = 14 + header;
        if (n > 256 || at + 4 * n > b.size()) invalid("bad palette");
        for (std::size_t i = 0; i < n; ++i, at += 4)
            palette.push_back(Color::rgb(std::uint8_t(b[at + 2]), std::uint8_t(b[at + 1]), std::uint8_t(b[at])));
    }
    // Each row is padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, and (72 +
    // 31) / 32 = 3 words make 12 bytes.
    std::size_t stride = ((std::size_t(w) * bits + 31) / 32) * 4;
    // The loop below reads through raw pointers, so this test has to cover every row beforehand.
    if (data_at + stride * std::size_t(height) > b.size()) invalid("truncated pixel data");

    Raster r(w, static_cast<int>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        // Bottom-up files start with the lowest row: at height 3, row 0 of the file is y = 2.
        int y = static_cast<int>(top_down ? row : height - 1 - row);
        const char* line = b.data() + data_at + stride * std::size_t(row);
        for (int x = 0; x < w; ++x) {
            Color c;
            if (bits == 24 || bits == 32) {
                const char* p = line + std::size_t(x) * (bits / 8);
                // Bytes are in the order blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                c = Color::rgb(std::uint8_t(p[2]), std::uint8_t(p[1]), std::uint8_t(p[0]));
            } else {
                int per_byte = 8 / bits;
                std::uint8_t byte = std::uint8_t(line[x / per_byte]);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0; at 1 bit, x = 2 gives shift 5.
                int shift = 8 - bits * (x % per_byte + 1);
                std::size_t idx = (byte >> shift) & ((1u << bits) - 1);
                // The table may be shorter than the depth allows, for example 10 colours at 8
                // bits, so a pixel can name an entry that is not there.
                if (idx >= palette.size()) invalid("palette index out of range");
                c = palette[idx];
            }
            r.set_pixel(x, y, c);
        }
    }
    return r;
}

std::string Raster::encode_bmp() const {
    // Three bytes per pixel, rounded up to a multiple of four: a width of 5 needs 15 bytes and
    // gets 16.
    std::size_t stride = ((std::size_t(m_width) * 3 + 3) / 4) * 4;
    std::size_t data = stride * std::size_t(m_height);
    std::string b;
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixel data written below.
    b.reserve(54 + data);
    b += "BM";
    put_u32(b, static_cast<std::uint32_t>(54 + data));
    put_u32(b, 0);
    put_u32(b, 54);
    put_u32(b, 40);  // BITMAPINFOHEADER
    put_u32(b, static_cast<std::uint32_t>(m_width));
    put_u32(b, static_cast<std::uint32_t>(m_height));  // bottom-up
    put_u16(b, 1);
    put_u16(b, 24);
    put_u32(b, 0);  // BI_RGB
    put_u32(b, static_cast<std::uint32_t>(data));
    put_u32(b, 3780);  // 96 dpi
    put_u32(b, 3780);
    put_u32(b, 0);
    put_u32(b, 0);
    for (int y = m_height - 1; y >= 0; --y) {
        std::size_t start = b.size();
        for (int x = 0; x < m_width; ++x) {
            Color c = pixel(x, y);
            b += static_cast<char>(c.b);
            b += static_cast<char>(c.g);
            b += static_cast<char>(c.r);
        }
        // Fills the row up to the stride with zeros, one byte at a width of 5. Without it the
        // later rows would shift against the size given in the header.
        b.append(stride - (b.size() - start), '\0');
    }
    return b;
}

void Raster::save_bmp(const std::filesystem::path& path) const {
    // Whole or not at all, as every file the program writes over: a temporary beside it, flushed,
    // then renamed over it (a file the manager keeps).
    base::rewrite_file(path, encode_bmp(), base::Durability::Synced);
}

namespace {

// The read position for giflib's callback. It refers to the caller's bytes without copying them,
// so they must outlive the decoding.
struct GifSource {
    const std::string& bytes;
    std::size_t at = 0;
};

int read_gif_bytes(GifFileType* gif, GifByteType* into, int wanted) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    // Clamping to what is left keeps the position within the data, so this subtraction cannot
    // wrap. At the end the callback returns fewer bytes than wanted, which tells giflib that the
    // input ran out.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), src->bytes.size() - src->at);
    std::copy_n(src->bytes.data() + src->at, n, reinterpret_cast<char*>(into));
    src->at += n;
    return static_cast<int>(n);
}

}  // namespace

Raster Raster::decode_gif(const std::string& bytes) {
    GifSource src{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, read_gif_bytes, &error);
    if (!gif) invalid("not a GIF picture");
    // Closes the giflib handle on every way out, including the exceptions thrown by invalid().
    // Being declared after src, it is destroyed first, while the handle's data is still alive.
    struct Closer {
        GifFileType* g;
        ~Closer() { DGifCloseFile(g, nullptr); }
    } closer{gif};
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) invalid("damaged GIF picture");
    const SavedImage& frame = gif->SavedImages[0];
    // A frame's own colour table takes precedence over the one shared by the whole picture.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) invalid("GIF picture without colours");
    int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > 30000 || h > 30000) invalid("bad size");
    Color back = gif->SBackGroundColor < map->ColorCount
                     ? Color::rgb(map->Colors[gif->SBackGroundColor].Red, map->Colors[gif->SBackGroundColor].Green,
                                  map->Colors[gif->SBackGroundColor].Blue)
                     : colors::kBlack;
    // The raster has the size of the GIF's logical screen, which the frame need not cover; the
    // background colour shows around it.
    Raster r(w, h, back);
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            int idx = frame.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
            if (idx >= map->ColorCount) invalid("colour index out of range");
            const GifColorType& c = map->Colors[idx];
            // The frame has its own offset within the screen. Parts that reach beyond it are
            // dropped by set_pixel().
            r.set_pixel(d.Left + x, d.Top + y, Color::rgb(c.Red, c.Green, c.Blue));
        }
    return r;
}

// Image ----------------------------------------------------------------------------------------

Image::Image(int width, int height, Color back)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height), m_back(back),
      m_drawn(static_cast<std::size_t>(m_width) * m_height), m_mask(static_cast<std::size_t>(m_width) * m_height, 0) {}

void Image::resize(int width, int height) {
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == m_width && height == m_height) return;
    std::vector<Color> drawn(static_cast<std::size_t>(width) * height);
    std::vector<unsigned char> mask(static_cast<std::size_t>(width) * height, 0);
    // Pixels are copied one by one because their index depends on the width: growing from 10 to 20
    // wide, (0, 1) moves from index 10 to index 20. The size members change only after the loop,
    // which still needs the old width. New pixels have mask 0 and show what lies beneath.
    for (int y = 0; y < std::min(height, m_height); ++y)
        for (int x = 0; x < std::min(width, m_width); ++x) {
            drawn[static_cast<std::size_t>(y) * width + x] = m_drawn[static_cast<std::size_t>(y) * m_width + x];
            mask[static_cast<std::size_t>(y) * width + x] = m_mask[static_cast<std::size_t>(y) * m_width + x];
        }
    m_width = width;
    m_height = height;
    m_drawn = std::move(drawn);
    m_mask = std::move(mask);
}

void Image::set_background(Raster picture) {
    m_background = std::move(picture);
    clear();
}

// Only the mask is reset. Old colours stay in m_drawn but are not read while their mask is 0.
void Image::clear() { std::fill(m_mask.begin(), m_mask.end(), 0); }

void Image::plot(int x, int y, Color c) {
    // Clipping happens here, so shapes may lie partly or wholly outside the surface.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::size_t i = static_cast<std::size_t>(y) * m_width + x;
    m_drawn[i] = c;
    m_mask[i] = 1;
}

void Image::point(int x, int y, Color c) { plot(x, y, c); }

void Image::line(int x1, int y1, int x2, int y2, Color c) {
    // Bresenham; the end point is left out, as the original's Line statement does.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    // dy is kept negative so that err balances both directions. From (0,0) to (3,1), dx = 3, dy =
    // -1 and err starts at 2; the line plots (0,0), (1,0) and (2,1). A line whose ends coincide
    // plots nothing.
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        plot(x, y, c);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void Image::circle(int cx, int cy, int radius, Color outline, double aspect) {
    // Zero or a negative aspect counts as a circle. With radius 10, aspect 0.5 gives half-axes 10
    // and 5, and aspect 2 gives 5 and 10, so the longer half-axis is always the radius.
    if (aspect <= 0) aspect = 1.0;
    if (aspect < 1.0)
        ellipse(cx, cy, radius, static_cast<int>(std::lround(radius * aspect)), outline);
    else
        ellipse(cx, cy, static_cast<int>(std::lround(radius / aspect)), radius, outline);
}

void Image::ellipse(int cx, int cy, int rx, int ry, Color outline) {
    if (rx < 0 || ry < 0) return;
    auto inside = [&](int dx, int dy) {
        // The half pixel added to the half-axis rounds out the ends: at radius 2, (2,1) gives 0.64
        // + 0.16 and is inside, while (2,2) gives 1.28 and is outside. A half-axis of 0 admits
        // only offset 0, as 2.0 squared exceeds the limit; with both at 0 the shape is one pixel.
        double nx = rx > 0 ? double(dx) / (rx + 0.5) : (dx == 0 ? 0.0 : 2.0);
        double ny = ry > 0 ? double(dy) / (ry + 0.5) : (dy == 0 ? 0.0 : 2.0);
        return nx * nx + ny * ny <= 1.0;
    };
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!inside(dx, dy)) continue;
            // A pixel of the shape is on its outline when a neighbour lies outside it.
            bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) || !inside(dx, dy + 1);
            // Without a fill the interior is not plotted, so earlier drawings and the background
            // stay visible there.
            if (edge) plot(cx + dx, cy + dy, outline);
            else if (m_fill) plot(cx + dx, cy + dy, *m_fill);
        }
}

void Image::fill_rect(int x1, int y1, int x2, int y2, Color c) {
    // The corners may come in any order; the loops below need the smaller coordinate first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) plot(x, y, c);
}

bool Image::has_drawing_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    return m_mask[static_cast<std::size_t>(y) * m_width + x] != 0;
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return colors::kBlack;
    std::size_t i = static_cast<std::size_t>(y) * m_width + x;
    // The mask decides, not the colour, since black may have been drawn deliberately.
    if (m_mask[i]) return m_drawn[i];
    // With no background picture its width and height are 0, so this test fails and the back
    // colour shows.
    if (x < m_background.width() && y < m_background.height()) return m_background.pixel(x, y);
    return m_back;
}

Raster Image::composite() const {
    Raster r(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) r.set_pixel(x, y, pixel(x, y));
    return r;
}

}  // namespace ui
