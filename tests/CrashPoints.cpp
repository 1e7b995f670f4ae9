// CrashPoints.cpp — the child process of a crash test and its kill.
#include "CrashPoints.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"

namespace testing_support {

namespace {

// Exit codes of a child that ran its action to the end, or failed it.
constexpr int kFinished = 0;
constexpr int kThrew = 3;
constexpr int kAssertionFailed = 4;

// Repeats after a partial write and gives up silently on an error. It bypasses stdio, so a line is
// already in the pipe when SIGKILL follows.
void write_all(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Runs action in a child; report(path, count) is called in the child before each change, and
// returns true to kill the child there. What the child wrote to its pipe is returned in out.
struct ChildEnd {
    int status = 0;
    std::string out;
};

// The child reports in lines marked by their first character: "+" and "-" for the paths that
// on_change writes, "!" for an exception and "=" for the final count. A killed child never gets to
// its "=" line.
ChildEnd run_child(const std::function<void()>& action, const std::function<void(int, const std::string&, std::size_t)>& on_change) {
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) throw std::runtime_error("pipe failed");
    // Buffered output would be copied by the fork and could then be printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(pipe_fd[0]);
        // The parent's watch of the folders is shared with a forked child: the child reads its own.
        base::forget_kept_names();
        std::size_t count = 0;
        // The count is raised before the call, so on_change sees 1 for the first change.
        base::set_change_hook([&](const std::filesystem::path& changed) { on_change(pipe_fd[1], changed.string(), ++count); });
        int code = kFinished;
        // Failures the parent had before the fork are not the action's.
        const auto failures = [] {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            return test ? test->result()->total_part_count() : 0;
        };
        const int failed_before = failures();
        try {
            action();
            if (failures() != failed_before) code = kAssertionFailed;
        } catch (const std::exception& e) {
            write_all(pipe_fd[1], std::string("!threw: ") + e.what() + "\n");
            code = kThrew;
        } catch (...) {
            write_all(pipe_fd[1], "!threw\n");
            code = kThrew;
        }
        // Written after an exception as well, with the changes announced up to then.
        write_all(pipe_fd[1], "=" + std::to_string(count) + "\n");
        ::close(pipe_fd[1]);
        ::_exit(code);
    }
    ::close(pipe_fd[1]);
    ChildEnd end;
    char buffer[4096];
    // The pipe is drained before waitpid: a child blocked on a full pipe would never exit while
    // the parent waited for it. The read ends when the child's write end closes, which a kill also
    // brings about.
    for (;;) {
        const ssize_t n = ::read(pipe_fd[0], buffer, sizeof buffer);
        if (n <= 0) break;
        end.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fd[0]);
    ::waitpid(pid, &end.status, 0);
    base::forget_kept_names();
    return end;
}

// Keeps only lines ended by a newline: "+a\n+b" gives just "+a".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    return lines;
}

// Fails the calling test unless the child exited with kFinished. The status shown is the raw wait
// status, so on Linux kThrew appears as 768 (3 * 256) and kAssertionFailed as 1024.
void expect_ran_whole(const ChildEnd& end) {
    if (WIFEXITED(end.status) && WEXITSTATUS(end.status) == kFinished) return;
    std::string why;
    for (const std::string& l : lines_of(end.out))
        if (!l.empty() && l[0] == '!') why += l.substr(1) + " ";
    ADD_FAILURE() << "the action failed in its child process (status " << end.status << "): " << why;
}

}  // namespace

// With kill_at = 3 the hook lets changes 1 and 2 pass and kills at the third, so changes is 2 and
// before names the third path. An action with only two changes runs whole, and its count comes
// from the "=" line.
KilledRun run_killed_at(std::size_t kill_at, const std::function<void()>& action) {
    const ChildEnd end = run_child(action, [kill_at](int fd, const std::string& path, std::size_t count) {
        if (count < kill_at) return;
        // The path has to go out before the kill, since nothing in the child runs after it; the
        // pipe keeps the bytes for the parent.
        write_all(fd, "-" + path + "\n");
        ::kill(::getpid(), SIGKILL);
    });
    KilledRun run;
    // Death by another signal, such as an abort, is not taken for the planned kill and fails in
    // expect_ran_whole.
    if (WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGKILL) {
        run.killed = true;
        run.changes = kill_at - 1;
        for (const std::string& l : lines_of(end.out))
            if (!l.empty() && l[0] == '-') run.before = l.substr(1);
        return run;
    }
    expect_ran_whole(end);
    for (const std::string& l : lines_of(end.out))
        if (!l.empty() && l[0] == '=') run.changes = std::stoul(l.substr(1));
    return run;
}

// The hook only records and returns, so the action goes on through all its changes.
std::vector<std::string> changes_of(const std::function<void()>& action) {
    const ChildEnd end = run_child(action, [](int fd, const std::string& path, std::size_t) { write_all(fd, "+" + path + "\n"); });
    expect_ran_whole(end);
    std::vector<std::string> changes;
    for (const std::string& l : lines_of(end.out))
        if (!l.empty() && l[0] == '+') changes.push_back(l.substr(1));
    return changes;
}

std::vector<std::filesystem::path> temporary_files(const std::filesystem::path& folder) {
    // The whole name must match: "a.tmp12" does, "a.tmp" and "a.tmp1x" do not.
    static const std::regex temporary(R"(.*\.(tmp|old)[0-9]+$)");
    std::vector<std::filesystem::path> found;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file() && std::regex_match(e.path().filename().string(), temporary)) found.push_back(e.path());
    return found;
}

}  // namespace testing_support
