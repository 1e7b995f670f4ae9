// Renaming.cpp — the five passes that rename the recalculated logs into the category's scheme.
#include "prep/Renaming.h"

#include <array>
#include <limits>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "shell/App.h"

namespace prep {
namespace {

namespace edi = geo::edi;

std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The prefix of every name that the manager must look at.
constexpr std::string_view kRefusedPrefix = "00_";
// The first line of a log is exactly this long ("[REG1TEST;1]").
constexpr std::size_t kFirstLineLength = 12;
// The call line must be the fourth non-empty line for its call to be scanned.
constexpr int kCallLine = 4;
constexpr int kSectionLine = 9;
constexpr int kBandLine = 10;
// A call longer than this is not a call.
constexpr std::size_t kLongestCall = 12;
// The text after a "_" at one of the first four positions: at most this long.
constexpr std::size_t kCallAfterPrefix = 12;
// A name in the input folder is cut to this length.
constexpr std::size_t kLongestCopyName = 50;

// Special characters of a call, in the order they are tested; each test sees the replacements
// of the tests before it, so "(", "|" and "@" count twice.
constexpr std::array<char, 7> kSpecialCharacters = {'(', '|', '@', '_', '\\', '/', '-'};
// Call-area and portable affixes, in the order they are tried (the last that matches decides).
constexpr std::array<std::string_view, 22> kAffixes = {"IV3_", "IN3_", "IS0_", "IM0_", "IX1_", "IA5_", "IT9_", "I_",
                                                       "IK_",  "_QRP", "_P",   "_M",   "_0",   "_1",   "_2",   "_3",
                                                       "_4",   "_5",   "_6",   "_7",   "_8",   "_9"};
// Characters that the character clean-up turns into "_".
constexpr std::string_view kCleanedCharacters = "/-(|@\\";

// Place numbers of the run, quoted by its unexpected-error messages.
enum Place : int {
    kPlaceLineEnds = 70,
    kPlaceFirstLine = 80,
    kPlaceSetAside = 85,
    kPlaceNamingStart = 85,
    kPlaceNamingPath = 89,
    kPlaceNamingRead = 90,
    kPlaceNewName = 127,
    kPlaceReviewCopy = 53112,
    kPlaceDuplicateCopy = 54112,
    kPlaceCopiesStart = 600,
    kPlaceCopyName = 23,
    kPlaceOldName = 24,
    kPlaceSource = 25,
    kPlaceTarget = 26,
    kPlaceExists = 30,
    kPlaceCopy = 35,
    kPlaceDone = 210,
};

// The places whose failure ends the program, with their messages.
std::optional<std::string> fatal_message(int place, int number) {
    std::string head;
    switch (place) {
        case kPlaceCopyName: head = " errore imprevisto riga 23. il programma verr"; break;
        case kPlaceOldName:
        case kPlaceSource:
        case kPlaceTarget:
        case kPlaceCopy: head = " errore imprevisto riga " + std::to_string(place) + "  il programma verr"; break;
        default: return std::nullopt;
    }
    return head + e("à") + " terminato. prendi nota del numero :" + std::to_string(number);
}

// A log of "02 Log ricalcolati" whose rows pass the bound of a received log.
std::string too_large_log_message(const fs::path& log) {
    return " il log " + base::name_text(log.filename().string()) + e(" è troppo grande per essere un log del contest") + base::CR +
           " (il limite " + e("è") + " " + std::to_string(base::kLargestReceivedLog / (1024 * 1024)) +
           " MB): non viene rinominato e resta dove si trova:" + base::CR + " " + base::name_text(log.string());
}

// The count written with a leading blank.
std::string counted(int n) { return base::number_text(n); }

}  // namespace

// ---- Pass A ------------------------------------------------------------------------------------

namespace {

// Pass A's rule over a text given a piece at a time (a file read a block at a time): the text's
// lines end at CR LF or at a lone CR; a line without LF is given when it is not empty; a line
// holding LFs gives each piece that an LF ends (an empty piece too), then the text after its last
// LF when that is not empty. No string is made for a line end, so a run of line ends costs nothing.
class LineEndsRule {
public:
    // A line longer than longest stops the walk as the receiver's false does.
    explicit LineEndsRule(const std::function<bool(std::string_view)>& line,
                          std::size_t longest = std::numeric_limits<std::size_t>::max())
        : m_line(line), m_longest(longest) {}
    // False once the receiver of the lines answered false: the rest is not wanted.
    bool feed(std::string_view text) {
        for (char c : text) {
            const bool after_cr = m_after_cr;
            m_after_cr = c == '\r';
            if (c == '\r') {
                if (!m_piece.empty() && !give()) return false;
            } else if (c == '\n') {
                if (after_cr) continue;  // CR LF: one line end
                m_content = true;        // an LF inside a line is a character of the log
                if (!give()) return false;
            } else {
                m_content = true;
                m_piece += c;
                if (m_piece.size() > m_longest) return false;
            }
        }
        return true;
    }
    // The end of the text ends its last line.
    bool finish() { return m_piece.empty() || give(); }
    // Whether the text held a character other than its line ends.
    bool content() const { return m_content; }

private:
    bool give() {
        const bool more = m_line(m_piece);
        m_piece.clear();
        return more;
    }
    const std::function<bool(std::string_view)>& m_line;
    const std::size_t m_longest;
    std::string m_piece;
    bool m_after_cr = false, m_content = false;
};

}  // namespace

std::vector<std::string> NormalisedLines(std::string_view text) {
    std::vector<std::string> out;
    const std::function<bool(std::string_view)> keep = [&](std::string_view line) {
        out.emplace_back(line);
        return true;
    };
    LineEndsRule rule(keep);
    rule.feed(text);
    rule.finish();
    return out;
}

bool InNormalForm(std::string_view text) {
    if (text.size() < 3 || text.substr(text.size() - 2) != base::CRLF || text[0] == '\r' || text[0] == '\n') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') return false;  // every LF is passed over with its CR
        if (text[i] != '\r') continue;
        // CR LF, followed by the end or by a line that is not empty.
        if (text[i + 1] != '\n' || (i + 2 < text.size() && (text[i + 2] == '\r' || text[i + 2] == '\n'))) return false;
        ++i;
    }
    return true;
}

