// YearSquaresList.cpp — the yearly squares list and the contest year it holds.
#include "stats/YearSquaresList.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Text.h"
#include "shell/MonthNames.h"

namespace stats {
namespace {

// The month's place in the year of a normalised contest month ("GENNAIO 2024": 0), and its year.
std::pair<std::string, std::size_t> year_and_month(const std::string& month) {
    // Stays 0 when no month name matches, so such a text ranks like the first month; callers pass
    // normalised months only.
    std::size_t index = 0;
    for (std::size_t i = 0; i < shell::kMonthNames.size(); ++i)
        if (base::starts_with(month, shell::kMonthNames[i])) index = i;
    // The pair compares by year first, then by month. Four-digit years order as text just as they
    // do as numbers, so {"2024", 11} comes before {"2025", 0}.
    return {base::right(month, 4), index};
}

// The contest month inside a dated list's name, or the empty text.
std::string month_in(std::string_view name, std::string_view head, std::string_view extension) {
    // The name must be longer than head and extension together: this rejects an empty month, as in
    // "Squares_.sqr", and keeps the cuts below inside the name and apart from each other.
    if (name.size() <= head.size() + extension.size()) return {};
    if (!base::equals_ignore_case(name.substr(0, head.size()), head)) return {};
    if (!base::equals_ignore_case(name.substr(name.size() - extension.size()), extension)) return {};
    return shell::normalized_contest_month(name.substr(head.size(), name.size() - head.size() - extension.size()));
}

}  // namespace

std::string year_squares_list_name(std::string_view band_prefix) { return std::string(band_prefix) + " Squares_anno.ann"; }

std::optional<std::string> newest_squares_month(const std::vector<std::string>& names, std::string_view band_prefix) {
    const std::string month_list = std::string(band_prefix) + " Squares_";
    const std::string snapshot = std::string(band_prefix) + " Squares_anno_prima_di_";
    std::optional<std::string> newest;
    for (const std::string& name : names) {
        // The snapshot's head begins with the month list's head, so the extension tells the two
        // apart. The yearly list "Squares_anno.ann" fits neither pattern and is skipped.
        std::string month = month_in(name, snapshot, ".ann");
        if (month.empty()) month = month_in(name, month_list, ".sqr");
        if (month.empty()) continue;
        // The strict comparison keeps the first of two names for the same month. "DICEMBRE 2023"
        // gives way to "GENNAIO 2024", since the year decides first.
        if (!newest || year_and_month(month) > year_and_month(*newest)) newest = month;
    }
    return newest;
}

std::optional<std::string> year_squares_list_of_other_year(const std::filesystem::path& data_folder,
                                                           std::string_view band_prefix, std::string_view contest_month) {
    if (!base::file_exists(data_folder, year_squares_list_name(band_prefix))) return std::nullopt;
    const std::optional<std::string> held =
        newest_squares_month(base::list_files(data_folder, std::string(band_prefix) + " Squares_*"), band_prefix);
    // Only the last four characters count: held "DICEMBRE 2024" is returned for "GENNAIO 2025" but
    // not for "MARZO 2024". The trim keeps trailing blanks from shifting the year.
    if (!held || base::right(*held, 4) == base::right(base::trim(contest_month), 4)) return std::nullopt;
    return held;
}

std::string other_year_squares_message(const std::filesystem::path& list, std::string_view held,
                                       std::string_view contest_month) {
    const std::string cr(1, base::CR);
    // Only the pieces with accented letters go through base::ansi; the other literals are plain
    // ASCII.
    return " Attenzione: la lista annuale degli squares" + cr + " " + base::name_text(list.string()) + cr +
           base::ansi(" è del contest ") + std::string(held) + ", non del contest " + std::string(contest_month) + ":" + cr +
           base::ansi(" non viene copiata né aggiornata, e la mappa mostra solo gli squares di questo mese.") + cr +
           " Spostala in un'altra cartella: la prossima Map 7 crea la lista del " + base::right(base::trim(contest_month), 4) + ".";
}

std::string other_year_squares_note(const std::filesystem::path& list, std::string_view held) {
    const std::string cr(1, base::CR);
    return " Sposta anche la lista annuale degli squares del contest " + std::string(held) + ":" + cr + " " +
           base::name_text(list.string());
}

}  // namespace stats
