// Packager.cpp — the package: parts built from the model, zipped with libzip.
#include "xl/writer/Packager.h"

#include "base/DurableWrite.h"
#include "base/RunError.h"
#include "xl/Errors.h"
#include "xl/Workbook.h"
#include "xl/writer/ChartPart.h"
#include "xl/writer/DrawingPart.h"
#include "xl/writer/PackageParts.h"
#include "xl/writer/SharedStrings.h"
#include "xl/writer/StylesPart.h"
#include "xl/writer/ThemePart.h"
#include "xl/writer/WorksheetPart.h"

#include <zip.h>

#include <cstdio>
#include <system_error>

namespace xl::writer {

// Builds every part of the package in memory, zips the parts into an in-memory archive and then
// replaces the target file with its bytes. The sheet loop numbers drawings and charts across the
// whole book and passes one styles object and one string table to each worksheet, so both are
// turned into XML only after the loop. The content types also wait for it, as they need the final
// counts. write_package reports failures by raising kRefused, and save_workbook joins the two
// stages.
std::vector<std::pair<std::string, std::string>> build_parts(const Workbook& book) {
    StylesPart styles(book.formats());
    SharedStrings strings;
    std::vector<std::pair<std::string, std::string>> sheet_parts, drawing_parts, chart_parts;
    int drawings = 0, charts = 0;
    const auto& sheets = book.sheet_list();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Worksheet& sheet = *sheets[i];
        std::string n = std::to_string(i + 1);
        std::string drawing_rid;
        const auto& items = sheet.shapes().items();
        if (!items.empty()) {
            // Drawing and chart numbers run on through all sheets, so file names never collide,
            // while relationship ids restart with each drawing. The first chart on a later sheet
            // may be chart3.xml and still be rId1.
            std::string d = std::to_string(++drawings);
            std::vector<const Shape*> shapes;
            std::vector<std::string> chart_rids;
            std::vector<Relationship> rels;
            for (const auto& s : items) {
                shapes.push_back(s.get());
                if (s->kind() != Shape::Kind::Chart) continue;
                std::string c = std::to_string(++charts);
                std::string rid = "rId" + std::to_string(rels.size() + 1);
                rels.push_back({rid, "chart", "../charts/chart" + c + ".xml"});
                // The ids are collected in shape order, which is how drawing_xml hands them out
                // again.
                chart_rids.push_back(rid);
                chart_parts.emplace_back("xl/charts/chart" + c + ".xml", chart_xml(*s->chart_if()));
            }
            drawing_parts.emplace_back("xl/drawings/drawing" + d + ".xml", drawing_xml(shapes, chart_rids));
            // A drawing with freeforms alone refers to no other part, so it gets no relationship
            // part.
            if (!rels.empty())
                drawing_parts.emplace_back("xl/drawings/_rels/drawing" + d + ".xml.rels", relationships_xml(rels));
            // Must equal the id in the sheet's relationship part written just below. For a sheet
            // without shapes it stays empty.
            drawing_rid = "rId1";
            sheet_parts.emplace_back("xl/worksheets/_rels/sheet" + n + ".xml.rels",
                                     relationships_xml({{"rId1", "drawing", "../drawings/drawing" + d + ".xml"}}));
        }
        bool selected = &sheet == book.active_sheet_ptr();
        sheet_parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                                 worksheet_xml(sheet, styles, strings, selected, drawing_rid));
    }
    std::vector<Relationship> book_rels;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        book_rels.push_back({"rId" + std::to_string(i + 1), "worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml"});
    // The sheets hold rId1 to rIdk, as workbook_xml expects, so the other parts are numbered after
    // them. With three sheets, theme is rId4, styles rId5 and sharedStrings rId6.
    std::size_t k = sheets.size();
    book_rels.push_back({"rId" + std::to_string(k + 1), "theme", "theme/theme1.xml"});
    book_rels.push_back({"rId" + std::to_string(k + 2), "styles", "styles.xml"});
    book_rels.push_back({"rId" + std::to_string(k + 3), "sharedStrings", "sharedStrings.xml"});

    std::vector<std::pair<std::string, std::string>> parts;
    parts.emplace_back("[Content_Types].xml",
                       content_types_xml({static_cast<int>(sheets.size()), drawings, charts}));
    parts.emplace_back("_rels/.rels", root_relationships_xml());
    parts.emplace_back("docProps/app.xml", app_properties_xml(book));
    parts.emplace_back("docProps/core.xml", core_properties_xml());
    parts.emplace_back("xl/workbook.xml", workbook_xml(book));
    parts.emplace_back("xl/_rels/workbook.xml.rels", relationships_xml(book_rels));
    for (auto& p : sheet_parts) parts.push_back(std::move(p));
    for (auto& p : drawing_parts) parts.push_back(std::move(p));
    for (auto& p : chart_parts) parts.push_back(std::move(p));
    parts.emplace_back("xl/theme/theme1.xml", theme_xml());
    parts.emplace_back("xl/styles.xml", styles.xml());
    parts.emplace_back("xl/sharedStrings.xml", strings.xml());
    return parts;
}

