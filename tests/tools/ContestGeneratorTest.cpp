// ContestGeneratorTest.cpp — the synthetic contest: EDI logs that parse, reciprocal QSOs,
// faults exactly where the manifest says, and the same files for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "contestgen/ContestGenerator.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "geo/QsoRecord.h"
#include "shell/BandProfile.h"

using namespace contestgen;
namespace edi = geo::edi;

namespace {

// A written contest read back: each log's lines by file name, and the manifest's fault rows.
struct ReadBack {
    std::map<std::string, std::vector<std::string>> Logs;
    std::vector<std::vector<std::string>> FaultRows;
    // The manifest's rows for the entrants, split at tabs like the fault rows.
    std::vector<std::vector<std::string>> StationRows;
};

// Empty fields are kept, so a column keeps its index whatever stands before it: "a", two tabs and
// "b" give three fields.
std::vector<std::string> split_tabs(const std::string& line) {
    // Starting with one empty field makes back() valid from the first character on, and an empty
    // line gives one empty field.
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Works from the files on disk, not from the Contest in memory, so the writer is tested as well.
// Line ends are checked on the raw bytes, before the log is read again as lines. A wrong line end
// is reported, but reading goes on.
ReadBack read_back(const std::filesystem::path& folder) {
    ReadBack r;
    for (const std::string& name : base::list_files(folder, "*.edi")) {
        const std::string bytes = testing_support::read_bytes(folder / name);
        // Every line ends with CR LF: no lone LF and no lone CR.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name;
            }
            if (bytes[i] == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << name;
            }
        }
        EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
        r.Logs[name] = base::read_lines(folder / name);
    }
    // The first column tells the kind of row, so the data of a split row begins at index 1.
    for (const std::string& line : base::read_lines(folder / std::string(kManifestFileName))) {
        if (line.starts_with("fault\t")) r.FaultRows.push_back(split_tabs(line));
        if (line.starts_with("station\t")) r.StationRows.push_back(split_tabs(line));
    }
    return r;
}

// The QSO records of a log: the lines between the section line and the end line.
std::vector<std::string> records_of(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        // The order of the three tests keeps both border lines out: the end line stops the loop
        // before it can be stored, and the section line switches storing on only after its own
        // turn has passed. Without a section line the result is empty.
        if (l.starts_with(edi::kEndTag)) break;
        if (in) out.push_back(l);
        if (l.starts_with(edi::kQsoSectionPrefix)) in = true;
    }
    return out;
}

geo::ParsedQso split(const std::string& record) { return geo::SplitQsoRecord(record, geo::SplitForm::Trimmed); }

// The reference points into c.Stations, so it is good only as long as that contest is. An unknown
// call throws, which gtest reports as a failed test, instead of returning some other station.
const Station& station_by_call(const Contest& c, const std::string& call) {
    for (const Station& s : c.Stations)
        if (s.Call == call) return s;
    throw std::runtime_error("no station " + call);
}

ContestOptions faulty_options() {
    ContestOptions o;
    o.Seed = 20240121;
    o.Stations = 50;
    o.QsosPerStation = 30;
    // All() replaces the whole set of rates, so the separate rate for headers has to be set after
    // it.
    o.Faults = FaultRates::All(0.03);
    o.Faults.BrokenHeader = 0.2;
    return o;
}

// Each test gets its own freshly generated contest in its own folder. The seed is fixed, so the
// tests see the same data: contest holds what the generator says it did, and files holds what was
// really written.
class Generated : public ::testing::Test {
protected:
    void SetUp() override {
        contest = GenerateContest(faulty_options());
        WriteContest(contest, dir.path());
        files = read_back(dir.path());
    }
    testing_support::TempDir dir;
    Contest contest;
    ReadBack files;
};

// Turns HHMM into minutes since midnight, "1034" into 10 * 60 + 34 = 634. Differences must be
// taken this way: 1055 and 1105 are 10 minutes apart but differ by 50 as plain numbers.
int minutes(const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(2, 2)); }

}  // namespace

