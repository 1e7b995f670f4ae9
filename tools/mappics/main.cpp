// orvik_mappics — draws the eight map pictures of the statistics window from the coastline dump.
//
//   orvik_mappics <coastlines.txt> <output folder>
//
// Writes map1.gif ... map7.gif and default.gif (see README.md); the programs compile them in.
#include <QGuiApplication>
#include <QDir>
#include <cstdio>

#include "GifWriter.h"
#include "MapPainter.h"

using namespace mappics;

namespace {

// Paints a fixed table of eight pictures and writes each one as a GIF into the folder given on the
// command line. The dump is loaded once and shared by all of them; each row joins a file name and
// a colour count to the look that paint_map takes, and write_gif receives the painted image. The
// first failure ends the run with status 1 and leaves the files already written.
struct Picture {
    const char* file;
    PictureSpec look;
    int colours;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, whose constructor picks the platform plugin; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvik_mappics <coastlines.txt> <output folder>\n");
        return 2;
    }
    QString error;
    Dump dump = load_dump(QString::fromLocal8Bit(argv[1]), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QColor dark(60, 60, 60), red(255, 0, 0), navy(40, 40, 170);
    const QColor tint(255, 214, 160), tint3(214, 236, 190);
    using maps::Map;
    // The looks are filled by position in the order of PictureSpec's fields, so a field moved or
    // inserted there shifts these values. Rows that stop at the labels leave plain false.
    const Picture pictures[] = {
        {"map1.gif", {Map::Map1, 820, 514, "near", tint, false, true, true, dark, Labels::Squares}, 256},
        {"map2.gif", {Map::Map2, 820, 514, "near", std::nullopt, false, true, true, red, Labels::Squares}, 256},
        {"map3.gif", {Map::Map3, 820, 514, "near", tint3, true, true, true, dark, Labels::Squares}, 256},
        {"map4.gif", {Map::Map4, 819, 660, "near", tint, false, true, false, dark, Labels::Squares}, 256},
        {"map5.gif", {Map::Map5, 820, 513, "wide", tint, false, false, false, navy, Labels::Fields}, 256},
        {"map6.gif", {Map::Map6, 820, 524, "near", tint, false, true, false, dark, Labels::Prefixes}, 256},
        {"map7.gif", {Map::Map7, 762, 495, "wide", tint, false, true, false, navy, Labels::FieldsInCorner}, 256},
        {"default.gif", {Map::Map1, 820, 514, "near", tint, false, true, true, dark, Labels::None, true}, 16},
    };
    for (const Picture& pic : pictures) {
        QImage im = paint_map(dump, pic.look);
        QString why = write_gif(im, out.filePath(pic.file), pic.colours);
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", pic.file, qPrintable(why));
            return 1;
        }
        std::printf("%s %dx%d\n", pic.file, im.width(), im.height());
    }
    return 0;
}
