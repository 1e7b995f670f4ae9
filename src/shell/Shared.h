// Shared.h — the state that outlives one event handler or that one window hands to another.
//
// One Shared object lives as long as the program and is passed by reference to every
// window. Member names are the names the whole program uses for these values. Texts start
// empty and numbers and flags at 0, so a value nothing has set yet reads as the empty text
// or 0. Tables are indexed from 1 and grow (base::Table). Scratch values that the original
// kept here (loop counters, the record being split, distance work values) are locals of the
// procedures that use them.
#pragma once

#include <string>

#include "base/Table.h"
#include "shell/BandProfile.h"

namespace shell {

using Text = std::string;
using Flag = int;   // 0 or 1

struct Shared {
    explicit Shared(const BandProfile& profile) : Profile(profile) {}

    const BandProfile& Profile;

    // 1. Folders and contest context.
    Text ContestDataFolder;       // program folder + "Trofeo_Zenta"
    Text InputFolder;             // program folder + "03 Log da inserire"
    Text InputFolderWork;
    Text CategoryMonth;           // "GENNAIO 2024"
    Text MonthToCheck;
    Flag MonthAssignedFlag = 0;
    // The month chosen over a category folder that held another contest's files: its two month
    // files are written once the folder is free, at the first reading of the new contest's logs.
    Flag MonthFilesOwed = 0;
    Text AssignedMonthText;
    Text MonthNameText;           // "GENNAIO "
    Text ContestYear;
    Text CurrentYearText;
    Text ContestNameText;         // " Zenta  "

    // 2. Version texts and environment.
    Text ProgramTitle;
    Text VersionCaption;
    Text VersionCode;
    Text VersionDisplay;
    int ExcelMajorVersion = 0;
    Flag OldExcelFlag = 0;
    Flag MsoDllPresent = 0;
    Flag DataFolderFound = 0;
    Flag CallArchiveMissing = 0;
    Flag ChecksNotFinished = 0;

    // 3. Tables loaded once (the built-in call table lives in archive::ConfirmedCallDatabase).
    base::Table<Text> EntrantList;
    base::Table<Text> TotalLibraryLines;
    std::size_t TotalLibraryCountCopy = 0;
    base::Table<Text> CallArchive;
    Flag CallArchiveLoaded = 0;
    Flag ForeignCheckEnabled = 0;
    std::size_t EntrantCount() const { return EntrantList.count(); }
    std::size_t TotalLibraryCount() const { return TotalLibraryLines.count(); }
    std::size_t CallArchiveCount() const { return CallArchive.count(); }

    // 4. Options: the eight lines of the options file and their flags.
    Text TimeCheckText, NotInLogText, ShowMessagesText, AssignErrorText;
    Text HideDatabaseUniquesText, HideSentLogUniquesText, HideOver2PresencesText, HideOver3PresencesText;
    Flag TimeCheckEnabled = 0, NotInLogEnabled = 0, ShowMessagesEnabled = 0, AssignErrorEnabled = 0;
    Flag HideDatabaseUniquesEnabled = 0, HideSentLogUniquesEnabled = 0;
    Flag HideOver2PresencesEnabled = 0, HideOver3PresencesEnabled = 0;
    Flag HideOthersNilErrorsEnabled = 0;
    Flag AutoNotErrorEnabled = 0;
    // The option texts by line number 1..8, for the readers and writers of the options file.
    Text& OptionText(int line);

    // 5. The log being read and inserted.
    Text CurrentFilePath;
    Text WorkFilePathEd2, WorkFilePathEd3;
    base::Table<Text> LogHeader;          // header lines 2 to 34, 36 and 37
    Text OwnCall;
    Text OwnLocator, OwnLocatorWork, OwnLocator6;
    Text CurrentBandCode;
    Text BandLabel;
    Text RankingFileStem;
    Text ContestDate;
    std::size_t FirstQsoRecordLine = 0, LastQsoRecordLine = 0, QsoRecordSpan = 0;
    Flag EndTagSeen = 0;
    Flag HeaderErrorFlag = 0, CategoryPending = 0, LogRejected = 0;
    Flag CategoryUpdateAwaited = 0, TimeWindowRefusal = 0, QsoCheckStopped = 0;
    Text ClaimedPointsValue, ClubText;
    Text SummaryLocator, SummaryPower, SummaryAntenna, SummaryQsoCount;
    Text SummaryClaimedPoints, SummaryDxCall, SummaryDxKm, SummaryAsl;
    Text DxCall, DxOwnCall, DxLocator, DxWorkedCall;
    double DxKm = 0;
    Text NewRankingRow, RankingRowPart1, RankingRowPart2, RankingRowPart3, RankingFilePath;
    Flag RankingHeaderWritten = 0;
    Flag YoungFlag = 0, RookieFlag = 0;
    Text YoungRookieMark;
    long ErrorQsoCount = 0, DuplicateCount = 0, DuplicatesFound = 0, QsoSectionLines = 0;
    Flag InQsoSection = 0;
    double TotalKm = 0, ComputedScore = 0, DeclaredScore = 0, ScoreDifference = 0;
    Text ComputedScoreText, DeclaredScoreText;
    double ScorePercent = 0, ScoreRatio = 0, ScoreRatioValue = 0;
    Text ScorePercentText, ScoreRatioText;
    Text ErrorReportBandText;
    std::size_t PrepFileCount = 0;
    Text PrepLogPath;
    Flag RenameCompleted = 0;
    std::size_t LastLineCount = 0;

