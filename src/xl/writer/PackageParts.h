// PackageParts.h — the small parts that tie the package together: [Content_Types].xml, the
// relationship parts, xl/workbook.xml and the document properties.
#pragma once

#include <string>
#include <vector>

namespace xl {
class Workbook;
}

namespace xl::writer {

struct Relationship {
    std::string id;      // "rId1"
    std::string type;    // the last word of the relationship type: "worksheet", "styles", ...
    std::string target;  // relative to the part's folder
};

// Full relationship type URI of a short type.
std::string relationship_type(const std::string& type);
std::string relationships_xml(const std::vector<Relationship>& rels);

struct ContentTypes {
    int sheets = 0;
    int drawings = 0;
    int charts = 0;
};
std::string content_types_xml(const ContentTypes& parts);

std::string root_relationships_xml();
std::string app_properties_xml(const Workbook& book);
std::string core_properties_xml();
// xl/workbook.xml: the sheets in order with their relationship ids rId1.., the active tab,
// and the print areas as defined names.
std::string workbook_xml(const Workbook& book);

}  // namespace xl::writer
