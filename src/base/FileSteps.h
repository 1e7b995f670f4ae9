// FileSteps.h — the steps of a file's open, write, flush and rename that LineIo.cpp,
// DurableWrite.cpp and Replacement.cpp share.
//
// Not for the rest of the program, which reads through LineIo.h and writes through DurableWrite.h
// and Replacement.h: these steps assume the checks and the seams their callers make around them.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/DurableWrite.h"

namespace base {

namespace fs = std::filesystem;

// Raises the RunError of a failed open: 76 when the folder is missing, 53 for the file, 75 for
// anything else (access denied, a folder in the way). An append names the file it could not write
// (named_write).
[[noreturn]] void raise_open_error(const fs::path& path, bool for_reading, bool named_write = false);

// Whether the fault seam makes this step of a write to target fail.
bool fault_at(RewriteStep step, const fs::path& target);

// Writes content to a new file at tmp and, when sync, flushes it to the disk; false when any
// step fails. target is the file the write is for, as the fault seam is asked.
bool write_and_sync(const fs::path& tmp, std::string_view content, const fs::path& target, bool sync = true);

// Makes the renames, creations and deletions made in folder durable; false when the folder cannot
// be opened or the disk refuses the flush (the fault seam's FolderFlush step), each caller then
// raising RunError 75 naming its file. The flush seam is told once the flush was made.
[[nodiscard]] bool sync_folder(const fs::path& folder);

// A name beside path that no file holds yet: path + suffix + a random number.
fs::path name_beside(const fs::path& path, const char* suffix);

// Renames from over to, through the seams (the fault seam asked for target); false when refused.
bool rename_step(const fs::path& from, const fs::path& to, const fs::path& target);

}  // namespace base
