// call_archive.cpp — the call archive file (Orvik_book.bin) decoded, with and without its
// record-length test; what was decoded encodes back to the same records.
#include "FuzzInput.h"

#include "records/CallArchiveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::text_of(data, size);
    for (bool check_length : {true, false}) {
        const records::CallArchiveLoad load = records::decode_call_archive(bytes, check_length);
        FUZZ_CHECK(load.records.size() <= records::kCallArchiveMaxRecords);
        if (check_length && load.status == records::CallArchiveLoad::Status::Complete) {
            const records::CallArchiveLoad again =
                records::decode_call_archive(records::encode_call_archive(load.records), true);
            FUZZ_CHECK(again.records == load.records);
        }
    }
    return 0;
}
