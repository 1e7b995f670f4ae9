// BandProfile.h — the values that tell orvik144 and orvik432 apart.
//
// Each program's main() picks one profile; nothing at run time changes it. Every
// band-dependent literal of the program is formed from these values.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct BandProfile {
    int BandNumber;                       // 144 or 432 (MHz)
    std::string BandMhz;                  // "144"
    std::string BandCode;                 // "2IT": category folder and file prefix
    std::string ProfileBandLabel;         // "144M"
    std::vector<int> PBandAccepted;       // PBand values the log reader accepts
    std::vector<int> PBandRenamed;        // PBand values the renaming writes as BandMhz
    std::string QsoTimeFirst;             // "1000": first accepted QSO time, HHMM
    std::string QsoTimeLast;              // "1101": last accepted QSO time
    std::string TimeWindowMessage;        // last line of the message for a QSO outside the window
    std::string BandFilePrefix;           // "XA  144 ": band statistics file prefix
    std::vector<std::string> StatisticsSheetNames;  // workbook sheets
    std::string VersionCaption;           // " Ver. 2024-008 "
    std::string VersionCode;              // "24-008"
    std::string ProgramTitle;             // full title with the release date
    std::string CaptionTitle;             // first part of the main window's caption
    int AcceptedYearFirst;                // years the date-format check accepts
    int AcceptedYearLast;
    std::string VersionTextPath;          // path of the published version text
    std::string WindowPrefix;             // "KVX2M_"
    std::string SharedModuleName;         // "KVX2M_18_variabili_prg"
    std::string ArchiveWindowName;        // "KVX2M_19_Archivio"
    std::string ErrorReportBandText;      // " 144 Mhz": band text of an error-report header at intake
    std::string ContestDayCode;           // "2IT": code at the head of the contest-day proposal
    bool SelfQsoIsCallError;              // a locator doubt on a QSO with the own call is a call error at once
    std::string CallLookupButton;         // "internet2" or "QRZ": the checks window's callsign look-up button
    bool CallLookupStaysEnabled;          // the look-up button stays enabled after its use

    // "0.0.8": characters 4, 5 and the last of VersionCode, joined by points.
    std::string VersionDisplay() const;
    // The category ranking's stem: " Classifica Mensile 144 ".
    std::string RankingStem() const { return " Classifica Mensile " + BandMhz + " "; }
    bool accepts_year(int year) const { return year >= AcceptedYearFirst && year <= AcceptedYearLast; }
    bool is_432() const { return BandNumber == 432; }
    // A window's name in this build: prefix + number and role, e.g. "KVX2M_" + "01_input".
    std::string window_name(const std::string& number_and_role) const { return WindowPrefix + number_and_role; }
};

const BandProfile& profile_144();
const BandProfile& profile_432();

}  // namespace shell
