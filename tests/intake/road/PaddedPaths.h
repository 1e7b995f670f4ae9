// PaddedPaths.h — the manager's paths that read a file of the program's back, each with the file
// it reads: a generated contest inserted (steps 1 to 3), brought to where the path starts, then
// the file padded from outside (line ends appended to it, or rows added beyond what the program's
// tables hold) while the program runs, then the path itself. Shared by the test that asserts what
// each path reads and what it costs in memory (PaddedFilesTest), and by the benchmark that times
// the paths (bench/PaddedFilesBenchmark.cpp).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "road/ContestRoad.h"

namespace intake_road {

struct PaddedPath {
    const char* name;
    // The file of the road that the padding goes into.
    std::function<std::filesystem::path(ContestRoad&)> file;
    // What the path needs before the file is padded (the checks window open, every row closed...).
    std::function<void(ContestRoad&)> prepare;
    // The path itself.
    std::function<void(ContestRoad&)> run;
    // What the path read, as it shows it or writes it: equal on a sound file and a padded one.
    std::function<std::string(ContestRoad&)> outcome;
    // The path went to its end (the row stored, the workbook saved...), as it does on a sound file.
    std::function<bool(ContestRoad&)> ended;
    // What the path writes from the file besides the file itself (the area rankings, the workbook,
    // the copies of step 2), as names and bytes: the same before and after the path when the file
    // is none the program wrote.
    std::function<std::string(ContestRoad&)> writes = nullptr;
    // Part of the padding table (tests/intake/PaddedFilesTest.cpp): false for the paths that the
    // damaged files alone take (a ranking's deletion, a log's insertion...).
    bool padded = true;
};

// Every path, in the order of the manager's work.
const std::vector<PaddedPath>& padded_paths();
const PaddedPath& padded_path(const std::string& name);

// The contest the paths run on (10 stations), taken through steps 1 to 3 once per process.
std::unique_ptr<ContestRoad> padded_paths_contest();

// Appends the line ends to a file: 63 MB of CR, or of CR LF.
enum class Padding { CR, CRLF };
void pad_with_line_ends(const std::filesystem::path& file, Padding padding);

// The non-empty lines of a file, read a block at a time: what a padded file holds besides its
// padding, at no cost of the padding.
std::vector<std::string> rows_of(const std::filesystem::path& file);

// A file of the program's damaged from outside, as the manager's tools damage it: its CR LF turned
// into LF (a Unix editor, a copy tool); its first line holding more than itself (the line end
// after it gone: the header with the first row); a row of 63 MB appended; 63 MB of LF appended; a
// row of 5000 characters appended; an ESC put at the end of its first row.
enum class Damage { LfLineEnds, FirstLineAndMore, LongRow, LfAfter, Row5000, ControlByte };
const char* damage_name(Damage damage);
void damage_file(const std::filesystem::path& file, Damage damage);

// A file's bytes in short, to see that nothing wrote it: its size and a hash of its bytes.
std::string file_print(const std::filesystem::path& file);
// The names and prints of every file of the road's program folder.
std::string every_file(ContestRoad& road);

}  // namespace intake_road
