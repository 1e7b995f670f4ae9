// The element writers of the package parts, against literal XML.
#include "xl/Application.h"
#include "xl/writer/ChartPart.h"
#include "xl/writer/DrawingPart.h"
#include "xl/writer/PackageParts.h"
#include "xl/writer/SharedStrings.h"
#include "xl/writer/StylesPart.h"
#include "xl/writer/WorksheetPart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace xl::writer {
namespace {

using ::testing::HasSubstr;

// Compares the XML of single elements with literal strings, so a changed attribute, order or
// escape shows up at once. The helper below runs a callable on a new XmlWriter and returns the
// text it collected; writers that return a string themselves are called directly. Where an element
// depends on workbook state, the test first sets that state through the object model and then
// hands the sheet, page setup or shape to the writer. Long parts are searched for fragments
// instead of being compared whole.
template <typename F>
std::string written(F f) {
    XmlWriter w;
    f(w);
    return w.take();
}

TEST(ElementWriter, Text) {
    EXPECT_EQ(sheet_text("a & b < c"), "a &amp; b &lt; c");
    EXPECT_EQ(sheet_text("n\xB0 \xE8"), "n\xC2\xB0 \xC3\xA8");      // Windows-1252 to UTF-8
    EXPECT_EQ(sheet_text("a\rb"), "a_x000D_b");                      // control characters
    EXPECT_EQ(sheet_text("_x0041_"), "_x005F_x0041_");               // a literal escape look-alike
    // The leading blank calls for xml:space="preserve", without which a reader may drop it. "Call"
    // has no outer blanks and goes without the attribute.
    EXPECT_EQ(plain_item(" ( * = QSO Error )"), "<si><t xml:space=\"preserve\"> ( * = QSO Error )</t></si>");
    EXPECT_EQ(plain_item("Call"), "<si><t>Call</t></si>");
}

TEST(ElementWriter, Font) {
    Font f;
    f.name = "Segoe Print";
    f.size = 28;
    f.bold = true;
    // The file wants alpha, red, green, blue, so opaque green is written as FF00FF00.
    f.color = Color::from_long(rgb(0, 255, 0));
    EXPECT_EQ(written([&](XmlWriter& w) { write_font(w, f, false); }),
              "<font><b/><sz val=\"28\"/><color rgb=\"FF00FF00\"/><name val=\"Segoe Print\"/></font>");
    Font t;
    t.name = "Arial";
    t.size = 14;
    t.italic = true;
    t.underline = xlUnderlineStyleDouble;
    t.color = Color::from_theme(xlThemeColorDark1, 0.5);
    // The last argument picks the form: false gives a cell font with <name>, true gives run
    // properties with <rFont>. Flags that are off and a colour that was not set write nothing, as
    // the bold font above has no <i/>.
    EXPECT_EQ(written([&](XmlWriter& w) { write_font(w, t, true); }),
              "<rPr><i/><u val=\"double\"/><sz val=\"14\"/><color theme=\"0\" tint=\"0.5\"/>"
              "<rFont val=\"Arial\"/></rPr>");
}

TEST(ElementWriter, FillAndBorder) {
    Fill solid;
    solid.pattern = xlSolid;
    // A solid fill puts its colour into fgColor, with a fixed indexed bgColor beside it. A theme
    // colour is written as index and tint and is not resolved to RGB.
    solid.color = Color::from_theme(xlThemeColorAccent4, 0.599993896298105);
    EXPECT_EQ(written([&](XmlWriter& w) { write_fill(w, solid); }),
              "<fill><patternFill patternType=\"solid\"><fgColor theme=\"7\" tint=\"0.599993896298105\"/>"
              "<bgColor indexed=\"64\"/></patternFill></fill>");
    EXPECT_EQ(written([&](XmlWriter& w) { write_fill(w, Fill{}); }),
              "<fill><patternFill patternType=\"none\"/></fill>");

    BorderSet b;
    // The sides are written as left, right, top, bottom, diagonal whatever the order of
    // assignment, and a side without a line still gets an empty element.
    b.left = Edge{xlContinuous, xlThin, Color::automatic()};
    b.bottom = Edge{xlContinuous, xlMedium, Color::from_long(-16776961)};
    // The low byte of the long is red while the file puts red first. The low 24 bits of -1003520
    // are F0B000 in hexadecimal, written as 00B0F0 after the alpha.
    b.top = Edge{xlContinuous, xlHairline, Color::from_long(-1003520)};
    EXPECT_EQ(written([&](XmlWriter& w) { write_border(w, b); }),
              "<border><left style=\"thin\"><color indexed=\"64\"/></left><right/>"
              "<top style=\"hair\"><color rgb=\"FF00B0F0\"/></top>"
              "<bottom style=\"medium\"><color rgb=\"FFFF0000\"/></bottom><diagonal/></border>");
    struct LineCase {
        int style, weight;
        const char* name;
    };
    // The file has one name for style and weight together: a dash is "dashed" when thin and
    // "mediumDashed" when medium, while a double line keeps its name even with the thick weight.
    for (auto c : std::vector<LineCase>{{xlContinuous, xlHairline, "hair"}, {xlContinuous, xlThick, "thick"},
                                        {xlDash, xlThin, "dashed"}, {xlDash, xlMedium, "mediumDashed"},
                                        {xlDot, xlThin, "dotted"}, {xlDouble, xlThick, "double"}})
        EXPECT_EQ(line_style_name(Edge{c.style, c.weight, {}}), c.name);
}

TEST(ElementWriter, Alignment) {
    Alignment a;
    a.horizontal = xlCenter;
    a.vertical = xlCenter;
    a.wrap = true;
    EXPECT_EQ(written([&](XmlWriter& w) { write_alignment(w, a); }),
              "<alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/>");
    Alignment r;
    // Downward angles are stored as 90 plus their size, so -45 becomes 90 + 45 = 135. The
    // horizontal setting was left alone and is not written.
    r.orientation = -45;
    r.vertical = xlTop;
    EXPECT_EQ(written([&](XmlWriter& w) { write_alignment(w, r); }),
              "<alignment vertical=\"top\" textRotation=\"135\"/>");
}

TEST(ElementWriter, StylesAreWrittenOnce) {
    Application app;
    Workbook& book = app.workbooks().add();
    Worksheet& s = book.sheets().item(1);
    s.range("A1:B2").font().set_bold(true);
    s.range("C1").set_number_format("0.0%");
    s.range("D1").set_number_format("#,##0");
    StylesPart styles(book.formats());
    // A cell holds an index into the workbook's format table, and StylesPart maps that index to a
    // position in cellXfs.
    auto bold = s.find_cell(1, 1)->format;
    EXPECT_EQ(styles.xf(bold), styles.xf(s.find_cell(2, 2)->format));
    // The default format has position 0 even though the bold one was asked for first.
    EXPECT_EQ(styles.xf(0), 0u);
    // The two results are unused: the calls register the formats, and xml() is taken after them so
    // that both are included. With the default and the bold format this makes the four entries
    // checked below.
    styles.xf(s.find_cell(1, 3)->format);
    styles.xf(s.find_cell(1, 4)->format);
    std::string xml = styles.xml();
    // "0.0%" gets an id of its own from 164 on, where custom formats start. "#,##0" is built in as
    // id 3 and therefore has no numFmt element.
    EXPECT_THAT(xml, HasSubstr("<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0%\"/></numFmts>"));
    EXPECT_THAT(xml, HasSubstr("<fonts count=\"2\"><font><sz val=\"8\"/><name val=\"Arial\"/></font>"));
    // This second fill appears although no cell uses it, as the file format reserves the first two
    // fill positions.
    EXPECT_THAT(xml, HasSubstr("<fill><patternFill patternType=\"gray125\"/></fill>"));
    EXPECT_THAT(xml, HasSubstr("<xf numFmtId=\"3\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                               "applyNumberFormat=\"1\"/>"));
    EXPECT_THAT(xml, HasSubstr("<cellXfs count=\"4\">"));
}

TEST(ElementWriter, RichTextRuns) {
    FormatTable table(CellFormat{});
    Font big;
    big.size = 28;
    big.bold = true;
    auto plain = table.intern_font(Font{});
    auto b = table.intern_font(big);
    // The list holds one font index per character. Neighbours with the same index share a run, so
    // three characters give two runs, "Z" and "en".
    EXPECT_EQ(rich_item("Zen", {b, plain, plain}, table),
              "<si><r><rPr><b/><sz val=\"28\"/><rFont val=\"Arial\"/></rPr><t>Z</t></r>"
              "<r><rPr><sz val=\"8\"/><rFont val=\"Arial\"/></rPr><t>en</t></r></si>");
    SharedStrings sst;
    // Adding returns the position of the string, and a repeated string returns its earlier one.
    EXPECT_EQ(sst.add("I 0"), 0u);
    EXPECT_EQ(sst.add("IX1"), 1u);
    EXPECT_EQ(sst.add("I 0"), 0u);
    EXPECT_EQ(sst.add_rich("Zen", {b, plain, plain}, table), 2u);
    // Four additions were made and three distinct items stored, and the two counters report these
    // separately.
    EXPECT_THAT(sst.xml(), HasSubstr("count=\"4\" uniqueCount=\"3\""));
}

TEST(ElementWriter, SheetSettings) {
    Application app;
    Workbook& book = app.workbooks().add();
    Worksheet& s = book.sheets().item(1);
    PageSetup& p = s.page_setup();
    // The three sections are joined into one string, marked &L, &C and &R. The page codes &P and
    // &N pass through, and the ampersands are escaped for XML.
    p.set_left_footer("Zenta 2024 - v1");
    p.set_center_footer(" Data contest = 2024.01.21");
    p.set_right_footer("pag. &P di &N");
    p.set_left_margin(0);
    p.set_right_margin(0);
    // The page setup keeps points while the file holds inches, so the value is converted twice and
    // has to come back with the same digits.
    p.set_top_margin(inches_to_points(0.590551181102362));
    p.set_bottom_margin(inches_to_points(0.393700787401575));
    p.set_header_margin(inches_to_points(0.31496062992126));
    p.set_footer_margin(inches_to_points(0.31496062992126));
    p.set_center_horizontally(true);
    // The scale is still 100 here, so the expected pageSetup has no scale attribute, and with no
    // header set there is no oddHeader.
    EXPECT_EQ(written([&](XmlWriter& w) { write_print_settings(w, p); }),
              "<printOptions horizontalCentered=\"1\"/>"
              "<pageMargins left=\"0\" right=\"0\" top=\"0.590551181102362\" bottom=\"0.393700787401575\" "
              "header=\"0.31496062992126\" footer=\"0.31496062992126\"/>"
              "<pageSetup paperSize=\"9\" orientation=\"portrait\" draft=\"0\"/>"
              "<headerFooter><oddFooter>&amp;LZenta 2024 - v1&amp;C Data contest = 2024.01.21&amp;Rpag. "
              "&amp;P di &amp;N</oddFooter></headerFooter>");
    // A scale other than 100 % and another paper are written.
    p.set_zoom(94);
    p.set_paper_size(xlPaperLetter);
    EXPECT_THAT(written([&](XmlWriter& w) { write_print_settings(w, p); }),
                HasSubstr("<pageSetup paperSize=\"1\" scale=\"94\" orientation=\"portrait\" draft=\"0\"/>"));

    // The break above row 67 is written with id 66, the number of the row before it. The max value
    // 16383 is the last column counted from zero.
    s.h_page_breaks().add(s.range("A67"));
    s.h_page_breaks().add(s.range("A133"));
    EXPECT_EQ(written([&](XmlWriter& w) { write_row_breaks(w, s.h_page_breaks()); }),
              "<rowBreaks count=\"2\" manualBreakCount=\"2\"><brk id=\"66\" max=\"16383\" man=\"1\"/>"
              "<brk id=\"132\" max=\"16383\" man=\"1\"/></rowBreaks>");
    s.range("A1:M1").merge();
    s.range("D3:J3").merge();
    EXPECT_EQ(written([&](XmlWriter& w) { write_merge_cells(w, s); }),
              "<mergeCells count=\"2\"><mergeCell ref=\"A1:M1\"/><mergeCell ref=\"D3:J3\"/></mergeCells>");
    s.set_display_gridlines(false);
    s.range("B5:O8").select();
    // The last argument marks the sheet as the selected tab. The active cell is the first cell of
    // the selected range.
    EXPECT_EQ(written([&](XmlWriter& w) { write_sheet_view(w, s, true); }),
              "<sheetViews><sheetView showGridLines=\"0\" tabSelected=\"1\" workbookViewId=\"0\">"
              "<selection activeCell=\"B5\" sqref=\"B5:O8\"/></sheetView></sheetViews>");
    // The later calls overwrite single columns of A to Z, which cuts the range into five
    // stretches. Neighbours of equal width share one col element: C to H is 3 to 8, and J to Z is
    // 10 to 26.
    s.columns("A:Z").set_column_width(6);
    s.columns("B").set_column_width(14);
    // Width 0 is written as a hidden column of width 0, without the fraction that the other widths
    // gain.
    s.columns("I").set_column_width(0);
    StylesPart styles(book.formats());
    EXPECT_EQ(written([&](XmlWriter& w) { write_cols(w, s, styles); }),
              "<cols><col min=\"1\" max=\"1\" width=\"6.83203125\" customWidth=\"1\"/>"
              "<col min=\"2\" max=\"2\" width=\"14.83203125\" customWidth=\"1\"/>"
              "<col min=\"3\" max=\"8\" width=\"6.83203125\" customWidth=\"1\"/>"
              "<col min=\"9\" max=\"9\" width=\"0\" hidden=\"1\" customWidth=\"1\"/>"
              "<col min=\"10\" max=\"26\" width=\"6.83203125\" customWidth=\"1\"/></cols>");
}

TEST(ElementWriter, DrawingElements) {
    // The anchor counts rows and columns from 1 and the file from 0. The offset is in points at
    // 12700 units each, so 2.5 becomes 31750.
    EXPECT_EQ(written([&](XmlWriter& w) { write_anchor_point(w, "xdr:from", Anchor{39, 1, 0, 2.5}); }),
              "<xdr:from><xdr:col>0</xdr:col><xdr:colOff>31750</xdr:colOff><xdr:row>38</xdr:row>"
              "<xdr:rowOff>0</xdr:rowOff></xdr:from>");
    // The value is the one item shown; the other show flags are written out as 0.
    EXPECT_EQ(written([&](XmlWriter& w) { write_data_labels(w, msoElementDataLabelOutSideEnd); }),
              "<c:dLbls><c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr><c:dLblPos val=\"outEnd\"/>"
              "<c:showLegendKey val=\"0\"/><c:showVal val=\"1\"/><c:showCatName val=\"0\"/>"
              "<c:showSerName val=\"0\"/><c:showPercent val=\"0\"/><c:showBubbleSize val=\"0\"/></c:dLbls>");

    Application app;
    Worksheet& s = app.workbooks().add().sheets().item(1);
    auto b = s.shapes().build_freeform(msoEditingAuto, 10, 20);
    // Path points are relative to the top left of the outline, here (10, 20). The box spans 4 by 4
    // points, or 50800 units a side, and the control point (12, 20) becomes (25400, 0).
    b.add_nodes(msoSegmentCurve, msoEditingAuto, 12, 20, 14, 22, 14, 24);
    // This line ends where the outline began, and the expected path finishes with a close element.
    b.add_nodes(msoSegmentLine, msoEditingAuto, 10, 20);
    Shape& shape = b.convert_to_shape();
    shape.fill().visible = false;
    // Line weight uses the same scale: 1.25 * 12700 = 15875.
    shape.line().weight = 1.25;
    std::string xml = written([&](XmlWriter& w) { write_freeform(w, shape); });
    EXPECT_THAT(xml, HasSubstr("<a:path w=\"50800\" h=\"50800\"><a:moveTo><a:pt x=\"0\" y=\"0\"/></a:moveTo>"
                               "<a:cubicBezTo><a:pt x=\"25400\" y=\"0\"/><a:pt x=\"50800\" y=\"25400\"/>"
                               "<a:pt x=\"50800\" y=\"50800\"/></a:cubicBezTo><a:lnTo><a:pt x=\"0\" y=\"0\"/>"
                               "</a:lnTo><a:close/></a:path>"));
    EXPECT_THAT(xml, HasSubstr("<a:noFill/><a:ln w=\"15875\">"));
}

TEST(ElementWriter, WorkbookAndContentTypes) {
    Application app;
    Workbook& book = app.workbooks().add();
    book.sheets().item(1).set_name("2IT-TUTTO");
    // Each area of the list needs its own sheet prefix in the defined name. The prefix is quoted
    // because the sheet name starts with a digit and has a hyphen.
    book.sheets().item(1).page_setup().set_print_area("$A$1:$M$120,$N$121:$AC$172");
    // The second sheet becomes active, and activeTab counts from zero, hence 1.
    book.sheets().item(2).select();
    std::string xml = workbook_xml(book);
    EXPECT_THAT(xml, HasSubstr("<workbookView activeTab=\"1\"/>"));
    EXPECT_THAT(xml, HasSubstr("<sheet name=\"2IT-TUTTO\" sheetId=\"1\" r:id=\"rId1\"/>"));
    EXPECT_THAT(xml, HasSubstr("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">"
                               "'2IT-TUTTO'!$A$1:$M$120,'2IT-TUTTO'!$N$121:$AC$172</definedName>"));
    // Part names are generated from counts and numbered from 1, so two worksheets end with
    // sheet2.xml.
    std::string types = content_types_xml({2, 1, 1});
    EXPECT_THAT(types, HasSubstr("<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/"
                                 "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"));
    EXPECT_THAT(types, HasSubstr("<Override PartName=\"/xl/charts/chart1.xml\" ContentType=\"application/"
                                 "vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>"));
    // The short type "drawing" is completed to the full relationship type, while the target is
    // written as given.
    EXPECT_EQ(relationships_xml({{"rId1", "drawing", "../drawings/drawing1.xml"}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>");
}

}  // namespace
}  // namespace xl::writer
