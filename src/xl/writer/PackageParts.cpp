// PackageParts.cpp — content types, relationships, workbook and document properties.
#include "xl/writer/PackageParts.h"

#include "base/Text.h"
#include "xl/Workbook.h"
#include "xl/writer/Xml.h"

#include <chrono>
#include <ctime>

namespace xl::writer {

// Builds the XML that lets a reader find its way through the package: content types,
// relationships, the workbook and the document properties. Each function returns one finished
// document as a string and writes no file. Parts refer to each other by name and id, so the part
// counts, file names and rId numbers used here must agree with those that build_parts assigns.
// This function appends the short type to the common office prefix; core-properties is the
// exception, since its URI lies under the package namespace.
std::string relationship_type(const std::string& type) {
    if (type == "core-properties")
        return "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type;
}

std::string relationships_xml(const std::vector<Relationship>& rels) {
    XmlWriter w;
    w.declaration();
    w.start("Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    // Ids and targets are written as given, so the caller must keep the ids unique within one
    // list. An empty list yields a root element without children.
    for (const auto& r : rels)
        w.empty("Relationship", {{"Id", r.id}, {"Type", relationship_type(r.type)}, {"Target", r.target}});
    w.end("Relationships");
    return w.take();
}

std::string content_types_xml(const ContentTypes& parts) {
    XmlWriter w;
    w.declaration();
    w.start("Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}});
    // A Default applies by file extension to parts without an Override, so the .rels parts need no
    // entries of their own.
    w.empty("Default", {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    w.empty("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    // Part names start with a slash here, while the archive entries have the same names without
    // it.
    auto over = [&](const std::string& part, const std::string& type) {
        w.empty("Override", {{"PartName", part}, {"ContentType", type}});
    };
    const std::string sml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    over("/xl/workbook.xml", sml + "sheet.main+xml");
    // Sheets are numbered from 1 without gaps, as are drawings and charts below. A count of 2
    // declares sheet1.xml and sheet2.xml, and a count of 0 declares none.
    for (int i = 1; i <= parts.sheets; ++i)
        over("/xl/worksheets/sheet" + std::to_string(i) + ".xml", sml + "worksheet+xml");
    over("/xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    over("/xl/styles.xml", sml + "styles+xml");
    over("/xl/sharedStrings.xml", sml + "sharedStrings+xml");
    for (int i = 1; i <= parts.drawings; ++i)
        over("/xl/drawings/drawing" + std::to_string(i) + ".xml", "application/vnd.openxmlformats-officedocument.drawing+xml");
    for (int i = 1; i <= parts.charts; ++i)
        over("/xl/charts/chart" + std::to_string(i) + ".xml",
             "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    over("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    over("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    w.end("Types");
    return w.take();
}

std::string root_relationships_xml() {
    // These targets are relative to the package root, so they carry the xl/ and docProps/ folders.
    return relationships_xml({{"rId1", "officeDocument", "xl/workbook.xml"},
                              {"rId2", "core-properties", "docProps/core.xml"},
                              {"rId3", "extended-properties", "docProps/app.xml"}});
}

// The workbook parameter is unnamed because the output is the same for every book.
std::string app_properties_xml(const Workbook&) {
    XmlWriter w;
    w.declaration();
    w.start("Properties", {{"xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
                           {"xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"}});
    w.element("Application", "Orvik");
    w.element("DocSecurity", "0");
    w.element("ScaleCrop", "false");
    w.end("Properties");
    return w.take();
}

std::string core_properties_xml() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // UTC is needed because the format ends in a literal Z. The stamp takes 20 characters plus the
    // terminator, which fits the buffer for four-digit years.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    XmlWriter w;
    w.declaration();
    w.start("cp:coreProperties",
            {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
             {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
             {"xmlns:dcterms", "http://purl.org/dc/terms/"},
             {"xmlns:dcmitype", "http://purl.org/dc/dcmitype/"},
             {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}});
    w.element("dc:creator", "Orvik");
    // Both times use the one stamp, so each save writes equal creation and modification times.
    w.element("dcterms:created", stamp, {{"xsi:type", "dcterms:W3CDTF"}});
    w.element("dcterms:modified", stamp, {{"xsi:type", "dcterms:W3CDTF"}});
    w.end("cp:coreProperties");
    return w.take();
}

std::string workbook_xml(const Workbook& book) {
    XmlWriter w;
    w.declaration();
    w.start("workbook", {{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
                         {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    w.empty("workbookPr");
    const auto& sheets = book.sheet_list();
    // Found by comparing pointers, as a zero-based position. If no sheet matches, the first tab
    // stays active.
    int active = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].get() == book.active_sheet_ptr()) active = static_cast<int>(i);
    w.start("bookViews");
    w.empty("workbookView", {{"activeTab", std::to_string(active)}});
    w.end("bookViews");
    w.start("sheets");
    // The sheetId comes from the model, but r:id follows the position: the third sheet gets rId3.
    // The workbook relationships are numbered the same way, so both loops must change together.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        w.empty("sheet", {{"name", base::to_utf8(sheets[i]->name())},
                          {"sheetId", std::to_string(sheets[i]->sheet_id())},
                          {"r:id", "rId" + std::to_string(i + 1)}});
    w.end("sheets");
    bool any = false;
    // Looks ahead over all sheets so that definedNames is opened only when it will have content.
    for (const auto& s : sheets) any = any || !s->page_setup().print_areas().empty();
    if (any) {
        w.start("definedNames");
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const auto& areas = sheets[i]->page_setup().print_areas();
            if (areas.empty()) continue;
            std::string ref;
            std::string prefix = quoted_sheet_name(sheets[i]->name()) + "!";
            // Every area repeats the sheet prefix, because each comma-separated piece is a full
            // reference. Two areas give prefix and first address, a comma, then prefix and second
            // address.
            for (const Area& a : areas) {
                if (!ref.empty()) ref += ',';
                ref += prefix + absolute_address(a);
            }
            // The localSheetId is the zero-based position in the sheet list, not the sheetId: the
            // third sheet has 2 here. It limits the name to that sheet, so several sheets can each
            // define a print area.
            w.element("definedName", sheet_text(ref),
                      {{"name", "_xlnm.Print_Area"}, {"localSheetId", std::to_string(i)}});
        }
        w.end("definedNames");
    }
    w.end("workbook");
    return w.take();
}

}  // namespace xl::writer
