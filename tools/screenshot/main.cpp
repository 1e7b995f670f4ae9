// orvik_screenshot: pictures of the program's windows (see Screenshot.h and README, "For developers").
#include <QApplication>

#include <iostream>

#include "screenshot/Screenshot.h"

// Parses the command line, runs take and reports on it. Picture paths and, with --keep, the
// program folder go to standard output; dialogs and errors go to standard error. The status is 2
// for a bad command line and 1 for a failed run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << screenshot::kUsage;
            return 0;
        }
    screenshot::Options options;
    try {
        options = screenshot::parse_arguments(args);
    } catch (const std::exception& e) {
        std::cerr << "orvik_screenshot: " << e.what() << "\n" << screenshot::kUsage;
        return 2;
    }
    // Has to precede the QApplication, whose constructor chooses the platform; "offscreen" needs
    // no display, and a value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        screenshot::Result r = screenshot::take(options);
        for (const std::string& d : r.dialogs) std::cerr << d << "\n";
        if (r.program_ended) std::cerr << "the program ended during the steps\n";
        if (options.keep) std::cout << "program folder: " << r.program_folder.string() << "\n";
        for (const auto& p : r.pictures) std::cout << p.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "orvik_screenshot: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
