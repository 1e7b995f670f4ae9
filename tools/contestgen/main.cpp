// main.cpp — orvik_contestgen: writes a synthetic Zenta contest into a folder.
//
//   orvik_contestgen --out DIR [--seed N] [--stations N] [--qsos N] [--band 144|432]
//                    [--year YYYY] [--foreign SHARE] [--absent N] [--faults RATE]
//                    [--busted-call RATE] [--wrong-locator RATE] [--time-off RATE]
//                    [--missing-in-partner-log RATE] [--duplicate RATE]
//                    [--unique-call RATE] [--broken-header RATE]
//
// --faults sets every rate at once; a named rate after it overrides that one.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "contestgen/ContestGenerator.h"

namespace {

void usage() {
    std::fputs(
        "usage: orvik_contestgen --out DIR [--seed N] [--stations N] [--qsos N] [--band 144|432]\n"
        "                        [--year YYYY] [--foreign SHARE] [--absent N] [--faults RATE]\n"
        "                        [--busted-call RATE] [--wrong-locator RATE] [--time-off RATE]\n"
        "                        [--missing-in-partner-log RATE] [--duplicate RATE]\n"
        "                        [--unique-call RATE] [--broken-header RATE]\n",
        stderr);
}

// std::stod stops at the first character it cannot use, so the count it reports is compared with
// the text's length: "0.5x" gives 0.5 with 3 of 4 characters used and is refused. Text with no
// number at its start makes stod itself throw.
double to_double(const std::string& s) {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size()) throw std::invalid_argument("not a number: " + s);
    return v;
}

// The same whole-text test as in to_double: "12.5" stops at the point with 2 of 4 characters used,
// so a fraction is refused, not cut to 12.
long long to_integer(const std::string& s) {
    std::size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used != s.size()) throw std::invalid_argument("not a whole number: " + s);
    return v;
}

}  // namespace

// Exit code 0 means help was shown or the contest was written; 2 means a standard exception came
// out of parsing, generation or writing.
int main(int argc, char** argv) {
    using namespace contestgen;
    ContestOptions o;
    std::string out;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // Tested before the check for a value, because help is the one option that takes none.
            if (arg == "--help" || arg == "-h") {
                usage();
                return 0;
            }
            if (i + 1 >= argc) throw std::invalid_argument("missing value after " + std::string(arg));
            // Taking the value advances i, so the loop's own step lands on the next option. The
            // value is not tested for dashes: "--out --help" names a folder "--help".
            const std::string value = argv[++i];
            // Options act in the order given, so a repeated one keeps its last value. --faults
            // replaces the whole set of rates: "--duplicate 0.2 --faults 0.1" ends with Duplicate
            // at 0.1.
            if (arg == "--out") out = value;
            else if (arg == "--seed") o.Seed = static_cast<std::uint64_t>(to_integer(value));
            else if (arg == "--stations") o.Stations = static_cast<int>(to_integer(value));
            else if (arg == "--qsos") o.QsosPerStation = static_cast<int>(to_integer(value));
            else if (arg == "--band") o.Band = static_cast<int>(to_integer(value));
            else if (arg == "--year") o.Year = static_cast<int>(to_integer(value));
            else if (arg == "--foreign") o.ForeignShare = to_double(value);
            else if (arg == "--absent") o.AbsentStations = static_cast<int>(to_integer(value));
            else if (arg == "--faults") o.Faults = FaultRates::All(to_double(value));
            else if (arg == "--busted-call") o.Faults.BustedCall = to_double(value);
            else if (arg == "--wrong-locator") o.Faults.WrongLocator = to_double(value);
            else if (arg == "--time-off") o.Faults.TimeOff = to_double(value);
            else if (arg == "--missing-in-partner-log") o.Faults.MissingInPartnerLog = to_double(value);
            else if (arg == "--duplicate") o.Faults.Duplicate = to_double(value);
            else if (arg == "--unique-call") o.Faults.UniqueCall = to_double(value);
            else if (arg == "--broken-header") o.Faults.BrokenHeader = to_double(value);
            else throw std::invalid_argument("unknown option " + std::string(arg));
        }
        // Checked after the loop because --out may stand anywhere among the options.
        if (out.empty()) throw std::invalid_argument("--out DIR is required");
        // Ranges are left to GenerateContest, which throws for options it cannot honour. That
        // happens before WriteContest runs, so a refused request writes nothing.
        const Contest c = GenerateContest(o);
        WriteContest(c, out);
        std::size_t records = 0;
        for (const GeneratedLog& log : c.Logs) records += log.RecordCount;
        // The manifest name is a string_view, which promises no closing zero; the temporary
        // std::string supplies one and lives until printf returns.
        std::printf("%zu logs, %zu QSO records, %zu faults, contest day %s, written to %s (manifest %s)\n",
                    c.Logs.size(), records, c.Faults.size(), c.Date.c_str(), out.c_str(),
                    std::string(kManifestFileName).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvik_contestgen: %s\n", e.what());
        usage();
        return 2;
    }
}
