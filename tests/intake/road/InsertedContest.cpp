// InsertedContest.cpp — the contests of a test process, generated and inserted once each.
#include "road/InsertedContest.h"

#include <deque>
#include <mutex>

#include "TempDir.h"

namespace intake_road {

namespace {

// A contest as the intake left it: a copy of its program folder and the road's notes.
struct Inserted {
    explicit Inserted(const contestgen::Contest& c) : contest(c) {}
    contestgen::Contest contest;
    testing_support::TempDir folder;
    std::vector<ContestRoad::Renamed> notes;
};

std::mutex cache_mutex;
std::deque<contestgen::Contest> generated;  // a deque: the contests handed out stay where they are
std::deque<Inserted> inserted;

const Inserted& inserted_once(const contestgen::Contest& contest) {
    for (const Inserted& i : inserted)
        if (i.contest == contest) return i;
    Inserted& made = inserted.emplace_back(contest);
    {
        ContestRoad road(made.contest);
        road.take_through_intake();
        std::filesystem::copy(road.folder(), made.folder.path(), std::filesystem::copy_options::recursive);
        made.notes = road.renamed_logs();
    }
    return made;
}

}  // namespace

const contestgen::Contest& generated_contest(const contestgen::ContestOptions& options) {
    const std::lock_guard lock(cache_mutex);
    for (const contestgen::Contest& c : generated)
        if (c.Options == options) return c;
    return generated.emplace_back(contestgen::GenerateContest(options));
}

std::unique_ptr<ContestRoad> inserted_contest(const contestgen::ContestOptions& options) {
    return inserted_contest(generated_contest(options));
}

std::unique_ptr<ContestRoad> inserted_contest(const contestgen::Contest& contest) {
    const std::lock_guard lock(cache_mutex);
    const Inserted& i = inserted_once(contest);
    auto road = std::make_unique<ContestRoad>(i.contest);
    road->resume_from(i.folder.path(), i.notes);
    return road;
}

}  // namespace intake_road
