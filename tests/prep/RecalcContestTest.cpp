// RecalcContestTest.cpp — the recalculation step over whole folders: the synthetic contest
// generator's logs, and real-world logs of other contests when the shared corpus is present.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "PrepFixture.h"
#include "base/DurableWrite.h"
#include "contestgen/ContestGenerator.h"
#include "geo/EdiFormat.h"
#include "prep/RecalcRun.h"

using namespace prep_testing;

namespace {

// Answers every box (OK, or No to a question) and keeps the texts.
class AnsweringDialogs final : public ui::Dialogs {
public:
    // A yes/no box gets No. For the question that asks whether to keep an Italian call's foreign
    // locator, No moves the log aside, so such a log counts as refused and not as rewritten.
    ui::MsgResult message(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon, std::string_view,
                          ui::MsgDefault) override {
        texts.emplace_back(text);
        return buttons == ui::MsgButtons::YesNo ? ui::MsgResult::No : ui::MsgResult::Ok;
    }
    // An empty optional stands for a prompt left without an answer, so no text or path from here
    // can steer a run.
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> open_file(const ui::FileDialogOptions&) override { return {}; }
    std::optional<std::string> save_file(const ui::FileDialogOptions&) override { return {}; }
    void beep() override {}
    std::vector<std::string> texts;
};

// A program folder with its work folders, and the step run on it without the window.
struct Program {
    // The comma expression sets the fake program folder before the App constructor starts, then
    // yields the profile as its first argument. Setting the folder in the constructor body would
    // be too late for anything App reads while it is built.
    explicit Program(ui::Dialogs& dialogs, const shell::BandProfile& profile = shell::profile_144())
        : app((platform.fake_program_folder.folder = dir.path(), profile), platform, dialogs) {
        for (const char* f : {kRecalcFolder, kRecalculatedFolder, kReviewFolder}) fs::create_directories(dir / f);
    }
    fs::path in() const { return dir / kRecalcFolder; }
    fs::path out() const { return dir / kRecalculatedFolder; }
    fs::path review() const { return dir / kReviewFolder; }

    prep::RecalcRunResult run() {
        prep::RecalcRunHooks hooks;
        std::vector<std::string> names;
        // count takes the folder listing and select only indexes into it, so count has to run
        // first. Logs moved out during a run do not shift the positions until count is called
        // again. select does no range check: with 3 names, valid indexes are 0 to 2.
        hooks.count = [&] {
            names = base::list_files(in(), "*.edi");
            return static_cast<int>(names.size());
        };
        hooks.select = [&](int i) { return names[static_cast<std::size_t>(i)]; };
        return prep::RecalculateLogs(app, in(), out(), hooks);
    }

    // Declaration order matters: the folder and the platform must exist before app is built from
    // them, and destruction in reverse order removes app first.
    testing_support::TempDir dir;
    sys::FakePlatform platform;
    shell::App app;
};

}  // namespace

TEST(RecalcContestTest, GeneratedLogsPassAndKeepTheGeneratorsPoints) {
    for (int band : {144, 432}) {
        SCOPED_TRACE(band);
        contestgen::ContestOptions options;
        // Each band gets its own repeatable seed: 20250263 for 144 and 20250551 for 432.
        options.Seed = 20250119 + band;
        options.Stations = 40;
        options.QsosPerStation = 25;
        options.Band = band;
        const contestgen::Contest contest = contestgen::GenerateContest(options);

        ui::ScriptedDialogs dialogs;  // no box may show
        Program p(dialogs, band == 432 ? shell::profile_432() : shell::profile_144());
        for (const auto& log : contest.Logs) base::rewrite_lines(p.in() / log.FileName, log.Lines);
        EXPECT_EQ(p.run().Outcome, prep::RecalcRunOutcome::Completed);
        EXPECT_TRUE(dialogs.all_answered());
        EXPECT_TRUE(base::list_files(p.review(), "*").empty());
        // With as many files out as logs in, and each one compared by name below, no log was
        // dropped and no extra file written.
        ASSERT_EQ(base::list_files(p.out(), "*").size(), contest.Logs.size());
        for (const auto& log : contest.Logs) {
            // The records are written back as the generator wrote them (its points are the QRB),
            // and only the end line changes.
            std::vector<std::string> expected = log.Lines;
            // The mark goes in front of the existing end line, which keeps its own text after it.
            expected.back() = std::string(geo::edi::kRecalculationMark) + expected.back();
            EXPECT_EQ(base::read_lines(p.out() / log.FileName), expected) << log.FileName;
        }
    }
}

TEST(RecalcContestTest, RealWorldLogsAreRewrittenOrRefusedWithAReason) {
    const fs::path corpus = fs::path(ORVIK_SOURCE_DIR) / ".." / "shared" / "corpus" / "edi-real";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "the real-world log corpus is not present at " << corpus;
    std::map<std::string, int> outcomes;
    for (const auto& name : base::list_files(corpus, "*")) {
        SCOPED_TRACE(name);
        AnsweringDialogs dialogs;
        // A new program and folder for each log keep a stopped run, or a file set aside, from
        // affecting the next log's outcome.
        Program p(dialogs);
        base::copy_file_bytes(corpus / name, p.in() / name);
        std::string outcome;
        try {
            const prep::RecalcRunResult r = p.run();
            if (r.Outcome != prep::RecalcRunOutcome::Completed) {
                outcome = "stopped with a message";
                EXPECT_FALSE(dialogs.texts.empty());
            } else if (base::file_exists(p.out(), name)) {
                // The end line carries the mark only on recalculated logs, so finding it shows
                // that the file is more than a plain copy.
                outcome = "rewritten";
                const auto lines = base::read_lines(p.out() / name);
                ASSERT_FALSE(lines.empty());
                EXPECT_TRUE(geo::edi::HasRecalculationMark(lines.back()));
            } else {
                outcome = "refused";
                // A refused log is moved, not copied: one file in review, named with the received
                // name, a space and the reason, as in "a_bad.edi - qso 1 con locatore non
                // valido.edi", and nothing left in the input folder.
                const auto review = base::list_files(p.review(), "*");
                ASSERT_EQ(review.size(), 1u);
                EXPECT_TRUE(base::starts_with(review[0], name + " "));
                EXPECT_FALSE(base::file_exists(p.in(), name));
            }
        } catch (const shell::ProgramEnded&) {
            // A missing header line surfaces as an exception instead of a run result. The last box
            // must name this log, which stays in the input folder for correction.
            outcome = "missing header key";
            ASSERT_FALSE(dialogs.texts.empty());
            EXPECT_TRUE(base::starts_with(dialogs.texts.back(), " Attenzione nel log di " + name + " manca la riga"));
            EXPECT_TRUE(base::file_exists(p.in(), name));
        }
        ++outcomes[outcome];
        std::cout << "[ corpus   ] " << outcome << ": " << name << "\n";
    }
    // The totals are printed and not asserted, so the test does not depend on which logs the
    // corpus holds.
    for (const auto& [outcome, count] : outcomes) std::cout << "[ corpus   ] " << count << " " << outcome << "\n";
}