LineEndsDone NormaliseLineEnds(const fs::path& log) {
    // The log is read a block at a time and its lines written as they come: a log padded with
    // line ends costs its rows (made whole, a string for each line end took gigabytes). What the
    // pass writes may not pass the bound of a received log.
    std::string written;
    std::uintmax_t size = 0;
    const std::function<bool(std::string_view)> write = [&](std::string_view line) {
        written.append(line).append(base::CRLF);
        return written.size() <= base::kLargestReceivedLog;
    };
    LineEndsRule rule(write, base::kLargestReceivedLog);
    bool whole = true;
    base::for_each_block(log, [&](std::string_view block) {
        size += block.size();
        whole = rule.feed(block);
        return whole;
    });
    if (!whole || !rule.finish()) return LineEndsDone::TooLarge;
    if (!rule.content()) return LineEndsDone::NoText;
    // A log already in this form (every log step 1 wrote) keeps its file: rewriting the same
    // bytes would only cost a new file and a flush. A write-protected one is refused all the same.
    if (size == written.size() && InNormalForm(base::read_file(log))) {
        base::check_replaceable(log);
        return LineEndsDone::Written;
    }
    base::rewrite_file(log, written);
    return LineEndsDone::Written;
}

// ---- Pass B ------------------------------------------------------------------------------------

bool LacksFormatLine(const fs::path& log) {
    // Its first characters are all the test needs, whatever the log's size.
    std::string head;
    base::for_each_block(log, [&](std::string_view block) {
        head.append(block.substr(0, edi::kFormatTag.size() - std::min(head.size(), edi::kFormatTag.size())));
        return head.size() < edi::kFormatTag.size();
    });
    const std::string_view first = std::string_view(head).substr(0, head.find('\r'));  // of the first line
    return !head.empty() && first.substr(0, edi::kFormatTag.size()) != edi::kFormatTag;
}

std::string SetAside(const fs::path& log) {
    // A log set aside by an earlier run under that name stays: this one takes a number.
    const std::optional<std::string> aside =
        base::move_to_free_name(log, log.parent_path(), log.filename().string(), kSetAsideSuffix);
    if (!aside) throw base::RunError(base::kPathFileAccess, "cannot set aside: " + log.string());
    return *aside;
}

