// BandProfile.cpp — the two band profiles, side by side.
#include "shell/BandProfile.h"

namespace shell {

// Supplies the fixed values of the two bands and the short version text made from them. A caller
// takes one profile by reference and reads every band-dependent name, limit and switch from it, so
// shared code needs no copy per band. For the display, "24-008" gives its characters at indexes 3
// and 4 and its last one, hence "0.0.8". A code under five characters comes back unchanged, which
// keeps those indexes in range. The first character is wrapped in a std::string so that + joins
// text instead of moving a pointer.
std::string BandProfile::VersionDisplay() const {
    const std::string& v = VersionCode;
    if (v.size() < 5) return v;
    return std::string(1, v[3]) + "." + v[4] + "." + v.back();
}

// Built at the first call and kept until the process ends, so the reference App stores stays
// valid. The designated initialisers must follow the order of the struct's fields.
const BandProfile& profile_144() {
    static const BandProfile p{
        .BandNumber = 144,
        .BandMhz = "144",
        .BandCode = "2IT",
        .ProfileBandLabel = "144M",
        .PBandAccepted = {144, 145},
        .PBandRenamed = {146, 145},
        .QsoTimeFirst = "1000",
        .QsoTimeLast = "1101",
        .TimeWindowMessage = " Non possono esscerci qso oltre le ore 11.00 GMT ",
        .BandFilePrefix = "XA  144 ",
        .StatisticsSheetNames = {"2IT-144", "2IT-TUTTO", "2IT-STAT"},
        .VersionCaption = " Ver. 2024-008 ",
        .VersionCode = "24-008",
        .ProgramTitle = "ORVIK Zenta VHF - 02 Gennaio 2024 - Ver. 24-008",
        .CaptionTitle = "    O R V I K  Zenta VHF - by Qq0wqj ",
        .AcceptedYearFirst = 2020,
        .AcceptedYearLast = 2033,
        .VersionTextPath = "/orvik/versione_orvik_zenta144.txt",
        .WindowPrefix = "KVX2M_",
        .SharedModuleName = "KVX2M_18_variabili_prg",
        .ArchiveWindowName = "KVX2M_19_Archivio",
        .ErrorReportBandText = " 144 Mhz",
        .ContestDayCode = "2IT",
        .SelfQsoIsCallError = true,
        .CallLookupButton = "internet2",
        .CallLookupStaysEnabled = false,
    };
    return p;
}

// Both year limits are inclusive and differ by band: accepts_year(2027) is false here but true for
// the 144 profile, whose last year is 2033.
const BandProfile& profile_432() {
    static const BandProfile p{
        .BandNumber = 432,
        .BandMhz = "432",
        .BandCode = "3IT",
        .ProfileBandLabel = "432M",
        .PBandAccepted = {432, 435},
        .PBandRenamed = {435, 430},
        .QsoTimeFirst = "1100",
        .QsoTimeLast = "1210",
        .TimeWindowMessage = " Non possono esscerci qso oltre le ore 12.10 GMT (diff fra qso)",
        .BandFilePrefix = "XB  432 ",
        .StatisticsSheetNames = {"3IT-432", "3IT-TUTTO", "3IT-STAT"},
        .VersionCaption = " Ver. 2024-004 ",
        .VersionCode = "24-004",
        .ProgramTitle = "ORVIK Zenta 432 - 02 Gennaio 2024 - Ver. 24-004",
        .CaptionTitle = "    O R V I K  Zenta 432 - by Qq0wqj ",
        .AcceptedYearFirst = 2020,
        .AcceptedYearLast = 2026,
        .VersionTextPath = "/orvik/versione_orvik_zenta432.txt",
        .WindowPrefix = "KVX70_",
        .SharedModuleName = "KVX70_19_variabili_prg",
        .ArchiveWindowName = "KVX70_18_Archivio",
        .ErrorReportBandText = " 432 Mhz",
        .ContestDayCode = "3IT",
        .SelfQsoIsCallError = false,
        .CallLookupButton = "QRZ",
        .CallLookupStaysEnabled = true,
    };
    return p;
}

}  // namespace shell