namespace {

// The bytes of a closed in-memory archive.
std::string source_bytes(zip_source_t* src) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size may be used only if libzip marks it as valid. Each failure returns an empty string,
    // which write_package takes as an error.
    if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) != 0) return {};
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t n = zip_source_read(src, bytes.data(), st.size);
    zip_source_close(src);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return {};
    return bytes;
}

}  // namespace

void write_package(const std::vector<std::pair<std::string, std::string>>& parts,
                   const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw; if the path can't be examined the result is false
    // and the save goes on.
    if (std::filesystem::is_directory(file, ec)) raise(kRefused, "SaveAs: a folder has that name");
    // The archive is built in memory, then written over the target as every file the program
    // replaces is (base::rewrite_file: temp file, fsync, rename).
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &zerr) : nullptr;
    zip_error_fini(&zerr);
    if (!zip) {
        if (memory) zip_source_free(memory);
        raise(kRefused, "SaveAs: cannot create " + file.string());
    }
    // Takes a second reference to the buffer, because zip_close and zip_discard release the
    // archive's own. Without it the bytes would be gone before source_bytes reads them. From here
    // on each exit must free memory once.
    zip_source_keep(memory);
    for (const auto& [name, data] : parts) {
        // With 0 as the last argument libzip neither copies nor frees the data. It reads it during
        // zip_close, so parts must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(zip, data.data(), data.size(), 0);
        // Once added, the source belongs to the archive; if adding fails it is still ours to free.
        // The overwrite flag makes a repeated name replace the earlier entry.
        zip_int64_t index = src ? zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            zip_discard(zip);
            zip_source_free(memory);
            raise(kRefused, "SaveAs: cannot add " + name);
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive open, so the message has to be copied before
        // zip_discard destroys it.
        std::string why = zip_strerror(zip);
        zip_discard(zip);
        zip_source_free(memory);
        raise(kRefused, "SaveAs: cannot write " + file.string() + ": " + why);
    }
    std::string bytes = source_bytes(memory);
    zip_source_free(memory);
    if (bytes.empty()) raise(kRefused, "SaveAs: cannot write " + file.string());
    try {
        base::rewrite_file(file, bytes);
    } catch (const base::RunError& e) {
        // Refused as Excel refuses a save, carrying the file that stayed as it was.
        throw base::RunError(kRefused, "SaveAs: cannot write " + file.string() + ": " + e.what(), e.written_path());
    }
}

void save_workbook(const Workbook& book, const std::filesystem::path& file) {
    // All parts are built before write_package starts, so an exception while building leaves the
    // target file untouched.
    write_package(build_parts(book), file);
}

}  // namespace xl::writer