TEST_F(Generated, FiftyLogsParseAsEdi) {
    ASSERT_EQ(files.Logs.size(), 50u);
    // Damaged header lines by file name and line number. The check below works in both directions:
    // a key must match where no fault is listed, and must fail to match where one is.
    std::set<std::pair<std::string, int>> broken;
    for (const Fault& f : contest.Faults)
        if (f.Kind == FaultKind::BrokenHeader) broken.insert({f.FileName, f.HeaderLine});
    for (const auto& [name, lines] : files.Logs) {
        // Stops the test before the fixed header positions are used as indexes. Header line
        // numbers count from 1, so a line is found at its number less one.
        ASSERT_GT(lines.size(), 40u) << name;
        EXPECT_EQ(lines[0], edi::kFirstLine) << name;
        for (const edi::HeaderKey& k : edi::kHeaderKeys)
            EXPECT_EQ(edi::HeaderKeyMatches(lines[k.Line - 1], k.Key), !broken.count({name, k.Line}))
                << name << " line " << k.Line;
        EXPECT_EQ(lines[edi::kRemarksLine - 1], edi::kRemarksHeading);
        const std::vector<std::string> records = records_of(lines);
        // Used without the "- 1", kRemarksLine is the index of the line after the remarks heading.
        // That line states the number of records, which must agree with the records found.
        EXPECT_EQ(edi::QsoSectionCountText(lines[edi::kRemarksLine]), std::to_string(records.size())) << name;
        EXPECT_TRUE(lines.back().starts_with(edi::kEndLinePrefix)) << name;
        ASSERT_FALSE(records.empty()) << name;
        for (const std::string& r : records) {
            EXPECT_EQ(edi::CountSeparators(r), static_cast<std::size_t>(edi::kQsoSeparatorCount)) << r;
            geo::ParsedQso padded;
            // The padded split is run to show that the record is well formed enough for it not to
            // throw. The fields are then checked on the trimmed split.
            ASSERT_NO_THROW(padded = geo::SplitQsoRecord(r, geo::SplitForm::Padded)) << r;
            geo::ParsedQso p = split(r);
            EXPECT_EQ(p.Date, contest.Date) << r;
            EXPECT_EQ(p.Time.size(), 4u) << r;
            // Times have four digits, as checked just above, so comparing them as text gives the
            // order of the clock. The range holds for shifted times too, since this contest
            // contains time faults.
            EXPECT_GE(p.Time, "1000") << r;
            EXPECT_LE(p.Time, "1101") << r;
            EXPECT_TRUE(geo::IsValidLocator(p.Locator)) << r;
            EXPECT_TRUE(p.Mode == edi::kModeSsb || p.Mode == edi::kModeCw) << r;
            EXPECT_EQ(p.Rest(), ";;;;") << r;
            EXPECT_FALSE(edi::HasErrorMark(r) || edi::HasDeletedMark(r) || edi::HasDuplicateMark(r)) << r;
        }
    }
    // The manifest lists every station and every fault.
    EXPECT_EQ(files.StationRows.size(), 50u);
    // The loop uses one index for both lists, so the sizes must agree first. It also requires the
    // manifest to list the faults in the order of contest.Faults.
    ASSERT_EQ(files.FaultRows.size(), contest.Faults.size());
    for (std::size_t i = 0; i < contest.Faults.size(); ++i) {
        const Fault& f = contest.Faults[i];
        const std::vector<std::string>& row = files.FaultRows[i];
        // Must be an ASSERT, because the columns are read by index right after it.
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(FaultFromName(row[1]), f.Kind);
        EXPECT_EQ(row[2], f.FileName);
        EXPECT_EQ(row[4], std::to_string(f.Record));
        EXPECT_TRUE(files.Logs.count(f.FileName)) << f.FileName;
    }
}

