// CallArchiveFile.h — the call archive file "Orvik_book.bin": a plain sequence of records, each a
// 16-bit little-endian length and that many characters, each character stored shifted by one
// fixed offset. A record decodes to 34 characters: the call (12), its locator (6) and 16
// characters the program never interprets.
//
// The offset is chosen so that no stored byte of a text character (32 to 255) is a carriage
// return or a line feed: the start-up reads the file as text and wants a single line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records {

inline constexpr std::string_view kCallArchiveFileName = "Orvik_book.bin";
inline constexpr std::size_t kCallArchiveRecordLength = 34;
// Stored byte = text character + offset (modulo 256); loading subtracts it.
inline constexpr std::uint8_t kCallArchiveOffset = 240;
// At most this many records are loaded (a larger file fails the load).
inline constexpr std::size_t kCallArchiveMaxRecords = 30000;

struct CallArchiveLoad {
    enum class Status {
        Complete,        // every record read
        WrongLength,     // a record that is not 34 characters long (when the length is checked)
        PastEnd,         // a length that runs past the end of the file
    };
    std::vector<std::string> records;  // the records decoded before the load stopped
    Status status = Status::Complete;
};

// Decodes a whole file. With check_length, a record of another length than 34 stops the load;
// a length that runs past the end of the file always does. The records before stay.
CallArchiveLoad decode_call_archive(std::string_view bytes, bool check_length);

// The file that holds these records (each 34 characters, blank-padded or cut).
std::string encode_call_archive(const std::vector<std::string>& records);

}  // namespace records
