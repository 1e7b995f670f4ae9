// InsertedContest.h — the set-up of the contest-level tests, said once: a generated contest
// received, recalculated, renamed and inserted (steps 1 to 3), the program started again on it.
//
// The intake is the slow part: a contest is taken through it once per test process, into a
// cached program folder, and every call gives a fresh road on its own copy of that folder, so a
// test may change whatever it likes. The road's notes of step 2 (input_name, renamed_bytes) are
// those of the intake; its dialogs' transcript starts empty. The cache keeps the contest, which
// outlives every road (road.contest()).
//
//     contestgen::ContestOptions options;
//     options.Seed = 7;
//     options.Faults.WrongLocator = 0.03;
//     auto road = intake_road::inserted_contest(options);
//     checks::ChecksWindow& w = road->open_checks();  // menu step 4, the ranking loaded
//
// A test whose point is steps 1 to 3 themselves takes a ContestRoad along them instead.
#pragma once

#include <memory>

#include "road/ContestRoad.h"

namespace intake_road {

// The contest generated from these options (once per test process for equal options, faults
// included), inserted.
std::unique_ptr<ContestRoad> inserted_contest(const contestgen::ContestOptions& options);
// A contest the test built or changed itself (a log held back, a fault written in by hand),
// inserted; taken through the intake once per test process for equal contests.
std::unique_ptr<ContestRoad> inserted_contest(const contestgen::Contest& contest);

// The contest generated from these options, once per test process: what inserted_contest(options)
// inserts, for a test that needs it before its road (or changes a copy of it).
const contestgen::Contest& generated_contest(const contestgen::ContestOptions& options);

}  // namespace intake_road
