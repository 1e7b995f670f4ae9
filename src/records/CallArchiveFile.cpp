// CallArchiveFile.cpp — reading and writing the call archive file.
#include "records/CallArchiveFile.h"

#include "base/Text.h"

namespace records {

// Converts the call archive between its stored bytes and a list of record strings. Decoding walks
// length-prefixed records until the input ends or a check fails, and returns the status beside the
// records, so a caller must read the status to know whether the list is whole. Encoding writes the
// same layout back, with one length for every record.
CallArchiveLoad decode_call_archive(std::string_view bytes, bool check_length) {
    CallArchiveLoad load;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 2 > bytes.size()) {
            load.status = CallArchiveLoad::Status::PastEnd;
            break;
        }
        // Bytes 34 and 0 give 34; the unsigned casts keep a byte above 127 from turning negative.
        const std::size_t length = static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        at += 2;
        if (length > bytes.size() - at) {
            load.status = CallArchiveLoad::Status::PastEnd;
            break;
        }
        if (check_length && length != kCallArchiveRecordLength) {
            load.status = CallArchiveLoad::Status::WrongLength;
            break;
        }
        std::string record(length, ' ');
        for (std::size_t i = 0; i < length; ++i)
            record[i] = static_cast<char>(static_cast<unsigned char>(bytes[at + i]) - kCallArchiveOffset);
        at += length;
        load.records.push_back(std::move(record));
    }
    return load;
}

std::string encode_call_archive(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& text : records) {
        const std::string record = base::pad_or_cut(text, kCallArchiveRecordLength);
        out.push_back(static_cast<char>(kCallArchiveRecordLength & 0xFF));
        out.push_back(static_cast<char>(kCallArchiveRecordLength >> 8));
        // The sum wraps modulo 256: 'A' is 65 + 240 = 305, stored as 49; decoding takes 49 - 240 =
        // -191, which is 65 again.
        for (char c : record) out.push_back(static_cast<char>(static_cast<unsigned char>(c) + kCallArchiveOffset));
    }
    return out;
}

}  // namespace records
