// GifWriter.cpp — the GIF89a writer of the map-picture tool, through giflib.
#include "GifWriter.h"

#include <gif_lib.h>

#include <map>
#include <vector>

namespace mappics {

// Two passes over the pixels: the first numbers the colours in order of appearance, the second
// writes each pixel as its number. Too many colours returns before the file is opened, so an
// existing file stays as it was.
QString write_gif(const QImage& source, const QString& path, int max_colours) {
    QImage picture = source.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> index;
    std::vector<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha bits are forced on here and in the second pass, so both look up the same
            // key.
            QRgb c = picture.pixel(x, y) | 0xFF000000u;
            // A colour's number is its position in colours: the third distinct one gets 2.
            if (index.emplace(c, static_cast<int>(colours.size())).second) colours.push_back(c);
        }
    if (static_cast<int>(colours.size()) > max_colours)
        return QString("%1 colours, more than %2").arg(colours.size()).arg(max_colours);
    const int table = max_colours;  // the table always has this many entries, unused ones black
    ColorMapObject* map = GifMakeMapObject(table, nullptr);
    for (int i = 0; i < table; ++i) {
        QRgb c = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)] : 0;
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return QString("cannot write %1: %2").arg(path, GifErrorString(error));
    }
    // Set before the screen descriptor, because giflib writes the version along with it.
    EGifSetGifVersion(gif, true);  // GIF89a
    bool ok = EGifPutScreenDesc(gif, picture.width(), picture.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width(), picture.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(picture.width()));
    for (int y = 0; ok && y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(index[picture.pixel(x, y) | 0xFF000000u]);
        ok = EGifPutLine(gif, line.data(), picture.width()) == GIF_OK;
    }
    int close_error = 0;
    // Closed even after a failed write, to release the handle; a failing close also counts as a
    // failed picture.
    if (EGifCloseFile(gif, &close_error) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    return ok ? QString() : QString("cannot write %1").arg(path);
}

}  // namespace mappics
