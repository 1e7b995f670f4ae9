// Constants.h — the enumerations of the spreadsheet object model, under their published names.
//
// The workbook builders state their calls in the terms of that object model
// (Borders(xlEdgeBottom).LineStyle = xlContinuous), so the values keep those names and numbers.
#pragma once

namespace xl {

// XlBordersIndex
enum XlBordersIndex : int {
    xlDiagonalDown = 5,
    xlDiagonalUp = 6,
    xlEdgeLeft = 7,
    xlEdgeTop = 8,
    xlEdgeBottom = 9,
    xlEdgeRight = 10,
    xlInsideVertical = 11,
    xlInsideHorizontal = 12,
};

// XlLineStyle
enum XlLineStyle : int {
    xlContinuous = 1,
    xlDash = -4115,
    xlDashDot = 4,
    xlDashDotDot = 5,
    xlDot = -4118,
    xlDouble = -4119,
    xlSlantDashDot = 13,
    xlLineStyleNone = -4142,
};

// XlBorderWeight
enum XlBorderWeight : int {
    xlHairline = 1,
    xlThin = 2,
    xlMedium = -4138,
    xlThick = 4,
};

// Shared values of several enumerations.
inline constexpr int xlNone = -4142;
inline constexpr int xlAutomatic = -4105;
inline constexpr int xlSolid = 1;

// XlHAlign / XlVAlign
enum XlAlign : int {
    xlGeneral = 1,
    xlLeft = -4131,
    xlCenter = -4108,
    xlRight = -4152,
    xlFill = 5,
    xlJustify = -4130,
    xlCenterAcrossSelection = 7,
    xlDistributed = -4117,
    xlTop = -4160,
    xlBottom = -4107,
};

// XlReadingOrder
enum XlReadingOrder : int { xlContext = -5002, xlLTR = -5003, xlRTL = -5004 };

// XlUnderlineStyle
enum XlUnderlineStyle : int {
    xlUnderlineStyleNone = -4142,
    xlUnderlineStyleSingle = 2,
    xlUnderlineStyleDouble = -4119,
    xlUnderlineStyleSingleAccounting = 4,
    xlUnderlineStyleDoubleAccounting = 5,
};

// XlThemeColor: the numbers the object model uses for theme colours. In the file a theme colour
// index is this number less one (xlThemeColorDark1 is theme index 0, the background colour).
enum XlThemeColor : int {
    xlThemeColorDark1 = 1,
    xlThemeColorLight1 = 2,
    xlThemeColorDark2 = 3,
    xlThemeColorLight2 = 4,
    xlThemeColorAccent1 = 5,
    xlThemeColorAccent2 = 6,
    xlThemeColorAccent3 = 7,
    xlThemeColorAccent4 = 8,
    xlThemeColorAccent5 = 9,
    xlThemeColorAccent6 = 10,
    xlThemeColorHyperlink = 11,
    xlThemeColorFollowedHyperlink = 12,
};

// XlThemeFont
enum XlThemeFont : int { xlThemeFontNone = 0, xlThemeFontMajor = 1, xlThemeFontMinor = 2 };

// XlDirection (Range.End)
enum XlDirection : int { xlUp = -4162, xlDown = -4121, xlToLeft = -4159, xlToRight = -4161 };

// XlInsertShiftDirection / XlDeleteShiftDirection
enum XlShift : int { xlShiftDown = -4121, xlShiftToRight = -4161, xlShiftUp = -4162, xlShiftToLeft = -4159 };

// XlInsertFormatOrigin
enum XlInsertFormatOrigin : int { xlFormatFromLeftOrAbove = 0, xlFormatFromRightOrBelow = 1 };

// XlPageOrientation
enum XlPageOrientation : int { xlPortrait = 1, xlLandscape = 2 };
enum XlPaperSize : int { xlPaperLetter = 1, xlPaperA4 = 9 };

// XlChartType (the one chart the workbook draws)
enum XlChartType : int { xlColumnClustered = 51 };

// MsoChartElementType (the elements the workbook sets)
enum MsoChartElementType : int {
    msoElementChartTitleNone = 0,
    msoElementChartTitleAboveChart = 2,
    msoElementLegendNone = 100,
    msoElementLegendRight = 101,
    msoElementDataLabelNone = 200,
    msoElementDataLabelShow = 201,
    msoElementDataLabelCenter = 202,
    msoElementDataLabelInsideEnd = 203,
    msoElementDataLabelInsideBase = 204,
    msoElementDataLabelOutSideEnd = 205,
};

// MsoSegmentType / MsoEditingType (freeform nodes)
enum MsoSegmentType : int { msoSegmentLine = 0, msoSegmentCurve = 1 };
enum MsoEditingType : int { msoEditingAuto = 0, msoEditingCorner = 1 };

// MsoTriState
enum MsoTriState : int { msoFalse = 0, msoTrue = -1 };

// XlSaveAsAccessMode
enum XlSaveAsAccessMode : int { xlNoChange = 1, xlShared = 2, xlExclusive = 3 };

}  // namespace xl