    // 6. Per-QSO tables of the log being read or checked.
    base::Table<Text> PerQsoCall, PerQsoLocator, PerQsoDupeMark, PerQsoPoints, PerQsoTime;
    base::Table<Text> PerQsoOwnerCall, PerQsoSentNr, PerQsoRcvdNr;
    base::Table<double> PerQsoKm, PerQsoPointsValue;

    // 8. The station check (the checks window keeps the rest of its state itself).
    Flag ScoreResetToDeclared = 0;
    Flag RankingReloadRequired = 0;
    Flag RankingSortPending = 0;   // the stored row waits for the sort: the checks window cannot be left
    Flag CheckInProgress = 0;      // a station's check is open: the checks window cannot be left
    base::Table<long> UniqueQsoNumbers;
    // The station under check (set by the start of a check, changed by each confirmed error,
    // stored and closed by "Aggiorna classifica"); the absent-stations window keeps there the call it
    // rebuilt last.
    Text CallUnderCheck;
    Text RankingRowUnderCheck;     // the list item of the row under check
    Text RankingRowTail;           // the item's columns 123-132 (blank and list position)
    long RankingListIndex = 0;
    Text StationLocator;
    Text StationOdxCall;
    double StationQsoCount = 0;    // divisor of the error percentage
    double FinalScore = 0;
    long ErrorCount = 0;
    Text UpdatedRankingRow;        // the row rebuilt with the errors confirmed so far
    long ErrorRecordCount = 0;     // error records written in this check
    long LastErrorNumber = 0;
    long ErrorReportLineCount = 0;
    Flag ConfirmCheckStart = 0;    // ask " Inizio il controllo ?" before a start
    Flag StartedByNext = 0;        // the start comes from "prossimo": nothing is asked
    // The steps of a check and what each has left to decide.
    long PendingDoubtCount = 0;
    long PendingTimeErrorCount = 0;
    long PendingUniqueCount = 0;
    long UniqueCallCount = 0;
    std::size_t OwnLibraryCountCopy = 0;
    Flag UniqueStepFlag = 0, UniqueStepSkipped = 0, RankingUpdateAllowed = 0;
    Flag TimeErrorStateA = 0, TimeErrorStateB = 0;
    Flag EntrantLocatorDoubtFlag = 0;
    // The doubt or unique call analysed last.
    Text SelectedCall, SelectedLocator, SelectedCallTail, MapLocator;
    Text LogSearchCall;            // the call whose log "cerca su log di" searches
    double ErrorPenaltyKm = 0, SelectedQsoKm = 0;
    long SelectedDoubtIndex = -1;
    Flag LocatorMajorityWrongFlag = 0;
    Flag ForcedErrorPending = 0;
    Text ForcedErrorCall;
    // The time check's copy of the call under check, and whether this run of it has written the
    // station's operating time.
    Text TimeCheckCall;
    Flag TimeCheckMessageShown = 0;

    // 9. Flags passed between windows.
    std::size_t InputLogCount = 0;
    Flag LogInsertedFlag = 0;
    Flag ChecksLeftFlag = 0;
    Flag RenameFlagA = 0, RenameFlagB = 0;
    Text TypedCall;
    Text BandCaption;             // the ranking shown alone; the checks window's caption ends with it
    // The category ranking loaded into the checks window: its full path (the store and the sort
    // write to it).
    Text ChecksRankingPath;
    // The deletion of a station's log from the ranking-only view: enabled, and done since the
    // view was opened.
    Flag DeletionEnabledFlag = 0;
    Flag DeletionDoneFlag = 0;

    // 10. Statistics and Excel values.
    Text StatisticsBandPrefix;
    Flag StatisticsDoneFlag = 0;  // 1 after a statistics run and when the statistics window closes
    int ExcelRunning = 0;
    Flag DefaultPrinterPresent = 0;
    Text MonthInitial, MonthTail, MonthNameCapitalised;
    Flag CallLabelFixed = 0;      // 1: the map's call label keeps the text the manager typed

    // The lines of the file being worked on; every reader refills it.
    base::Table<Text> LogLineBuffer;
};

}  // namespace shell
