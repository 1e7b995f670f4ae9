// SubprocessTest.cpp — programs run from an argument vector, with a deadline.
#include <gtest/gtest.h>

#include <chrono>

#include "ScriptHelpers.h"
#include "TempDir.h"
#include "sys/Subprocess.h"

using namespace std::chrono_literals;

namespace {

TEST(RunProgram, CollectsOutputAndExitCode) {
    // The shell writes one line to standard output and one to standard error. Both must turn up in
    // run.output, and they are searched for separately so that the test does not depend on their
    // order.
    sys::ProgramRun run = sys::run_program({"sh", "-c", "echo out; echo err >&2; exit 3"}, 5s);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_NE(run.output.find("out\n"), std::string::npos);
    EXPECT_NE(run.output.find("err\n"), std::string::npos);
}

TEST(RunProgram, ArgumentsReachTheProgramUnchanged) {
    // A shell would split, expand or run parts of this text, so getting it back whole shows that
    // no shell stood in between.
    const std::string tricky = "a b; touch x $(id) `id` \"q\" 'q' *";
    sys::ProgramRun run = sys::run_program({"printf", "%s|", tricky, ""}, 5s);
    EXPECT_EQ(run.exit_code, 0);
    // printf repeats its format for each argument: the text and a bar, then the empty argument and
    // a bar. The second bar proves that the empty argument was not dropped.
    EXPECT_EQ(run.output, tricky + "||");
}

TEST(RunProgram, AddsEnvironmentEntries) {
    // The child shell expands the variable itself, so the output shows the environment the child
    // really received.
    sys::ProgramRun run = sys::run_program({"sh", "-c", "printf %s \"$LC_ALL\""}, 5s, {"LC_ALL=C"});
    EXPECT_EQ(run.output, "C");
}

TEST(RunProgram, MissingProgramIsNotStarted) {
    sys::ProgramRun run = sys::run_program({"orvik-no-such-program"}, 5s);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.error.empty());
    // An empty argument vector names no program and must be reported as not started, like an
    // unknown one.
    EXPECT_FALSE(sys::run_program({}, 5s).started);
}

TEST(RunProgram, EndsAProgramAtTheTimeOut) {
    auto start = std::chrono::steady_clock::now();
    // exec puts sleep in the place of the shell, so the process being ended is the sleeping one. A
    // separate sleep could outlive its shell and keep the output open.
    sys::ProgramRun run = sys::run_program({"sh", "-c", "echo begun; exec sleep 30"}, 200ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timed_out);
    // A timed-out run has no exit code of its own and reports -1, but what it wrote before the
    // deadline is kept.
    EXPECT_EQ(run.exit_code, -1);
    EXPECT_EQ(run.output, "begun\n");
}

TEST(RunProgram, KeepsAtMostTheOutputLimit) {
    sys::ProgramRun run = sys::run_program({"sh", "-c", "head -c 100000 /dev/zero"}, 5s, {}, 1000);
    // The exit code 0 matters as much as the size: head must be able to write all 100000 bytes,
    // although just the first 1000 are kept.
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output.size(), 1000u);
}

TEST(StartProgram, StartsWithoutWaiting) {
    testing_support::TempDir dir;
    auto marker = dir / "done";
    auto start = std::chrono::steady_clock::now();
    // With sh -c the argument after the script becomes $0, so the path reaches touch without being
    // pasted into the script text.
    ASSERT_TRUE(sys::start_program({"sh", "-c", "sleep 0.2; touch \"$0\"", marker.string()}));
    // The limit lies below the child's sleep of 0.2 s, so a call that waited for the child would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 150ms);
    EXPECT_TRUE(sys_test::wait_for_file(marker));
    std::string error;
    EXPECT_FALSE(sys::start_program({"orvik-no-such-program"}, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
