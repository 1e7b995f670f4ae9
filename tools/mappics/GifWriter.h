// GifWriter.h — writes a picture as a GIF89a file: one frame, a global colour table, no
// extension blocks, no interlacing.
#pragma once

#include <QImage>
#include <QString>

namespace mappics {

// Every colour of the picture enters the colour table of max_colours entries (a power of two),
// so the picture must hold at most that many; returns an error text, empty on success.
QString write_gif(const QImage& picture, const QString& path, int max_colours);

}  // namespace mappics
