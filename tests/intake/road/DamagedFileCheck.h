// DamagedFileCheck.h — what a path of the manager must do with a file of the program's that the
// program cannot have written (road/PaddedPaths.h: Damage), asserted the same through the test
// road (tests/intake/PaddedFilesTest.cpp) and through the Qt presenter
// (tests/onscreen/PaddedOnScreenTest.cpp): the manager is told, the file named; nothing is
// written from it (the file itself, and what the path writes: the area rankings, the workbook,
// the copies of step 2); no list of the ranking holds a line that no ranking holds; the process
// stays below 400 MB (PeakMemory.h; a sanitizer's build allows for the sanitizer's own); no table
// that the checks hold from the category's files (the entrants, the total library) took a row of
// it. Each case runs in a process of its own, so that the peak is the path's
// (tests/intake/ForeignFilesTest.cpp runs the cases of one file in one process: their damage is
// small).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PeakMemory.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "road/PaddedPaths.h"

namespace intake_road {

// shown: what the presenter does after the path (lays its windows out), before the checks.
// stops: the path stops short of its end (the load goes on with the rows it can show).
// file_of: the file damaged, when it is not the path's own. every_file_kept: no file of the
// program folder is written at all (not only those the path writes from the file).
inline void expect_damaged_file_told(const char* path_name, Damage damage, bool stops, const std::function<void()>& shown = {},
                                     const std::function<std::filesystem::path(ContestRoad&)>& file_of = {},
                                     bool every_file_kept = false) {
    const PaddedPath& path = padded_path(path_name);
    auto road = padded_paths_contest();
    path.prepare(*road);
    const std::filesystem::path file = file_of ? file_of(*road) : path.file(*road);
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    damage_file(file, damage);
    const std::string damaged = file_print(file);
    const std::string written = path.writes ? path.writes(*road) : std::string();
    const std::string everything = every_file_kept ? every_file(*road) : std::string();
    road->dialogs().messages.clear();
    path.run(*road);
    if (shown) shown();
    if (stops) {
        EXPECT_FALSE(path.ended(*road));
    }
    EXPECT_EQ(file_print(file), damaged) << "the file was written over";
    if (path.writes) {
        EXPECT_EQ(path.writes(*road), written) << "something was written from the file";
    }
    if (every_file_kept) {
        EXPECT_EQ(every_file(*road), everything) << "a file was written";
    }
    const std::vector<std::string>& messages = road->dialogs().messages;
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return base::contains(m, file.string()); }))
        << (messages.empty() ? "no message" : messages.back());
    auto taken = [&](const std::string& row) {
        switch (damage) {
            case Damage::LfLineEnds:
            case Damage::LfAfter: return row.find('\n') != std::string::npos;
            case Damage::ControlByte: return row.find('\x1b') != std::string::npos;
            default: return row.size() >= 5000;
        }
    };
    const shell::Shared& s = road->app().shared;
    for (const base::Table<std::string>* table : {&s.EntrantList, &s.TotalLibraryLines})
        for (const std::string& row : table->items()) EXPECT_FALSE(taken(row)) << "a table took a row of the file";
    const checks::ChecksWindow& w = road->app().checks_window();
    for (const ui::ListBox* list : {&w.listacall_banda, &w.visualizza_classifica})
        for (const std::string& item : list->items())
            EXPECT_TRUE(item.size() < 160 && std::none_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
                << item.size() << " characters listed";
    testing_support::expect_peak_memory_within_bound();
}

}  // namespace intake_road
