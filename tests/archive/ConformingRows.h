// ConformingRows.h — a made-up row block that matches the description of the real table.
//
// The calls are invented patterns (a prefix and three letters), never real stations; they
// exist only so that the conformity check can be tested against a table that passes it.
#pragma once

#include <string>

namespace archive_test {

// kLastSlot * kRecordLength bytes, slot order.
std::string conforming_rows();

}  // namespace archive_test