// Takes each listed fault to the very record or header line it names, compares that with the
// injected value, and then looks at the partner's log to see that the damage is on the intended
// side.
TEST_F(Generated, EveryKindOfFaultIsWhereTheManifestSays) {
    std::map<FaultKind, int> seen;
    // Used to prove that an invented call does not belong to an entrant, since it would then point
    // to a real log.
    std::set<std::string> station_calls;
    for (const Station& s : contest.Stations) station_calls.insert(s.Call);
    // How often each call is worked over the whole contest.
    std::map<std::string, int> worked;
    for (const auto& [name, lines] : files.Logs)
        for (const std::string& r : records_of(lines)) worked[split(r).Call]++;

    for (const Fault& f : contest.Faults) {
        seen[f.Kind]++;
        const std::vector<std::string>& lines = files.Logs.at(f.FileName);
        // A header fault is located by its header line and not by a record, so it is finished
        // here, before the record number is used.
        if (f.Kind == FaultKind::BrokenHeader) {
            EXPECT_EQ(lines[f.HeaderLine - 1], f.Injected);
            EXPECT_FALSE(edi::HeaderKeyMatches(f.Injected, edi::HeaderKeyOf(f.HeaderLine))) << f.Injected;
            EXPECT_TRUE(edi::HeaderKeyMatches(f.Original, edi::HeaderKeyOf(f.HeaderLine))) << f.Original;
            continue;
        }
        const std::vector<std::string> records = records_of(lines);
        // Record numbers count from 1. Both bounds are asserted because the next step indexes with
        // the number less one.
        ASSERT_GE(f.Record, 1);
        ASSERT_LE(f.Record, static_cast<int>(records.size()));
        const geo::ParsedQso p = split(records[f.Record - 1]);
        // The partner's records that name the owner.
        std::vector<geo::ParsedQso> partner_side;
        // station_by_call throws for a call it does not know, so a fault without a partner must
        // skip the search. partner_side is then empty.
        if (!f.Partner.empty())
            for (const std::string& r : records_of(files.Logs.at(station_by_call(contest, f.Partner).FileName)))
                if (split(r).Call == f.Owner) partner_side.push_back(split(r));
        switch (f.Kind) {
            case FaultKind::BustedCall:
                EXPECT_EQ(p.Call, f.Injected);
                EXPECT_NE(f.Injected, f.Original);
                EXPECT_EQ(f.Original, f.Partner);
                EXPECT_FALSE(station_calls.count(f.Injected)) << f.Injected;
                // The partner still holds the owner's call exactly once, so the two logs disagree
                // through the owner's mistake alone.
                ASSERT_EQ(partner_side.size(), 1u) << "the partner logged the QSO correctly";
                break;
            case FaultKind::WrongLocator:
                EXPECT_EQ(p.Call, f.Partner);
                EXPECT_EQ(p.Locator, f.Injected);
                EXPECT_EQ(f.Original, station_by_call(contest, f.Partner).Locator);
                EXPECT_NE(f.Injected, f.Original);
                // The wrong locator is still a valid one, so it cannot be recognised by its form,
                // only by comparing it with the partner's own locator.
                EXPECT_TRUE(geo::IsValidLocator(f.Injected));
                break;
            case FaultKind::TimeOff:
                EXPECT_EQ(p.Call, f.Partner);
                EXPECT_EQ(p.Time, f.Injected);
                // Exactly 10 minutes is not enough: with an original time of 1034, the time 1044
                // would fail and 1045 would pass.
                EXPECT_GT(std::abs(minutes(f.Injected) - minutes(f.Original)), 10);
                ASSERT_EQ(partner_side.size(), 1u);
                EXPECT_EQ(partner_side[0].Time, f.Original);
                break;
            case FaultKind::MissingInPartnerLog:
                EXPECT_EQ(p.Call, f.Partner);
                // The owner's record is left intact, and it is the partner's log that has no line
                // for the owner.
                EXPECT_TRUE(partner_side.empty()) << f.Owner << " in the log of " << f.Partner;
                break;
            case FaultKind::UniqueCall:
                EXPECT_EQ(p.Call, f.Injected);
                EXPECT_FALSE(station_calls.count(f.Injected));
                // Counted over the logs of all entrants, so a call invented for one record must
                // not be invented again for another.
                EXPECT_EQ(worked[f.Injected], 1) << f.Injected;
                break;
            case FaultKind::Duplicate: {
                EXPECT_EQ(p.Call, f.Partner);
                EXPECT_EQ(p.Time, f.Injected);
                int same_call = 0;
                // Each comparison adds 0 or 1. Two is the original record plus the repeated one,
                // while the partner must have logged the QSO once.
                for (const std::string& r : records) same_call += split(r).Call == f.Partner;
                EXPECT_EQ(same_call, 2) << f.Owner << " worked " << f.Partner;
                EXPECT_EQ(partner_side.size(), 1u);
                break;
            }
            // Already dealt with before the switch, by the continue.
            case FaultKind::BrokenHeader: break;
        }
    }
    // The checks above run only for faults that exist, so without this a kind that was never
    // injected would pass unnoticed.
    for (FaultKind k : {FaultKind::BustedCall, FaultKind::WrongLocator, FaultKind::TimeOff,
                        FaultKind::MissingInPartnerLog, FaultKind::UniqueCall, FaultKind::Duplicate,
                        FaultKind::BrokenHeader})
        EXPECT_GT(seen[k], 0) << FaultName(k);
}

