// ThemePart.cpp — the workbook's theme: the colours of the application's default palette
// (dark 1 the window text, light 1 the window, then dark 2, light 2, six accents and the two
// link colours), its heading and body fonts, and the minimal format scheme DrawingML asks for.
#include "xl/writer/ThemePart.h"

namespace xl::writer {
namespace {

// The name goes into the XML as it is, so it must be a valid scheme colour name. The callers pass
// "phClr", the placeholder that stands for the colour of whichever object uses the style.
std::string solid(const char* scheme) {
    return std::string("<a:solidFill><a:schemeClr val=\"") + scheme + "\"/></a:solidFill>";
}

// The width is in EMU, 12700 to the point, so the three lines below are 0.5, 1 and 1.5 points
// wide.
std::string line(int width) {
    return "<a:ln w=\"" + std::to_string(width) +
           "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
           "<a:prstDash val=\"solid\"/><a:miter lim=\"800000\"/></a:ln>";
}

}  // namespace

// Builds a constant text that depends on nothing in the workbook. The schema fixes the order:
// colours, then fonts, then formats.
std::string theme_xml() {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    x += "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office Theme\">";
    x += "<a:themeElements>";
    // The two system colours carry in lastClr the value to use where the system colour cannot be
    // looked up.
    x += "<a:clrScheme name=\"Office\">"
         "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
         "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>"
         "<a:dk2><a:srgbClr val=\"44546A\"/></a:dk2>"
         "<a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2>"
         "<a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1>"
         "<a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
         "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3>"
         "<a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4>"
         "<a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5>"
         "<a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6>"
         "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink>"
         "<a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink>"
         "</a:clrScheme>";
    // These are the fonts meant by the scheme values "major" and "minor" that write_font puts on a
    // font.
    x += "<a:fontScheme name=\"Office\">"
         "<a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
         "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
         "</a:fontScheme>";
    x += "<a:fmtScheme name=\"Office\">";
    // The schema wants at least three entries in each of the four style lists, which is why the
    // same fill is repeated and the three effect styles are present though empty.
    x += "<a:fillStyleLst>" + solid("phClr") + solid("phClr") + solid("phClr") + "</a:fillStyleLst>";
    x += "<a:lnStyleLst>" + line(6350) + line(12700) + line(19050) + "</a:lnStyleLst>";
    x += "<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/>"
         "</a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>";
    x += "<a:bgFillStyleLst>" + solid("phClr") + solid("phClr") + solid("phClr") + "</a:bgFillStyleLst>";
    x += "</a:fmtScheme>";
    x += "</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>";
    return x;
}

}  // namespace xl::writer
