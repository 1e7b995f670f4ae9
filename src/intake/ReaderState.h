// ReaderState.h — what the log reader keeps between its steps and from one log to the next,
// beside the values of the shared state that other windows read.
//
// The main window holds one ReaderState (its "log reader" member). Values of one log are
// reset at the start of every reading; the few that the original kept across logs (the
// contest date read last, the sign of the last score difference) say so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace intake {

// The owners and the line count of a category's QSO library, kept while the file is unchanged,
// so that the reader and the insertion do not read the whole library once more for every log. The
// Contest Team list is kept the same way (its stations).
struct LibraryIndex {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool valid = false;
    std::size_t lines = 0;
    std::unordered_set<std::string> owners;  // columns 1-12 of every line
};

// A category file as the insertion found it one the program wrote (its size and time then): not
// read again for the next log while it stays so.
struct SoundFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const SoundFile&) const = default;
};

// One QSO record of the log as the per-QSO check split it: the entry the insertion writes
// into the QSO libraries.
struct QsoEntry {
    std::string call;     // worked call, cut to 12, trailing blanks removed
    std::string locator;  // received locator as written, cut to 8, trailing blanks removed
    std::string points;   // points field, trailing blanks removed
};

// Lines that a reading adds to a side file of the category folder for its station: the header of
// the station's error report (the report holds one header) and its Contest Team line (the list
// holds one line a station). Written by the insertion's commit when the log is inserted, so that
// a failed insertion tried again adds them once; written at the end of the reading when the log
// is not inserted; never for a station whose log the category holds already (a refused log
// changes none of its files). What an earlier reading of the station left there goes first.
struct SideLines {
    enum class Kind { ReportHeader, TeamLine };
    Kind kind = Kind::ReportHeader;
    std::string band_code;  // the category: its folder and its library
    std::filesystem::path folder;
    std::string file_name;
    std::string station;    // the station's call, 12 characters (the library's owner field)
    std::vector<std::string> lines;
};

struct ReaderState {
    // Kept across logs.
    std::string ContestDateText;   // the date YYMMDD of the last contest-date file read
    std::string ScoreSign;         // "+" or "-" of the last log whose scores differed
    std::string ContestDateProposal;  // default answer of the contest-date box
    LibraryIndex library;
    LibraryIndex team;  // the stations of the Contest Team list
    std::map<std::filesystem::path, SoundFile> SoundFiles;
    // The menus held while a read log waits (LogReader::hold_menus): whether they are held, and
    // whether step 4 was enabled before, as it is again when they are given back.
    bool MenusHeld = false;
    bool StepFourBeforeHold = false;

    // One log.
    std::string LogFileName;          // the file name of CurrentFilePath, trimmed
    int QsoRecordsKeywordSeen = 0;
    std::string QsoCountText = "0";
    long DeclaredRecordCount = 0;     // N of the latest line holding "QSORecords"
    int EndLineMet = 0;               // the date test met a line beginning "[END"
    long FirstQsoRecordLine = 0;
    long LastQsoRecordLine = 0;
    long QsoRecordSpan = 0;
    int CategoryBandAccepted = 0;
    std::string RemarksText;

    // Results of the per-QSO check, for the insertion.
    long SsbQsoCount = 0, CwQsoCount = 0;
    int EmptyModeFlag = 0;
    std::size_t LogLinesToEnd = 0;    // log lines up to and including the first "[END;" line
    std::vector<QsoEntry> Entries;    // the records the check split, in record order
    std::vector<SideLines> PendingSideLines;
    // The log's lines as the reading read them from ReceivedLinesPath: the check and the
    // acceptance, moments later in the same reading, take them from here.
    std::filesystem::path ReceivedLinesPath;
    std::vector<std::string> ReceivedLines;
    std::size_t SectionCopyLines = 0;  // the lines of the QSO section as the check made them

    // Resets the values of one log (the start of a reading).
    void reset_log() {
        QsoRecordsKeywordSeen = 0;
        QsoCountText = "0";
        DeclaredRecordCount = 0;
        EndLineMet = 0;
        FirstQsoRecordLine = LastQsoRecordLine = QsoRecordSpan = 0;
        CategoryBandAccepted = 0;
        RemarksText.clear();
        SsbQsoCount = CwQsoCount = 0;
        EmptyModeFlag = 0;
        LogLinesToEnd = 0;
        Entries.clear();
        PendingSideLines.clear();
        ReceivedLinesPath.clear();
        ReceivedLines.clear();
        SectionCopyLines = 0;
    }
};

}  // namespace intake