// No fault rate is set, so every record can be checked against its partner's. This takes two
// passes: the first collects the stations and records by call, and the second can then look up any
// partner, whichever comes first in the list.
TEST(ContestGenerator, CleanContestIsReciprocalAndScoredWithTheProgramsQrb) {
    ContestOptions o;
    o.Seed = 7;
    o.Stations = 60;
    o.QsosPerStation = 25;
    const Contest c = GenerateContest(o);
    ASSERT_TRUE(c.Faults.empty());
    std::map<std::string, const Station*> by_call;
    std::map<std::string, std::vector<geo::ParsedQso>> records;
    std::set<std::string> areas;
    int foreign = 0;
    // Stations and Logs run in parallel: the log at index s belongs to the station at index s.
    for (std::size_t s = 0; s < c.Stations.size(); ++s) {
        const Station& st = c.Stations[s];
        by_call[st.Call] = &st;
        EXPECT_TRUE(geo::IsValidLocator(st.Locator)) << st.Call;
        // Call signs beginning with Q are not given out to real stations, so the generated ones
        // cannot hit a real call.
        EXPECT_TRUE(st.Call.starts_with("Q")) << st.Call;
        // An empty area marks a foreign station. Italian ones have a doubled Q, and their locators
        // must lie in JN or JM.
        if (st.Area.empty()) {
            ++foreign;
            EXPECT_FALSE(st.Call.starts_with("QQ")) << st.Call;
        } else {
            areas.insert(st.Area);
            EXPECT_TRUE(st.Call.starts_with("QQ")) << st.Call;
            EXPECT_TRUE(st.Locator.starts_with("JN") || st.Locator.starts_with("JM")) << st.Call;
        }
        for (const std::string& r : records_of(c.Logs[s].Lines)) records[st.Call].push_back(split(r));
    }
    EXPECT_EQ(areas.size(), 14u) << "Italian stations in every call area";
    // ForeignShare is left at its default here, so this number changes with that default: 9 of 60
    // stations is 15 percent.
    EXPECT_EQ(foreign, 9);

    for (std::size_t s = 0; s < c.Stations.size(); ++s) {
        const Station& own = c.Stations[s];
        // This reference stays good while other calls are looked up in records below, because a
        // std::map does not move its entries when one is added.
        const auto& mine = records[own.Call];
        long long total = 0;
        std::set<std::string> partners;
        for (const geo::ParsedQso& q : mine) {
            ASSERT_TRUE(by_call.count(q.Call)) << q.Call;
            // insert() returns false in second when the call was already there, which would mean
            // that the station was worked twice.
            EXPECT_TRUE(partners.insert(q.Call).second) << "no duplicate in a clean contest";
            const Station& other = *by_call[q.Call];
            EXPECT_EQ(q.Locator, other.Locator);
            // Stations with the same locator count as 1 km; the distance calculation is used only
            // for different ones.
            const int km = geo::LocatorsEqual(own.Locator, other.Locator)
                               ? 1
                               : geo::QrbKm(geo::LocatorToPoint(own.Locator), geo::LocatorToPoint(other.Locator));
            EXPECT_EQ(q.Points, std::to_string(km));
            // The sum uses the recomputed distance and not the Points text, so the totals in the
            // header are checked independently of the records.
            total += km;
            // The partner logged the same QSO: time, mode, reports and serial numbers agree.
            int matches = 0;
            // What one side sent must be what the other received, so reports and numbers are
            // compared crosswise. The count makes sure that the partner has exactly one such
            // record; with none, the checks inside would never run.
            for (const geo::ParsedQso& t : records[other.Call])
                if (t.Call == own.Call) {
                    ++matches;
                    EXPECT_EQ(t.Time, q.Time);
                    EXPECT_EQ(t.Mode, q.Mode);
                    EXPECT_EQ(t.SentRst, q.RcvdRst);
                    EXPECT_EQ(t.SentNr, q.RcvdNr);
                    EXPECT_EQ(t.RcvdNr, q.SentNr);
                }
            EXPECT_EQ(matches, 1) << own.Call << " - " << other.Call;
        }
        // Serial numbers run 001, 002, ... in time order.
        for (std::size_t k = 0; k < mine.size(); ++k) {
            // The index starts at 0 and the serial numbers at 1, so the third record, index 2,
            // must carry 003.
            EXPECT_EQ(std::stoi(mine[k].SentNr), static_cast<int>(k) + 1);
            if (k) {
                // Equal times are allowed, as two QSOs can fall in the same minute.
                EXPECT_LE(mine[k - 1].Time, mine[k].Time);
            }
        }
        const auto& lines = c.Logs[s].Lines;
        // The header must sum up the records below it. The claimed points and the total score
        // carry the same sum.
        EXPECT_EQ(lines[edi::kLineCQSOs - 1], "CQSOs=" + std::to_string(mine.size()) + ";1");
        EXPECT_EQ(lines[edi::kLineCQSOP - 1], "CQSOP=" + std::to_string(total));
        EXPECT_EQ(lines[edi::kLineCToSc - 1], "CToSc=" + std::to_string(total));
        EXPECT_EQ(lines[edi::kLinePCall - 1], "PCall=" + own.Call);
        EXPECT_EQ(lines[edi::kLinePWWLo - 1], "PWWLo=" + own.Locator);
        EXPECT_EQ(lines[edi::kLinePSect - 1], "PSect=2IT");
        EXPECT_EQ(lines[edi::kLinePBand - 1], "PBand=144 MHz");
        // The contest lasts one day, so the date stands twice. The century is put in front of the
        // six digits: 240121 gives TDate=20240121;20240121.
        EXPECT_EQ(lines[edi::kLineTDate - 1], "TDate=20" + c.Date + ";20" + c.Date);
        // The longest QSO: the first record of the greatest distance.
        const geo::ParsedQso* best = nullptr;
        // The strict comparison keeps the earlier record when two distances are equal, as the
        // header entry requires.
        for (const geo::ParsedQso& q : mine)
            if (!best || std::stoi(q.Points) > std::stoi(best->Points)) best = &q;
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(lines[edi::kLineCODXC - 1], "CODXC=" + best->Call + ";" + best->Locator + ";" + best->Points);
    }
}

