// MonthNames.h — the Italian month names the month window and the month prompts use.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

// "GENNAIO " ... "DICEMBRE ": capitals with one trailing blank, January first.
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "GENNAIO ", "FEBBRAIO ", "MARZO ", "APRILE ", "MAGGIO ", "GIUGNO ",
    "LUGLIO ", "AGOSTO ", "SETTEMBRE ", "OTTOBRE ", "NOVEMBRE ", "DICEMBRE "};

// The month list of the month window: "Gennaio " ... "Dicembre ".
inline constexpr std::array<std::string_view, 12> kMonthListItems = {
    "Gennaio ", "Febbraio ", "Marzo ", "Aprile ", "Maggio ", "Giugno ",
    "Luglio ", "Agosto ", "Settembre ", "Ottobre ", "Novembre ", "Dicembre "};

// The month index 0..11 of a "dd/mm/yyyy" date (characters 4-5), or -1.
int month_index_of_date(std::string_view date);

// A contest month typed by the manager is used as a file's content and inside file names: it is
// accepted only as a month name and a four-digit year ("GENNAIO 2025"), any case, blanks
// around it ignored. Returns the month in capitals, or the empty text when it is not one.
std::string normalized_contest_month(std::string_view typed);

}  // namespace shell