bool SetAsideWithoutFormatLine(const fs::path& log) {
    if (!LacksFormatLine(log)) return false;
    SetAside(log);
    return true;
}

// ---- Pass C ------------------------------------------------------------------------------------

ScannedCall ScanCall(std::string call) {
    int count = 0;
    for (char& c : call) {
        for (char special : kSpecialCharacters) {
            if (c == special) {
                c = '_';
                ++count;
            }
        }
        if (count > 1) return {"call non valido", std::nullopt};
    }
    if (count != 1) return {call, std::nullopt};
    const std::string scanned = base::upper(call);
    int removals = 0;
    for (std::string_view affix : kAffixes) {
        if (base::contains(scanned, affix)) {
            call = base::trim(base::replace_all(scanned, affix, ""));
            ++removals;
        }
    }
    return {call, removals};
}

std::string TrimNameParts(std::string call, const shell::BandProfile& profile) {
    const std::string code = profile.BandCode + "_";
    if (base::contains(base::upper(call), code))
        call = base::trim(base::replace_all(base::trim(base::upper(call)), code, ""));
    const std::size_t first = base::instr(call, "_");
    if (first != 0) {
        const std::size_t second = base::instr(call, "_", first + 1);
        if (second == 0) {
            call = first <= 4 ? base::mid(call, first + 1, kCallAfterPrefix) : base::left(call, first - 1);
        } else if (base::instr(call, "_", second + 1) == 0) {
            call = base::mid(call, first + 1, second - first - 1);
        }
        // Three or more: the call stays as it is.
    }
    return base::rtrim(call);
}

std::string CleanCall(std::string call) {
    for (char& c : call)
        if (kCleanedCharacters.find(c) != std::string_view::npos) c = '_';
    call = base::rtrim(call);
    const std::size_t tab = call.find('\t');
    if (tab != std::string::npos) call.erase(tab);
    return call;
}

LogNaming NameLog(const std::vector<std::string>& lines, std::string_view file_name, int index,
                  const shell::BandProfile& profile) {
    LogNaming r;
    std::string call(file_name);
    const std::string number = std::to_string(index);
    // The reading ends with a name; clean says whether the character clean-up applies.
    auto named = [&](std::string prefix, bool clean) {
        r.Named = true;
        r.Prefix = std::move(prefix);
        r.Call = clean ? CleanCall(call) : call;
        r.NewName = r.Prefix + "_" + r.Call + std::string(edi::kFileExtension);
        return r;
    };
    int n = 0;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        ++n;
        if (n == 1 && (base::contains(line, "<br") || line.size() != kFirstLineLength)) {
            call = "Log non valido " + number;
            r.FirstLineRefused = true;
            return named(std::string(kRefusedPrefix), false);
        }
        if (base::contains_ignore_case(line, "PCALL")) {
            call = base::mid(line, edi::kHeaderValueStart);
            if (base::contains(call, " ")) call = base::trim(base::replace_all(base::upper(call), " ", ""));
            if (n == kCallLine) {
                if (call.size() > kLongestCall) {
                    call = "Log non valido";
                } else {
                    ScannedCall scanned = ScanCall(call);
                    call = std::move(scanned.Call);
                    if (scanned.AffixRemovals) r.AffixRemovals = scanned.AffixRemovals;
                }
            }
        }
        call = TrimNameParts(call, profile);
        const std::string key = base::upper(base::left(line, 5));
        if (n == kSectionLine && key != "PSECT") {
            r.Messages.push_back(base::name_text(file_name) + " Manca 'PSect' - Log errato  ");
            r.ListFileName = true;
            call += " manca PSect - " + number;
            return named(std::string(kRefusedPrefix), true);
        }
        if (n == kBandLine && key != "PBAND") {
            r.Messages.push_back(base::name_text(file_name) + " Manca 'PBand' - Log errato  ");
            call += " manca PBand - " + number;
            return named(std::string(kRefusedPrefix), true);
        }
        if (n == kBandLine && base::contains(line, "PBand")) {
            double band = base::leading_number(base::mid(line, edi::kHeaderValueStart));
            for (int other : profile.PBandRenamed)
                if (band == other) band = profile.BandNumber;
            r.Band = band;
            return named(profile.BandCode, true);
        }
    }
    r.Call = call;  // the file ended before the reading did: no name
    return r;
}

