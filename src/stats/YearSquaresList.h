// YearSquaresList.h — the yearly squares list of a band ("XA  144  Squares_anno.ann" in the contest
// data folder) and the contest year whose squares it holds.
//
// The list carries a year's work (Map 7 adds each month's squares to it) but no year of its own:
// the year is told by the dated lists that Map 7 writes in the same run as it adds to the list,
// the month's list "XA  144  Squares_gennaio 2024.sqr" and the snapshot
// "XA  144  Squares_anno_prima_di_gennaio 2024.ann". The newest contest month they name is the
// last one the yearly list was fed by. A list of another year is another contest's file: it is
// told, naming it, and never copied, merged into or rewritten for this contest. A list with no
// dated list beside it (one the manager brought in, as the message of a missing list invites) is
// taken as this year's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stats {

// "XA  144 " + " Squares_anno.ann".
std::string year_squares_list_name(std::string_view band_prefix);

// The newest contest month ("GENNAIO 2024": later year first, then later month) named by the band's
// dated squares lists among the file names (letter case ignored); none when no name is one.
std::optional<std::string> newest_squares_month(const std::vector<std::string>& names, std::string_view band_prefix);

// The contest month that the band's yearly list in the data folder was last fed by, when the list
// is there and that month is of another year than contest_month ("GENNAIO 2025"); nothing otherwise.
std::optional<std::string> year_squares_list_of_other_year(const std::filesystem::path& data_folder,
                                                           std::string_view band_prefix, std::string_view contest_month);

// What the manager is told of it by Map 7: the list, the contest it holds, that nothing is taken
// from it or written into it, and to move it away.
std::string other_year_squares_message(const std::filesystem::path& list, std::string_view held,
                                       std::string_view contest_month);
// The line that the year-change message adds for it.
std::string other_year_squares_note(const std::filesystem::path& list, std::string_view held);

}  // namespace stats
