// Packager.h — builds every part of a workbook and writes them, in order, into the .xlsx zip.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace xl {
class Workbook;
}

namespace xl::writer {

// The parts of the package, by name inside the zip, in the order they are written.
std::vector<std::pair<std::string, std::string>> build_parts(const Workbook& book);

// Writes the parts to `file` through a temporary file that replaces it at the end, so that
// a failure leaves an older file as it was. Stops at the first error and raises 1004.
void write_package(const std::vector<std::pair<std::string, std::string>>& parts,
                   const std::filesystem::path& file);

void save_workbook(const Workbook& book, const std::filesystem::path& file);

}  // namespace xl::writer
