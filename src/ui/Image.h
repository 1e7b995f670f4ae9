// Image.h — rasters for picture boxes: a plain RGB raster with a small BMP codec of our own and a
// GIF reader (giflib), and
// the drawing surface of a picture box (a background picture under a drawing layer) with the
// operations the maps use: clear, filled circles and ellipses, lines, points.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/Color.h"

namespace ui {

// A width x height raster of RGB pixels, (0, 0) at the top-left.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Color fill = colors::kWhite);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    // Pixels outside the raster read as black and are not written.
    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    const std::vector<Color>& pixels() const { return m_pixels; }

    // BMP files: loads uncompressed 1, 4, 8, 24 and 32 bit pictures (bottom-up or top-down);
    // saves 24-bit. A missing file is run-time error 53, a file that is no such picture 481
    // ("invalid picture"). A picture is saved whole or not at all (base::rewrite_file: a temporary
    // beside the file, then a rename), so a crash leaves the file as it was or the whole picture; a
    // file that cannot be written is error 75 (76 a missing folder, 70 a write-protected file).
    static Raster load_bmp(const std::filesystem::path& path);
    static Raster decode_bmp(const std::string& bytes);
    void save_bmp(const std::filesystem::path& path) const;
    std::string encode_bmp() const;
    // GIF pictures (the first frame, through giflib); anything else is error 481.
    static Raster decode_gif(const std::string& bytes);

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    int m_width = 0, m_height = 0;
    std::vector<Color> m_pixels;
};

// The surface of a picture box. The background picture is drawn at the top-left at its natural
// size, clipped by the surface; where it does not reach, the back colour shows. Drawings lie on
// a layer above it: clear() removes them and keeps the background; a new background removes
// them too. Coordinates are pixels; lines and outlines are one pixel wide.
class Image {
public:
    Image(int width, int height, Color back = colors::kButtonFace);

    int width() const { return m_width; }
    int height() const { return m_height; }
    void resize(int width, int height);  // keeps drawings and background where they fit

    Color back_color() const { return m_back; }
    void set_back_color(Color c) { m_back = c; }
    const Raster& background() const { return m_background; }
    void set_background(Raster picture);
    void clear();  // removes the drawings

    // Fill used by circle() and ellipse(): none (outline only) or a colour, as the surface's
    // fill style and fill colour of the original.
    void set_fill(std::optional<Color> fill) { m_fill = fill; }
    const std::optional<Color>& fill() const { return m_fill; }

    void point(int x, int y, Color c);
    // A line from (x1, y1) to (x2, y2); the last point is not drawn, as the original's Line.
    void line(int x1, int y1, int x2, int y2, Color c);
    // A circle of the given radius around (cx, cy), filled with the current fill and outlined in
    // outline. aspect < 1 makes it an ellipse radius wide and radius * aspect high; aspect > 1 one
    // radius high and radius / aspect wide.
    void circle(int cx, int cy, int radius, Color outline, double aspect = 1.0);
    // An ellipse with half-axes rx, ry.
    void ellipse(int cx, int cy, int rx, int ry, Color outline);
    // A filled rectangle from (x1, y1) to (x2, y2) inclusive.
    void fill_rect(int x1, int y1, int x2, int y2, Color c);

    // What the surface shows: background and back colour with the drawings on top.
    Color pixel(int x, int y) const;
    bool has_drawing_at(int x, int y) const;
    Raster composite() const;
    // Saves what the surface shows as a 24-bit BMP file.
    void save_bmp(const std::filesystem::path& path) const { composite().save_bmp(path); }

private:
    void plot(int x, int y, Color c);
    int m_width, m_height;
    Color m_back;
    Raster m_background;
    std::vector<Color> m_drawn;
    std::vector<unsigned char> m_mask;
    std::optional<Color> m_fill;  // transparent until a fill is set
};

}  // namespace ui