// ---- Pass D ------------------------------------------------------------------------------------

std::string InputCopyName(std::string_view new_name) {
    std::string name(new_name);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ',') c = ' ';
    if (name.size() <= kLongestCopyName) return name;
    const std::size_t ext = edi::kFileExtension.size();
    if (base::equals_ignore_case(base::right(name, ext), edi::kFileExtension))
        return base::left(name, kLongestCopyName - ext) + base::right(name, ext);
    return base::left(name, kLongestCopyName);
}

namespace {

bool is_section_line(std::string_view line) { return base::contains_ignore_case(line, "psect="); }

}  // namespace

std::vector<std::string> WithSection(std::vector<std::string> lines, std::string_view code) {
    const std::string section = std::string(edi::kSectionKeyText) + std::string(code);
    for (std::string& line : lines)
        if (is_section_line(line)) line = section;
    return lines;
}

std::string CopyWithSection(const fs::path& log, std::string_view code) {
    const std::string section = std::string(edi::kSectionKeyText) + std::string(code);
    std::string copy;
    base::for_each_line(log, [&](std::string_view line) {
        copy.append(is_section_line(line) ? std::string_view(section) : line).append(base::CRLF);
        return true;
    });
    return copy;
}

// ---- The run -----------------------------------------------------------------------------------

