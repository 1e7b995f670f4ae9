// ranking_files.cpp — the ranking, the QSO library, the merged logs and the error report as the
// checks read them back: the ranking list and its marks, the call-area split, a station's
// purge, the locator doubts, the time table, the partner-log search and the one-penalty rule.
// Every reader gets the same lines: the fuzzer finds what each one takes.
#include "FuzzInput.h"

#include "base/RunError.h"
#include "checks/LocatorDoubts.h"
#include "checks/PartnerLog.h"
#include "checks/TimeCheck.h"
#include "ranking/BandRanking.h"
#include "ranking/CallAreaSplit.h"
#include "ranking/LogDeletion.h"
#include "records/ErrorReport.h"
#include "records/OperatingTimeLine.h"

// Each group of readers has its own try block, so a RunError ends only that group and the later
// ones still get the same lines. An exception of another type is not caught and stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzzing::received_lines(data, size);
    // The call is cut from the input itself. A first line under 12 characters gives a shorter or
    // empty call; the fixed call stands in only when there are no lines.
    const std::string call = lines.empty() ? "QQ1ABC" : lines.front().substr(0, 12);
    try {
        // If this load throws, the rest of the block is skipped, even the calls that need only the
        // raw lines.
        const ranking::LoadedRanking loaded = ranking::LoadBandRanking(lines);
        (void)ranking::is_corrupt_ranking(lines);
        (void)ranking::SelectFirstUncheckedRow(loaded.items);
        (void)ranking::find_call(loaded.items, call);
        (void)ranking::backup_lines(loaded.items);
        (void)ranking::ranking_only_items(lines);
        (void)ranking::LoadBandRanking(ranking::sort_ranking(lines));
        (void)ranking::fill_check_marks(lines);
        (void)ranking::empty_check_marks(lines);
        (void)ranking::split_by_call_area(lines);
        for (ranking::PurgedFile f : ranking::kPurgedFiles) (void)ranking::purge_station(f, lines, call, "2IT");
    } catch (const base::RunError&) {
    }
    try {
        const checks::LibrarySplit split = checks::split_library(lines, call);
        (void)split;
        // Both lists come from the same lines, and analyse_doubt in the loop below needs the
        // second one.
        const std::vector<checks::CheckQso> own = checks::examined_qsos(lines);
        const std::vector<checks::CheckQso> others = checks::other_qsos(lines);
        (void)checks::find_locator_doubts(own, others, lines, call, "2IT", [&] { return lines; });
        // A throw on one line also ends the loop for the lines after it.
        for (const std::string& l : lines) {
            (void)checks::locator_doubt_row(l, 1);
            (void)checks::analyse_doubt(l, others, true);
            (void)checks::partner_of_row(l);
            (void)checks::worked_call_of_row(l);
            (void)records::qso_time_text(l);
        }
        (void)checks::propose_corrected_locator(lines);
    } catch (const base::RunError&) {
    }
    try {
        const checks::TimeTable table = checks::build_time_table(lines);
        (void)checks::check_times(table, call);
    } catch (const base::RunError&) {
    }
    try {
        (void)checks::search_partner_log(lines, call, "QQ2XYZ");
        for (const std::string& l : lines) (void)checks::partner_log_row(call, l);
    } catch (const base::RunError&) {
    }
    try {
        for (records::PenaltyAction a : {records::PenaltyAction::ErrorConfirmation, records::PenaltyAction::TimeError,
                                         records::PenaltyAction::UniqueMarking})
            (void)records::penalty_refused(lines, call, a);
        std::vector<std::string> times;
        // Starting at position 0, substr cannot throw: "240121;1000" gives "2401" and an empty
        // line gives an empty time.
        for (const std::string& l : lines) times.push_back(l.substr(0, 4));
        (void)records::operating_span(times);
    } catch (const base::RunError&) {
    }
    // A refusal by RunError is a normal outcome, so it returns 0 as well.
    return 0;
}
