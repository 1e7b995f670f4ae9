// FaultTable.h — the fault table of the writers: a writer's action runs once on a sound disk and
// once for each step of its file's write made to fail (the open refused as for a write-protected
// file, the write stopped by a full disk, the flush, the rename of a replacement). After a
// failure every file holds its old bytes or its new bytes, never a mix, no temp file stays, and
// the manager was told the name of the file that could not be written.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"

namespace testing_support {

// The steps of a replacement (base::rewrite_file) and of an append (base::append_lines).
inline constexpr base::RewriteStep kFaultSteps[] = {base::RewriteStep::Open, base::RewriteStep::Write,
                                                     base::RewriteStep::Flush, base::RewriteStep::Rename};
inline constexpr base::RewriteStep kAppendFaultSteps[] = {base::RewriteStep::Open, base::RewriteStep::Write};

inline const char* step_name(base::RewriteStep step) {
    switch (step) {
        case base::RewriteStep::Open: return "open";
        case base::RewriteStep::Write: return "write";
        case base::RewriteStep::Flush: return "flush";
        case base::RewriteStep::Rename: return "rename";
        case base::RewriteStep::FolderFlush: return "folder flush";
        case base::RewriteStep::Remove: return "remove";
    }
    return "";
}

// Every file below folder (path relative to it, "/" between folders) with its bytes.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[std::filesystem::relative(e.path(), folder).generic_string()] = read_bytes(e.path());
    return files;
}

// What one run of a writer's action left.
struct WriterRun {
    std::map<std::string, std::string> before;  // the program folder right before the action
    std::map<std::string, std::string> files;   // and right after it
    std::vector<std::string> messages;          // the message boxes the action showed
};

// The fault table of one writer. run(hook) makes a fresh program, runs the action with the fault
// hook set (no hook: the sound run) and returns what it left. target is the name of the file
// whose write fails; steps are the steps its writer takes (an append has no flush and no rename).
inline void expect_old_or_new_file(const std::string& writer, const std::string& target,
                                   const std::function<WriterRun(const base::RewriteFaultHook&)>& run,
                                   const std::vector<base::RewriteStep>& steps = {std::begin(kFaultSteps),
                                                                                  std::end(kFaultSteps)}) {
    SCOPED_TRACE(writer + ": " + target);
    const WriterRun sound = run({});
    bool target_written = false;
    for (const auto& [name, bytes] : sound.files)
        if (std::filesystem::path(name).filename() == target)
            target_written = !sound.before.count(name) || sound.before.at(name) != bytes;
    ASSERT_TRUE(target_written) << "the sound run does not write " << target;
    for (base::RewriteStep step : steps) {
        SCOPED_TRACE(step_name(step));
        const WriterRun failed = run([step, target](base::RewriteStep s, const std::filesystem::path& p) {
            return s == step && p.filename() == target;
        });
        ASSERT_EQ(failed.before, sound.before) << "the program is not made the same way twice";
        std::map<std::string, std::string> all = failed.before;
        for (const auto& [name, bytes] : failed.files) all.emplace(name, bytes);
        for (const auto& [name, bytes] : sound.files) all.emplace(name, bytes);
        for (const auto& [name, ignored] : all) {
            const auto was = failed.before.find(name), now = failed.files.find(name), then = sound.files.find(name);
            const bool as_before = was == failed.before.end() ? now == failed.files.end()
                                                              : now != failed.files.end() && now->second == was->second;
            const bool as_written = then == sound.files.end() ? now == failed.files.end()
                                                              : now != failed.files.end() && now->second == then->second;
            EXPECT_TRUE(as_before || as_written) << name << " is neither its old nor its new self";
        }
        bool reached = false;  // some file of that name is not as the sound run left it
        for (const auto& [name, ignored] : all) {
            if (std::filesystem::path(name).filename() != target) continue;
            const auto now = failed.files.find(name), then = sound.files.find(name);
            const bool now_there = now != failed.files.end(), then_there = then != sound.files.end();
            reached = reached || now_there != then_there || (now_there && now->second != then->second);
        }
        EXPECT_TRUE(reached) << "the fault did not reach " << target;
        const bool told = std::any_of(failed.messages.begin(), failed.messages.end(), [&](const std::string& m) {
            return m.find(target) != std::string::npos;
        });
        EXPECT_TRUE(told) << "no message names " << target;
    }
}

}  // namespace testing_support
