// line_reader.cpp — the line reader of base: the file's own rule and the received-log rule.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::text_of(data, size);
    std::size_t bytes = 0;
    for (const std::string& line : base::split_lines(text)) {
        FUZZ_CHECK(line.find('\r') == std::string::npos);
        bytes += line.size();
    }
    FUZZ_CHECK(bytes <= text.size());
    const std::vector<std::string> received = base::split_received_lines(text);
    for (const std::string& line : received)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    // Written back with CR LF and read again, the lines are the same.
    FUZZ_CHECK(base::split_received_lines(base::join_lines(received)) == received);
    return 0;
}