// Compares whole files byte by byte, the manifest included, so anything that varies from run to
// run, such as a clock time in a header, would show up here.
TEST(ContestGenerator, SameSeedSameFiles) {
    ContestOptions o = faulty_options();
    o.Stations = 20;
    testing_support::TempDir a, b, d;
    WriteContest(GenerateContest(o), a.path());
    WriteContest(GenerateContest(o), b.path());
    // The options differ from those of the first two contests in nothing but the seed.
    o.Seed += 1;
    WriteContest(GenerateContest(o), d.path());
    const std::vector<std::string> names = base::list_files(a.path());
    ASSERT_EQ(names.size(), 21u);  // 20 logs and the manifest
    // Comparing the lists first makes sure that the second folder has every file the loop is about
    // to read, and no others.
    EXPECT_EQ(base::list_files(b.path()), names);
    for (const std::string& n : names)
        EXPECT_EQ(testing_support::read_bytes(a.path() / n), testing_support::read_bytes(b.path() / n)) << n;
    EXPECT_NE(base::list_files(d.path()), names) << "another seed gives other stations";
}

TEST(ContestGenerator, DaysAndWindowsAreTheProgramsOwn) {
    // The third Sunday of January: the days the contest-day table gives for 2021 to 2026.
    const std::vector<std::pair<int, std::string>> days = {{2021, "210117"}, {2022, "220116"}, {2023, "230115"},
                                                           {2024, "240121"}, {2025, "250119"}, {2026, "260118"}};
    // For 2024, 1 January is a Monday, so the Sundays fall on 7, 14 and 21, and the day is 240121.
    for (const auto& [year, day] : days) EXPECT_EQ(ContestDay(year), day) << year;
    // The expected times are taken from the band profiles and not written out, so a change to
    // either side alone fails here.
    EXPECT_EQ(ContestWindow(144).First, shell::profile_144().QsoTimeFirst);
    EXPECT_EQ(ContestWindow(144).Last, shell::profile_144().QsoTimeLast);
    EXPECT_EQ(ContestWindow(432).First, shell::profile_432().QsoTimeFirst);
    EXPECT_EQ(ContestWindow(432).Last, shell::profile_432().QsoTimeLast);
}

