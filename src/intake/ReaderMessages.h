// ReaderMessages.h — the messages of the log reader, the per-QSO check, the insertion and the
// category update, exactly as the manager reads them (Windows-1252, lines joined by CR).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base { class RunError; }
namespace shell { struct BandProfile; }

namespace intake::msg {

// ---- Start, file choice and name ----
std::string no_logs_waiting();
std::string month_not_set();
std::string refused_copy_put_back();
std::string bad_file_name(std::string_view log_file_name);
std::string log_has_problems();  // the reader's general failure
// After a category file refused as none the program wrote: the log is not inserted, and waits.
std::string log_stays();
std::string file_not_found();
// A log larger than base::kLargestReceivedLog, refused before it is read.
std::string log_too_large(std::string_view log_file_name, std::uintmax_t size);

// ---- Contest date and log structure ----
std::string contest_date_prompt(std::string_view code);
inline constexpr std::string_view kContestDateTitle = "CATEGORIA spazio  DATA CONTEST";
// An answer of the contest-date box that is not the band's code and a date, and what is wrong.
std::string contest_date_answer_wrong(std::string_view answer, std::string_view fault, std::string_view code);
// A contest-date file whose last line does not end in a date. Names of files are given as the
// file system gives them (base::name_text makes them text here, as for every message below).
std::string contest_date_file_wrong(std::string_view file, std::string_view line, std::string_view fault);
// An answer of the contest-date box of another day than the contest's, where the program knows
// the contest's day (both YYMMDD): a question, Yes to write the answer, No (the safe button) to
// be asked again.
std::string contest_day_other(std::string_view answer, std::string_view answer_day, std::string_view contest_day);
std::string first_line_wrong(std::string_view log_file_name, std::string_view line1);
// shown_qso_date: the record's first 6 characters, or " riga vuota " for an empty line;
// contest_date_file: the file the contest's date was read from, named as the cause it may be.
std::string qso_date_wrong(std::string_view log_file_name, std::string_view contest_date_text,
                           std::string_view shown_qso_date, std::string_view contest_date_file);
std::string header_refused();
std::string zero_records(std::string_view qso_records_line, std::string_view log_file_name);
std::string name_without_digit();

// ---- Header ----
std::string header_key_missing(std::string_view rule_message, std::string_view line);
std::string call_without_digit();
std::string call_with_control_bytes(std::string_view file_name);
std::string header_line_with_control_bytes(std::string_view file_name, int line, std::string_view key, std::string_view what);
std::string locator_missing();
std::string locator_wrong();
std::string locator_not_italian(std::string_view own_locator);
inline constexpr std::string_view kLocatorQuestionTitle = " Conferma Locatore ";

// ---- Declared score fields ----
std::string zero_valid_qsos();
std::string claimed_points_not_digits(std::string_view line29);
std::string claimed_points_missing();
std::string total_missing();
std::string header_line_altered(int line);  // lines 30 to 33

// ---- Category and band ----
std::string odx_wrong();
std::string category_wrong();
std::string correct_category();
std::string category_question();
inline constexpr std::string_view kCategoryQuestionTitle = "Sposto file in: LOG DA RICONTROLLARE";
std::string update_category_and_reload();
std::string update_category_first();
// Where a log moved for review went: the file, named as the file system gives it.
std::string moved_for_review(std::string_view path);

// ---- Acceptance ----
std::string records_keyword_missing();
std::string valid_above_total();
std::string not_recalculated();
std::string already_inserted();
std::string counts_differ(std::string_view log_file_name, std::string_view summary_qso_count, long records,
                          long valid_declared, long records_declared, long errors, long duplicates);
std::string counts_differ_with_duplicates(std::string_view summary_qso_count, long records,
                                          std::string_view duplicates_shown, std::string_view own_call,
                                          std::string_view line28, long duplicates);
std::string name_and_category_differ(std::string_view category, std::string_view log_file_name);

// ---- Per-QSO check ----
std::string no_qso_records();
std::string time_outside(const shell::BandProfile& profile, int kind /*0 before, 1 after, 2 bad*/,
                         std::string_view own_call, std::string_view time, std::string_view record);
std::string own_call_worked(std::string_view call, std::string_view own_call, std::string_view record, long n);
std::string no_mode(long n, std::string_view record, std::string_view prefix);
std::string worked_locator_wrong(std::string_view locator, long n, std::string_view call);
inline constexpr std::string_view kWorkedLocatorTitle = " LOCATORE ERRATO";
std::string record_count_differs(long declared, long read);
std::string check_problem();
std::string zero_score();
std::string own_locator_wrong_in_check();

// ---- Insertion ----
std::string write_test_failed();
std::string destination_is_source();
std::string section_not_chosen();
// The batch's barrier refused (base::sync_written_files): the disk's failure, and what is so: the
// logs inserted are in the category, its files not yet safe on the disk, the flush tried again.
std::string batch_not_on_disk(const base::RunError& error);
// A log the insertion moved under an unexpected name (taken meanwhile) that the disk did not let
// go back to the input folder: the disk's failure, where the log is (where), what to do.
std::string log_left_in_category(const base::RunError& error, std::string_view where);
// A step that writes into the category refused while an insertion's journal could not be settled
// (intake::settle_insertion_journal): the disk's failure (or the journal refused), the step not run.
std::string insertions_not_settled(const base::RunError& error);

}  // namespace intake::msg
