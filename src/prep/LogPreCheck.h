// LogPreCheck.h — the screening of the received logs before they are rewritten.
//
// Every "*.edi" log of the input folder is read, in name order, and taken out of the folder when
// the rewrite cannot process it or the manager must look at it first: written by a known faulty
// program ("-SUP" third line), QSO records with fewer than 14 ";", a missing or malformed own
// locator, a QSO with an invalid locator, an Italian call with a locator outside Italy, or a
// control byte in a header line that goes into the category's files. A refused log is copied to
// "Log da ricontrollare" under its name and a reason suffix (numbered when taken), listed in
// "file_non_corretti.dat" and deleted from the input folder. Two logs whose names differ only in
// letter case would be one file further on: the later one is refused, and so is a log larger than
// base::kLargestReceivedLog, before it is read. A log's lines end at CR LF,
// CR or a lone LF (logs received from entrants). A log that passes every test but
// lacks one of the header keys PCall=, PWWLo=, PExch=, PSect=, PBand= ends the program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {
class App;
}

namespace prep {

namespace fs = std::filesystem;

// How the screening ended.
enum class PreCheckOutcome {
    Completed,  // every listed log was examined
    Stopped,    // an unexpected error stopped it (its message was shown); logs after it are unexamined
    Aborted,    // orvik432 only: a log raised the invalid-argument error; the caller ends the run
};

// The reasons a log is refused, with the suffix of its review copy.
enum class RefusalRule {
    ObsoleteWriter,      // third line "-SUP"
    Separators,          // a QSO record with fewer than 14 ";"
    OwnLocatorLength,    // the own locator line's value is not 6 characters
    OwnLocator,          // the own locator has a character out of its range
    QsoLocator,          // a QSO's locator is not 6 valid characters
    OutsideItalyConfirmed,  // Italian call, locator outside Italy, the manager confirmed it
    OutsideItalyMoved,      // the same, the manager did not confirm it
    RepeatedName,        // its name differs from an earlier log's of the folder only in letter case
    EndLine,             // an "[END" line that is not the "[END;" end line stands among the records
    TooLarge,            // larger than base::kLargestReceivedLog: no contest log comes near it
    ControlInCall,       // the call line holds a control byte, which no call has
    ControlInHeader,     // another header line that goes into the category's files holds one
    LongName,            // its name leaves no room for the rewrite's temp name (base::kLongestFileName)
};

// The suffix of the review copy: the log's file name followed by it names the copy (numbered
// when that name is taken). qso_number is used by QsoLocator alone, key (the header line's key)
// by ControlInHeader alone.
std::string RejectionSuffix(RefusalRule rule, long qso_number = 0, std::string_view key = {});

// What the recalculation window lets the screening do to its input list.
struct PreCheckHooks {
    std::function<void(int)> select;        // highlight the entry at this index (from 0)
    std::function<void()> list_changed;     // the folder lost a log: read the list again
};

struct PreCheckResult {
    PreCheckOutcome Outcome = PreCheckOutcome::Completed;
    std::string FileName;  // the log being examined when the screening stopped or was aborted
    std::vector<std::string> Refused;  // the exact names of the logs it took out of the folder
};

// Screens the "*.edi" logs of folder (the recalculation's input folder). Shows its messages
// through the App, sets PrepFileCount to the number of logs listed, and ends the program
// (App::terminate) when a log lacks a required header key.
PreCheckResult LogPreCheck(shell::App& app, const fs::path& folder, const PreCheckHooks& hooks = {});

// The message shown when a log cannot be processed at all (invalid argument): the recalculation
// shows the same text.
std::string UnprocessableLogMessage(std::string_view file_name);

}  // namespace prep