TEST(ContestGenerator, Band432Contest) {
    ContestOptions o;
    o.Band = 432;
    o.Year = 2025;
    o.Stations = 12;
    o.QsosPerStation = 11;
    // Half of the QSOs are asked to get a shifted time, so that the window check below really
    // meets shifted times.
    o.Faults.TimeOff = 0.5;
    const Contest c = GenerateContest(o);
    EXPECT_EQ(c.Date, "250119");
    for (const GeneratedLog& log : c.Logs) {
        EXPECT_EQ(log.Lines[edi::kLinePSect - 1], "PSect=3IT");
        EXPECT_EQ(log.Lines[edi::kLinePBand - 1], "PBand=432 MHz");
        EXPECT_EQ(log.RecordCount, records_of(log.Lines).size());
        for (const std::string& r : records_of(log.Lines)) {
            const geo::ParsedQso p = split(r);
            EXPECT_EQ(p.Date, "250119");
            EXPECT_GE(p.Time, "1100") << r;  // shifted times stay inside the window too
            EXPECT_LE(p.Time, "1210") << r;
        }
    }
}

TEST(ContestGenerator, RefusesOptionsItCannotHonour) {
    // Changes one setting of otherwise default options, so a refusal can be put down to that
    // setting.
    auto with = [](auto change) {
        ContestOptions o;
        change(o);
        return o;
    };
    // The cases cover too few stations, no QSOs, an unknown band, a rate above 1, rates that are
    // too high together, and a negative share. In the fifth, 0.3 for each of the six record faults
    // adds up to 1.8.
    for (const ContestOptions& o : {with([](ContestOptions& o) { o.Stations = 1; }),
                                    with([](ContestOptions& o) { o.QsosPerStation = 0; }),
                                    with([](ContestOptions& o) { o.Band = 1296; }),
                                    with([](ContestOptions& o) { o.Faults.Duplicate = 1.5; }),
                                    with([](ContestOptions& o) { o.Faults = FaultRates::All(0.3); }),
                                    with([](ContestOptions& o) { o.ForeignShare = -0.1; })})
        EXPECT_THROW(GenerateContest(o), std::invalid_argument);
    // A tiny contest still gives every entrant a QSO.
    const Contest c = GenerateContest(with([](ContestOptions& o) { o.Stations = 2; o.QsosPerStation = 5; }));
    // Two stations can form a single pair, and a clean contest has no duplicates, so the five QSOs
    // asked for shrink to one.
    for (const GeneratedLog& log : c.Logs) EXPECT_EQ(log.RecordCount, 1u);
}

