// CategoryContest.h — the contest whose files a category folder holds.
//
// A category folder holds the files of one contest month: its month file "mese.dat", its ranking
// (named after the month), its contest-date file, its libraries, reports and lists. When the
// manager chooses another contest (the next year's) over a folder that still holds last year's
// files, they are never relabelled, read against or written to for the new contest: the manager is
// told, naming the folder and the contest it holds, to move its files away before the new
// contest's logs are read. Nothing is moved or refused for it; last year's files stay as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

class App;

// The contest month ("GENNAIO 2024") whose files the category folder holds, when it is not the
// contest `month`: told by the last line of its "mese.dat", by a ranking named after another month,
// or by the year of the date in its contest-date file. Nothing when the folder holds no file of
// another contest. RunError as base::read_rows for a month or contest-date file that cannot be
// read or that the program cannot have written.
std::optional<std::string> other_contest_in_category(const App& app, std::string_view month);

// What the manager is told of it: the folder, the contest it holds, and that its files must be
// moved away before the logs of `month` are read.
std::string other_contest_message(const App& app, std::string_view held, std::string_view month);

}  // namespace shell
