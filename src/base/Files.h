// Files.h — the file system as the original saw it: names compared without regard to case.
//
// The program ran on a case-insensitive file system; every pattern listing, existence test
// and deletion goes through these helpers so that "2ITsomma_qso.qso" and "2itSOMMA_QSO.QSO"
// are one file. Patterns hold "*" (any run of characters) and "?" (one character).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace base {

namespace fs = std::filesystem;

// True when name matches pattern, ignoring case.
bool matches_pattern(std::string_view name, std::string_view pattern);

// The regular files of folder whose names match pattern, sorted by name ignoring case
// (the order of a file list box). A missing folder gives an empty list.
std::vector<std::string> list_files(const fs::path& folder, std::string_view pattern = "*");
// Whether the folder holds a file that a file list shows (a name not beginning with "."): its
// kept names are looked through, none copied. False for a folder that cannot be read.
bool holds_visible_file(const fs::path& folder);

// Sorts file names as a file list box shows them: by name ignoring case (ties by bytes), and drops
// repeated names.
void sort_file_names(std::vector<std::string>& names);

// The path of the entry of folder named name ignoring case, or folder / name when none is.
fs::path resolve(const fs::path& folder, std::string_view name);

// True when folder holds a regular file named name, ignoring case.
bool file_exists(const fs::path& folder, std::string_view name);
bool file_exists(const fs::path& path);
bool folder_exists(const fs::path& path);

// Deletes the files of folder (not below it) that match pattern; returns how many.
std::size_t delete_matching(const fs::path& folder, std::string_view pattern);

// Deletes a file when it is there; nothing when it is not or cannot be deleted.
void remove_if_present(const fs::path& path);

// The time of a folder right before the program changes it, and the note of the change: the
// names this layer keeps for the folder follow the change when they were up to date before it
// (see Files.cpp). Every write of this layer notes itself, and so must any other code of the
// program that creates, renames or deletes a file: a folder's time has a coarse clock, so a change
// made in the same tick as a noted one leaves the time as it was and the kept names stale.
struct FolderStamp {
    fs::file_time_type time{};
    bool known = false;
};
FolderStamp folder_stamp(const fs::path& folder);
void note_folder_change(const fs::path& file, const FolderStamp& before, bool exists);

// Forgets the names kept for every folder and the watch that follows them: each folder is read
// again at its next look-up. For a process made by fork, which shares its parent's watch, and for
// its parent once the child has changed the folders.
void forget_kept_names();

// Deletes one file; RunError 53 when it is missing.
void delete_file(const fs::path& path);

// Copies a file byte for byte over any existing target (temp file and rename), flushed to the
// disk as durability says (base::Durability of DurableWrite.h).
// RunError 53 when the source is missing, 76 when the target folder is.
enum class Durability;
void copy_file_bytes(const fs::path& from, const fs::path& to);
void copy_file_bytes(const fs::path& from, const fs::path& to, Durability durability);

// Creates a folder (and its parents) when missing.
void make_folder(const fs::path& path);

// The longest file name (in bytes) that the file systems the program runs on take, less the
// room of the temp name a whole-file rewrite writes first (".tmp" and up to 9 digits).
inline constexpr std::size_t kLongestFileName = 255 - 13;

// name followed by suffix, name cut at its end so that the whole fits kLongestFileName: the
// name of a copy that carries a reason after the original name.
std::string name_with_suffix(std::string_view name, std::string_view suffix);

// The names a copy of a received log may take, in their order: number 1 is name followed by suffix
// (with no suffix, the name's extension is kept whole), number n from 2 on puts " n" before the
// extension (the last "." that no blank follows), or at the end when there is none. The name is
// cut, never the suffix or the number, so that the whole fits kLongestFileName:
// "2IT_QQ1AB.edi - nome troppo lungo.edi", then "2IT_QQ1AB.edi - nome troppo lungo 2.edi".
std::string numbered_name(std::string_view name, std::string_view suffix, int number);

// No copy of a received log replaces a file: copied, moved or written, it goes into its folder
// under the first of its numbered names that no file there holds (ignoring case), and the rename
// that gives it that name is refused when a file took it meanwhile (the next number is then
// tried). copy_to_free_name copies the bytes of from so, flushed to the disk before it returns
// (the caller deletes the source after it), and returns the name given; move_to_free_name and
// write_to_free_name (DurableWrite.h) move a file or write a content of its own the same way.
// RunError 76 when the folder is missing, 75 (naming the file) when the disk refuses.
std::string copy_to_free_name(const fs::path& from, const fs::path& folder, std::string_view name,
                              std::string_view suffix = {});

// One safe path component from outside text (a call, a category typed by the manager):
// separators and characters that no file system takes become "_", and "." or ".."
// alone cannot stand. The empty text gives "_".
std::string safe_component(std::string_view text);

}  // namespace base