TEST(ContestGenerator, EveryQsoBustedStillEndsWithoutAnEntrantsCall) {
    // Each call is busted about 100 times, more than its 75 one-letter neighbours.
    ContestOptions o;
    o.Stations = 200;
    // 199 QSOs for each of 200 stations means that everyone works everyone: 200 * 199 / 2 = 19900
    // QSOs, each call taking part in 199 of them. Generation must still end when the near variants
    // of a call run out.
    o.QsosPerStation = 199;
    o.ForeignShare = 0;
    o.Faults.BustedCall = 1.0;
    const Contest c = GenerateContest(o);
    std::set<std::string> calls;
    for (const Station& s : c.Stations) calls.insert(s.Call);
    std::size_t busted = 0;
    for (const Fault& f : c.Faults) {
        ASSERT_EQ(f.Kind, FaultKind::BustedCall);
        EXPECT_FALSE(calls.count(f.Injected)) << f.Injected;
        ++busted;
    }
    // One fault for each QSO and not for each record: even at a rate of 1.0 just one of the two
    // sides gets the call wrong.
    EXPECT_EQ(busted, 200u * 199u / 2u);
}

TEST(ContestGenerator, AbsentStationsAreWorkedButSendNoLog) {
    ContestOptions o;
    o.Seed = 5;
    o.Stations = 20;
    o.QsosPerStation = 10;
    // Made from the same options before AbsentStations is set, to serve as the comparison at the
    // end.
    const Contest without = GenerateContest(o);
    o.AbsentStations = 6;
    const Contest c = GenerateContest(o);
    ASSERT_EQ(c.Absent.size(), 6u);
    std::map<std::string, int> worked;
    // An absent station has no log of its own, so its QSOs can be counted only from the entrants'
    // records.
    for (const GeneratedLog& log : c.Logs)
        for (const std::string& r : records_of(log.Lines)) worked[split(r).Call]++;
    std::set<std::string> owners;
    for (const GeneratedLog& log : c.Logs) owners.insert(log.Owner);
    const std::vector<std::string> manifest = ManifestLines(c);
    for (const AbsentStation& a : c.Absent) {
        EXPECT_TRUE(a.Call.starts_with("IQQ")) << a.Call;  // Italian by its first letter, and no real call
        EXPECT_FALSE(owners.count(a.Call)) << a.Call;
        // The number stated for the station must equal the records that name it, and the next
        // check asks for at least one, so no absent station is listed without having been worked.
        EXPECT_EQ(worked[a.Call], a.Qsos) << a.Call;
        EXPECT_GE(a.Qsos, 1);
        EXPECT_TRUE(geo::IsValidLocator(a.Locator));
        // The whole row must match, which fixes the order of its columns: call, locator, area and
        // number of QSOs.
        EXPECT_NE(std::find(manifest.begin(), manifest.end(),
                            "absent\t" + a.Call + "\t" + a.Locator + "\t" + a.Area + "\t" + std::to_string(a.Qsos)),
                  manifest.end())
            << a.Call;
    }
    // Without absent stations the manifest has no such rows and the logs are those of before.
    for (const std::string& line : ManifestLines(without)) EXPECT_FALSE(line.find("absent") != std::string::npos) << line;
    // Absent stations come on top of the 20 entrants and take no place among them, and the first
    // entrant keeps its call.
    EXPECT_EQ(without.Stations.size(), c.Stations.size());
    EXPECT_EQ(without.Stations[0].Call, c.Stations[0].Call);
}