RenameRun RenameLogs(shell::App& app, const fs::path& folder, const std::vector<std::string>& names,
                     const std::function<void(int)>& select) {
    shell::Shared& shared = app.shared;
    RenameRun run;
    const int count = static_cast<int>(names.size());
    run.Walked = count;
    run.NewLogNames.assign(names.size(), {});
    run.OldLogNames.assign(names.size(), {});
    shared.RenameCompleted = 0;
    auto take = [&](int i) -> const std::string& {
        if (select) select(i);
        const std::string& name = names[static_cast<std::size_t>(i)];
        shared.PrepLogPath = (folder / name).string();
        return name;
    };
    const fs::path input = app.input_folder();
    const fs::path review = app.review_folder();
    int place = kPlaceLineEnds;
    try {
        // A: line ends. A log whose rows pass the bound of a received log (no contest log comes
        // near it: something wrote into the log after step 1) stays as it is, named to the
        // manager and in the problem list; it gets no name, and no copy.
        std::vector<bool> too_large(names.size(), false);
        for (int i = 0; i < count; ++i) {
            const std::string& name = take(i);
            if (NormaliseLineEnds(folder / name) != LineEndsDone::TooLarge) continue;
            too_large[static_cast<std::size_t>(i)] = true;
            app.message(too_large_log_message(folder / name));
            run.Problems.push_back(name);
        }

        // B: first line.
        for (int i = 0; i < count; ++i) {
            place = kPlaceFirstLine;
            const fs::path log = folder / take(i);
            if (too_large[static_cast<std::size_t>(i)]) continue;
            if (!LacksFormatLine(log)) continue;
            place = kPlaceSetAside;
            SetAside(log);
        }

        // C: names.
        for (int i = 0; i < count; ++i) {
            place = kPlaceNamingStart;
            const std::string& name = take(i);
            place = kPlaceNamingPath;
            shared.OwnCall = name;
            place = kPlaceNamingRead;
            if (too_large[static_cast<std::size_t>(i)] || !base::file_exists(folder, name)) continue;  // set aside by pass B
            const LogNaming naming = NameLog(base::read_received_rows(folder / name), name, i, app.profile);
            for (const std::string& m : naming.Messages) app.message(m);
            if (naming.ListFileName) run.Problems.push_back(name);
            shared.OwnCall = naming.Call;
            if (naming.FirstLineRefused) shared.BandLabel = "0";
            if (naming.Band) {
                shared.BandLabel = base::digits(*naming.Band);
                shared.ErrorReportBandText = base::number_text(*naming.Band) + "M";
            }
            if (naming.AffixRemovals) run.AffixRemovals = naming.AffixRemovals;
            if (!naming.Named) continue;

            place = kPlaceNewName;
            std::string& new_name = run.NewLogNames[static_cast<std::size_t>(i)];
            new_name = base::safe_component(naming.NewName);  // one name, whatever the call held
            run.OldLogNames[static_cast<std::size_t>(i)] = name;
            // A review copy never replaces a file (one of an earlier run): a name taken gets a
            // number, and the problem list names the copy.
            place = kPlaceReviewCopy;
            if (base::contains(new_name, kRefusedPrefix)) {
                ++run.Listed;
                const std::string given = base::copy_to_free_name(folder / name, review, new_name);
                run.Problems.push_back(given);
                run.CopiedLogs.emplace(name, review / given);
            }
            place = kPlaceDuplicateCopy;
            for (int j = 0; j < i; ++j) {
                if (new_name != run.NewLogNames[static_cast<std::size_t>(j)]) continue;
                ++run.Duplicates;
                new_name = base::safe_component(std::string(kRefusedPrefix) + naming.Prefix + " " + naming.Call + " " +
                                                counted(run.Duplicates));
                ++run.Listed;
                const std::string given = base::copy_to_free_name(folder / name, review, new_name);
                run.Problems.push_back(given);
                run.CopiedLogs.emplace(name, review / given);
            }
        }

        // D: copies into the input folder.
        place = kPlaceCopiesStart;
        for (int i = 0; i < count; ++i) {
            const std::string& planned = run.NewLogNames[static_cast<std::size_t>(i)];
            if (base::starts_with(planned, kRefusedPrefix)) continue;
            place = kPlaceCopyName;
            if (planned.empty()) {
                ++run.Unnamed;
                continue;
            }
            std::string copy_name = InputCopyName(planned);
            place = kPlaceOldName;
            const std::string& old_name = run.OldLogNames[static_cast<std::size_t>(i)];
            place = kPlaceSource;
            const fs::path source = folder / old_name;
            place = kPlaceTarget;
            fs::path target = input / copy_name;
            place = kPlaceExists;
            // The existence test of a name in a missing folder fails with "path not found": the
            // manager is told and the log is handled as a duplicate (its copy then fails).
            bool taken = true;
            if (!base::folder_exists(input))
                app.message(" controlla il file  (" + base::name_text(old_name) + e(")  che causa l'errore. il file non è corretto"));
            else
                taken = base::file_exists(input, copy_name);
            if (taken) {
                ++run.Duplicates;
                copy_name = base::safe_component(std::string(kRefusedPrefix) + old_name + " Call doppio" +
                                                 counted(run.Duplicates));
                target = input / copy_name;
                ++run.Listed;
            }
            place = kPlaceCopy;
            // The copy is written once, with its section line already in place (the code is the
            // copy's first three characters), and reaches the disk with the others at the run's end.
            // It never replaces a file: a name taken (a duplicate's of an earlier run) gets a number.
            copy_name = base::write_to_free_name(input, copy_name, {},
                                                 CopyWithSection(base::resolve(source.parent_path(), old_name), base::left(copy_name, 3)),
                                                 base::Durability::Batched);
            if (taken) run.Problems.push_back(copy_name);
            run.Copies.push_back(copy_name);
            ++run.Copied;
            run.CopiedLogs.emplace(old_name, input / copy_name);
        }
        place = kPlaceDone;
        // Every copy on the disk before the run counts as done (the recalculated logs are
        // deleted after it).
        base::sync_written_files();
        run.Completed = true;
    } catch (const base::RunError& err) {
        // A failure that ends the program names the file the disk refused, and says that the
        // log stays where it was (its copy waits for the next run).
        if (const auto fatal = fatal_message(place, err.number())) {
            app.message(*fatal + (err.is_write_failure() ? std::string(1, base::CR) + base::write_failure_message(err)
                                                         : base::file_note(err)));
            app.terminate();
        }
        app.message(err.is_write_failure() ? base::write_failure_message(err)
                                           : base::unexpected_error_message(err, place, "     Contatta l' autore del software_",
                                                                            shared.VersionDisplay));
    }
    return run;
}

}  // namespace prep
