// main.cpp — orvik_callarchive: writes the call archive file that the checks window loads
// ("Orvik_book.bin", beside the program) from a text list, or lists the records of such a file.
//
//   orvik_callarchive LIST.txt Orvik_book.bin    one record per line: the call blank-padded to 12,
//                                                its 6-character locator, then 16 free characters;
//                                                each line is blank-padded or cut to 34 characters
//   orvik_callarchive --list Orvik_book.bin      prints the records, one per line
//
// The list is read as Windows-1252 text (CR LF, CR or LF end a line); empty lines are skipped.
#include <iostream>
#include <string>
#include <vector>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/CallArchiveFile.h"

namespace {

int usage() {
    std::cerr << "usage: orvik_callarchive LIST.txt Orvik_book.bin\n"
                 "       orvik_callarchive --list Orvik_book.bin\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--list") {
            const auto load = records::decode_call_archive(base::read_file(args[1]), true);
            for (const std::string& record : load.records) std::cout << base::to_utf8(record) << "\n";
            if (load.status != records::CallArchiveLoad::Status::Complete) {
                std::cerr << "the file stops after record " << load.records.size() << "\n";
                return 1;
            }
            return 0;
        }
        if (args.size() != 2 || args[0].starts_with("-")) return usage();
        std::string text = base::read_file(args[0]);
        for (char& c : text)
            if (c == '\n') c = '\r';  // a lone LF also ends a line of the list
        std::vector<std::string> records;
        for (const std::string& line : base::split_lines(text))
            if (!base::trim(line).empty()) records.push_back(line);
        if (records.size() > records::kCallArchiveMaxRecords) {
            std::cerr << "more than " << records::kCallArchiveMaxRecords << " records: the program would not load them\n";
            return 1;
        }
        base::rewrite_file(args[1], records::encode_call_archive(records));
        std::cout << records.size() << " records written to " << args[1] << "\n";
        return 0;
    } catch (const base::RunError& err) {
        std::cerr << "orvik_callarchive: " << err.what() << "\n";
        return 1;
    }
}
