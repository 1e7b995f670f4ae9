// CategoryContest.cpp — the contest whose files a category folder holds.
#include "shell/CategoryContest.h"

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "intake/ReaderRules.h"
#include "records/FileRows.h"
#include "shell/App.h"
#include "shell/MonthNames.h"
#include "stats/YearSquaresList.h"

namespace shell {

std::optional<std::string> other_contest_in_category(const App& app, std::string_view month) {
    namespace fs = std::filesystem;
    const fs::path folder = app.category_folder();
    const std::string contest = base::trim(month);
    // Its month file: the last line counts, as at the start.
    const fs::path month_file = base::resolve(folder, "mese.dat");
    if (base::file_exists(month_file)) {
        std::string last;
        // A month file the program cannot have written raises, naming it, before it is compared.
        base::for_each_line(
            month_file,
            [&](std::string_view line) {
                last = line;
                return true;
            },
            records::rows_of(records::ProgramFile::MonthFile).rule);
        last = base::trim(last);
        if (!last.empty() && last != contest) return last;
    }
    // A ranking named after another month.
    const std::string prefix = app.profile.BandCode + app.profile.RankingStem();
    for (const std::string& name : base::list_files(folder, prefix + "*.cla")) {
        const std::string named = normalized_contest_month(name.substr(prefix.size(), name.size() - prefix.size() - 4));
        if (!named.empty() && named != base::upper(contest)) return named;
    }
    // The contest-date file of another year (a file that holds no date is told by the reading).
    const fs::path date_file = base::resolve(folder, intake::contest_date_file_name(app.profile.BandCode));
    if (base::file_exists(date_file)) {
        const std::vector<std::string> rows = records::read_rows(date_file, records::ProgramFile::MonthFile);
        const std::string date = rows.empty() ? std::string() : base::right(rows.back(), 6);
        if (!rows.empty() && !intake::contest_date_fault(date) && date.substr(0, 2) != base::right(contest, 2)) {
            const int index = std::stoi(date.substr(2, 2)) - 1;
            return std::string(kMonthNames[static_cast<std::size_t>(index)]) + "20" + date.substr(0, 2);
        }
    }
    return std::nullopt;
}

std::string other_contest_message(const App& app, std::string_view held, std::string_view month) {
    const char cr = base::CR;
    std::string text = " Attenzione: la cartella " + base::name_text(app.category_folder().string()) + cr +
                       " contiene i file del contest " + std::string(held) + "." + cr + " Prima di leggere i log del contest " +
                       std::string(month) + " sposta tutti i suoi file in un'altra cartella:" + cr +
                       " il programma non li legge e non li modifica per il nuovo contest.";
    // The yearly squares list of the contest data folder carries a year's work too.
    const std::string prefix = app.profile.BandFilePrefix;
    if (const std::optional<std::string> squares = stats::year_squares_list_of_other_year(app.data_folder(), prefix, month))
        text += cr + stats::other_year_squares_note(base::resolve(app.data_folder(), stats::year_squares_list_name(prefix)), *squares);
    return text;
}

}  // namespace shell
