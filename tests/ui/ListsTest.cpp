// Drive, folder and file lists read the disk: patterns without regard to case, sorted names,
// refresh, and the error of a missing folder.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "base/RunError.h"
#include "ui/Window.h"

namespace {

using testing_support::TempDir;
using testing_support::write_bytes;

// Runs the disk-reading lists against real files in a temporary folder, then the grid on its own.
// A list reads the disk when its path or pattern is set and otherwise keeps what it had until it
// is refreshed. The folder list also gives the chain of folders down to its path. Missing folders
// and indexes out of range raise run errors.
class ListsTest : public ::testing::Test {
protected:
    ListsTest() : w("KVX2M_01_input") {}
    TempDir dir;
    // Declared before the lists, which are created through it and must find it already built.
    ui::Window w;
    ui::FileList& File1 = w.add<ui::FileList>("File1");
    ui::FolderList& Dir1 = w.add<ui::FolderList>("Dir1");
};

TEST_F(ListsTest, FileListListsThePatternIgnoringCaseSorted) {
    for (const char* n : {"3IT_B.EDI", "2it_c.edi", "2IT_A.Edi", "note.txt", "x.edi.bak"}) write_bytes(dir / n, "x");
    // A folder whose name fits the pattern must not appear among the files.
    std::filesystem::create_directories(dir / "sub.edi");
    File1.set_pattern("*.edi");
    File1.set_path(dir.path());
    EXPECT_EQ(File1.items(), (std::vector<std::string>{"2IT_A.Edi", "2it_c.edi", "3IT_B.EDI"}));
    // Without a selection the name is empty.
    EXPECT_EQ(File1.file_name(), "");
    File1.set_list_index(0);
    EXPECT_EQ(File1.file_name(), "2IT_A.Edi");

    // A semicolon separates patterns: one text file and the three edi files make four, while
    // x.edi.bak still fits neither.
    File1.set_pattern("*.txt;*.EDI");
    EXPECT_EQ(File1.count(), 4);
}

TEST_F(ListsTest, FileListRefreshReadsTheDiskAgain) {
    File1.set_pattern("*.edi");
    File1.set_path(dir.path());
    EXPECT_EQ(File1.count(), 0);
    write_bytes(dir / "2IT_A.edi", "x");
    EXPECT_EQ(File1.count(), 0);  // not re-read yet
    File1.refresh_list();
    EXPECT_EQ(File1.items(), (std::vector<std::string>{"2IT_A.edi"}));
    std::filesystem::remove(dir / "2IT_A.edi");
    File1.refresh_list();
    EXPECT_EQ(File1.count(), 0);
    // The list is empty again, so even row 0 is out of range.
    EXPECT_THROW(File1.set_list_index(0), base::RunError);
}

TEST_F(ListsTest, MissingFolderIsPathNotFound) {
    try {
        File1.set_path(dir / "missing");
        FAIL();
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    EXPECT_THROW(Dir1.set_path(dir / "missing"), base::RunError);
}

TEST_F(ListsTest, FolderListListsSubFoldersAndRunsChangeOnANewPath) {
    for (const char* n : {"b", "A", "c"}) std::filesystem::create_directories(dir / n);
    write_bytes(dir / "file.edi", "x");
    int changes = 0;
    Dir1.on_change = [&] { ++changes; };
    Dir1.set_path(dir.path());
    // The same path again is no change, which keeps the count at one.
    Dir1.set_path(dir.path());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Dir1.items(), (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(ListsTest, FolderListPathFoldersRunFromTheRootToThePath) {
    EXPECT_TRUE(Dir1.path_folders().empty());
    std::filesystem::create_directories(dir / "01 Log da RICALCOLARE" / "vecchi");
    std::filesystem::create_directories(dir / "x");
    // Three spellings of one folder, plain, with a trailing slash and through "..", must all give
    // the same chain.
    for (const std::filesystem::path& p : {dir / "01 Log da RICALCOLARE", dir / "01 Log da RICALCOLARE/",
                                           dir / "x/../01 Log da RICALCOLARE"}) {
        Dir1.set_path(p);
        std::vector<std::filesystem::path> folders = Dir1.path_folders();
        // Fatal, because the check two lines from the end of the chain needs the elements; the
        // root, the temporary folder and its subfolder make at least three.
        ASSERT_GE(folders.size(), 3u) << p;
        EXPECT_EQ(folders.front(), std::filesystem::path("/")) << p;
        EXPECT_EQ(folders.back(), dir / "01 Log da RICALCOLARE") << p;
        EXPECT_EQ(folders[folders.size() - 2], dir.path()) << p;
        // Each folder must be the parent of the next, so the chain has no gaps or repeats.
        for (std::size_t i = 1; i < folders.size(); ++i) EXPECT_EQ(folders[i].parent_path(), folders[i - 1]) << p;
        EXPECT_EQ(Dir1.items(), std::vector<std::string>{"vecchi"});
    }
    // At the root the chain is the root alone, with no empty entry before it.
    Dir1.set_path("/");
    EXPECT_EQ(Dir1.path_folders(), std::vector<std::filesystem::path>{"/"});
}

TEST_F(ListsTest, DriveListHasTheRoot) {
    auto& drive = w.add<ui::DriveList>("Drive1");
    ASSERT_FALSE(drive.items().empty());
    // The first drive is the one chosen from the start.
    EXPECT_EQ(drive.drive(), drive.items().front());
}

TEST(GridTest, CellsSizesAndErrors) {
    ui::Window w("KVX2M_09_statistica");
    auto& g = w.add<ui::Grid>("Grid_italia");
    g.set_rows(16);
    g.set_cols(2);
    g.set_cell_text(0, 0, "ON AIR");
    g.set_cell_text(15, 1, "42");
    g.set_cell_alignment(15, 1, ui::Alignment::Center);
    g.set_cell_back_color(0, 1, ui::colors::kButtonFace);
    g.set_col_width(0, 1500);
    EXPECT_EQ(g.cell_text(15, 1), "42");
    EXPECT_EQ(g.cell_alignment(15, 1), ui::Alignment::Center);
    EXPECT_EQ(g.cell_back_color(0, 1), ui::colors::kButtonFace);
    // A cell whose colour was not set reports no value instead of a default colour.
    EXPECT_EQ(g.cell_back_color(1, 1), std::nullopt);
    EXPECT_EQ(g.col_width(0), 1500);
    g.set_cols(4);  // growing keeps the cells
    EXPECT_EQ(g.cell_text(0, 0), "ON AIR");
    // Cells added by growing start empty.
    EXPECT_EQ(g.cell_text(15, 3), "");
    // Ten rows leave 0 to 9 valid, so row 15, readable a moment ago, is now an error.
    g.set_rows(10);
    EXPECT_THROW(g.cell_text(15, 1), base::RunError);
    // Indexes start at 0, so with four columns 3 is the last.
    EXPECT_THROW(g.set_cell_text(0, 4, "x"), base::RunError);
}

}  // namespace
