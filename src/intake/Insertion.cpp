// Insertion.cpp — staging and committing the appends of one inserted log.
#include "intake/Insertion.h"

#include <system_error>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "records/CategoryFileNames.h"
#include "records/QsoRecords.h"

namespace intake {

namespace fs = std::filesystem;
using namespace records;

std::vector<FileAppend> stage_insertion(const InsertionInput& in) {
    const std::string& code = in.band_code;
    FileAppend full{full_merged_file_name(code), {}};
    FileAppend merged{merged_file_name(code), {}};
    for (long i = std::max(1L, in.first_record_line); i <= in.last_record_line; ++i) {
        if (static_cast<std::size_t>(i) > in.log_lines.size()) break;
        const std::string& record = in.log_lines[static_cast<std::size_t>(i) - 1];
        if (FullMergedQsoLine::selects(record, in.contest_date))
            full.lines.push_back(FullMergedQsoLine{in.own_call, record}.text());
        if (MergedQsoLine::selects(record, in.contest_date))
            merged.lines.push_back(MergedQsoLine{record, code, in.own_locator6, in.own_call}.text());
    }

    FileAppend library{library_file_name(code), {}};
    FileAppend total{library_total_file_name(code), {}};
    for (const QsoEntry& e : in.entries) {
        const std::string call = base::pad_or_cut(e.call, 12);
        const std::string points = e.points.empty() ? std::string("0") : e.points;
        LibraryLine lib{in.own_call, call, e.locator, points};
        if (lib.is_written()) library.lines.push_back(lib.text());
        LibraryTotalLine tot{in.own_call, call, e.locator, code, points};
        if (tot.is_written()) total.lines.push_back(tot.text());
    }

    FileAppend ranking{ranking_file_name(code, in.ranking_file_stem), {}};
    if (!in.ranking_file_exists) ranking.lines.emplace_back(RankingHeader);
    ranking.lines.push_back(RankingLine::first_row(in.ranking));

    FileAppend modes{mode_count_file_name(code),
                     {ModeCountLine{in.own_call, in.own_locator6, in.band_label, in.ssb_count, in.cw_count}.text()}};
    FileAppend dx{dx_summary_file_name(code),
                  {DxSummaryLine{code, in.dx_own_call, in.own_locator6, in.dx_locator, in.dx_call, in.dx_km}.text()}};
    FileAppend entrants{entrants_file_name(code), {EntrantLine{in.own_call, in.own_locator6, code, in.band_label}.text()}};

    std::vector<FileAppend> out;
    for (FileAppend* a : {&full, &merged, &library, &total, &ranking, &modes, &dx, &entrants}) out.push_back(std::move(*a));
    return out;
}

const FileAppend* find_append(const std::vector<FileAppend>& appends, const std::string& file_name) {
    for (const FileAppend& a : appends)
        if (a.file_name == file_name) return &a;
    return nullptr;
}

void commit_appends(const fs::path& folder, const std::vector<FileAppend>& appends,
                    const std::function<void()>& last_step) {
    struct Touched {
        fs::path path;
        base::AppendedFile before;  // filled before the append writes, so a half-written one is cut back too
    };
    std::vector<Touched> touched;
    touched.reserve(appends.size());
    try {
        // A file that the log gives no lines is created all the same (empty).
        for (const FileAppend& a : appends) {
            Touched& t = touched.emplace_back(Touched{base::resolve(folder, a.file_name), {}});
            base::append_lines(t.path, a.lines, t.before);
            base::note_for_sync(t.path);  // flushed at the end of the reader's batch
        }
        if (last_step) last_step();
    } catch (...) {
        for (auto it = touched.rbegin(); it != touched.rend(); ++it) {
            if (!it->before.known) continue;  // not opened: nothing written
            std::error_code ec;
            if (it->before.existed) fs::resize_file(it->path, it->before.size, ec);
            else base::remove_if_present(it->path);
        }
        throw;
    }
}

}  // namespace intake
