// The folder lists of the recalculation and rename windows show which folder is meant: the
// folders of its path from the root down, the folder itself current, then its sub-folders.
#include <QListWidget>

#include "OnScreen.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "shell/ShellFixture.h"
#include "ui/qt/Widgets.h"

namespace {

// Keeping the screen as a member means its presenter exists before a test body starts the program
// and shows a window. Rows are read untrimmed because the leading spaces are part of what is
// checked.
class FolderListOnScreen : public shell_testing::ShellTest {
protected:
    // The rows as shown, indentation included.
    static std::vector<std::string> rows(QListWidget* l) {
        std::vector<std::string> r;
        for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().toStdString());
        return r;
    }
    onscreen::Screen screen;
};

TEST_F(FolderListOnScreen, TheRecalculationAndRenameFolderListsShowTheirFolderAndItsParents) {
    make_installed_tree("GENNAIO 2025");
    std::filesystem::create_directories(dir / "01 Log da RICALCOLARE" / "vecchi");
    ASSERT_FALSE(start());
    struct Case {
        ui::Window& window;
        ui::FolderList& list;
        std::string folder;
        std::vector<std::string> subfolders;  // as shown, indented
    };
    auto& recalc = app().recalc_window();
    auto& rename = app().rename_window();
    for (const Case& c : {Case{recalc, recalc.get<ui::FolderList>("vb6dir"), "01 Log da RICALCOLARE", {"vecchi"}},
                          Case{rename, rename.get<ui::FolderList>("vb6dir"), "02 Log ricalcolati", {}}}) {
        c.window.show();
        onscreen::settle();
        auto* l = qobject_cast<QListWidget*>(screen.widget(c.list));
        ASSERT_NE(l, nullptr);
        // The depth counts the root and the folder itself. With a path of "/", "tmp", "x" and the
        // folder, depth is 4: the folder is row 3 behind 6 spaces, its parent row 2 behind 4, and
        // a sub-folder row 4 behind 8.
        const std::size_t depth = c.list.path_folders().size();
        int path_rows = ui::qt::folder_path_rows(l);
        ASSERT_EQ(path_rows, static_cast<int>(depth)) << c.folder;
        std::vector<std::string> shown = rows(l);
        // This has to stop the test on a mismatch, since the checks below index the rows by depth
        // without testing bounds.
        ASSERT_EQ(shown.size(), depth + c.subfolders.size());
        EXPECT_EQ(shown.front(), "/");
        std::string indent(2 * (depth - 1), ' ');
        EXPECT_EQ(shown[depth - 1], indent + c.folder);
        EXPECT_EQ(shown[depth - 2], std::string(2 * (depth - 2), ' ') + dir.path().filename().string());
        for (std::size_t i = 0; i < c.subfolders.size(); ++i) EXPECT_EQ(shown[depth + i], indent + "  " + c.subfolders[i]);
        // The row current on the screen and the list's own index are separate: the folder's row is
        // highlighted while list_index stays -1.
        EXPECT_EQ(l->currentRow(), path_rows - 1) << "the folder itself is current";
        EXPECT_EQ(c.list.list_index(), -1);
    }
}

}  // namespace
