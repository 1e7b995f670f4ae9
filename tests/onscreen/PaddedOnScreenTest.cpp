// The damaged files of road/DamagedFileCheck.h through the Qt presenter, where a list lays out the
// rows it is given: menu step 4's load of a ranking whose line ends are another system's, whose
// header shares its line with a row, with a row of 63 MB, or with 63 MB of LF after it; and step 2
// over a recalculated log grown by a row of 63 MB. After the path the windows are drawn; the
// load told the manager naming the file, showed no line that no ranking holds, and the process
// stayed below 400 MB (Qt laid out a row of 63 MB in 46 s and 5.4 GB). One process per case; the
// times are measured by bench/PaddedFilesBenchmark.cpp (--qt).
#include <QListWidget>

#include "OnScreen.h"
#include "PeakMemory.h"
#include "prep/RenameWindow.h"
#include "records/CategoryFileNames.h"
#include "road/DamagedFileCheck.h"
#include "shell/ShellFixture.h"

namespace {

using intake_road::Damage;

struct OnScreenCase {
    const char* path;
    Damage damage;
    bool stops;
    const char* file = "";  // the file damaged when it is not the path's own (and no file is written)
};

void PrintTo(const OnScreenCase& c, std::ostream* os) { *os << c.path << " " << c.file << " " << intake_road::damage_name(c.damage); }

std::function<std::filesystem::path(intake_road::ContestRoad&)> file_of(const OnScreenCase& c) {
    const std::string file = c.file;
    if (file == "Entrants")
        return [](intake_road::ContestRoad& road) {
            return road.app().category_folder() / records::entrants_file_name(road.app().profile.BandCode);
        };
    if (file == "Ranking") return [](intake_road::ContestRoad& road) { return road.ranking_file(); };
    return {};
}

class DamagedFileOnScreen : public ::testing::TestWithParam<OnScreenCase> {};

TEST_P(DamagedFileOnScreen, IsToldAndNoListLaysItOut) {
    onscreen::Screen screen;
    const OnScreenCase& c = GetParam();
    intake_road::expect_damaged_file_told(c.path, c.damage, c.stops, [&] {
        screen.presenter.flush();
        onscreen::settle();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            top->grab();  // drawn as the screen draws it: every row in view laid out
            for (const QListWidget* list : top->findChildren<QListWidget*>())
                for (int i = 0; i < list->count(); ++i) EXPECT_LE(list->item(i)->text().size(), 1000) << "row " << i;
        }
    }, file_of(c), *c.file != '\0');
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedFileOnScreen,
                         ::testing::Values(OnScreenCase{"Step4Load", Damage::LfLineEnds, false},
                                           OnScreenCase{"Step4Load", Damage::FirstLineAndMore, false},
                                           OnScreenCase{"Step4Load", Damage::LongRow, false},
                                           OnScreenCase{"Step4Load", Damage::LfAfter, false},
                                           OnScreenCase{"Step2", Damage::LongRow, true},
                                           // The files that no ranking of Solo Classifica, no list of
                                           // step 4 and no re-check may lay out or write from.
                                           OnScreenCase{"RankingView", Damage::LfLineEnds, true, "Ranking"},
                                           OnScreenCase{"RankingView", Damage::Row5000, true, "Ranking"},
                                           OnScreenCase{"RankingView", Damage::ControlByte, true, "Ranking"},
                                           OnScreenCase{"Step4Load", Damage::LfLineEnds, true, "Entrants"},
                                           OnScreenCase{"Step4Load", Damage::Row5000, true, "Entrants"},
                                           OnScreenCase{"Step4Load", Damage::ControlByte, true, "Entrants"},
                                           OnScreenCase{"Recheck", Damage::LfLineEnds, true}),
                         [](const ::testing::TestParamInfo<OnScreenCase>& info) {
                             return std::string(info.param.path) + info.param.file + "_" + intake_road::damage_name(info.param.damage);
                         });

// Whatever a list is given, the presenter shows no more than the first 1000 characters of a row:
// the lines of a log, which the rename window shows from a copy of step 2, may be megabytes long
// within the bound of a received log (a row of 8 MB took Qt seconds and most of a gigabyte).
class LongRowOnScreen : public shell_testing::ShellTest {
protected:
    onscreen::Screen screen;
};

TEST_F(LongRowOnScreen, IsShownCut) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    prep::RenameWindow& w = app().rename_window();
    w.show();
    const std::string row = "PCall=QQ1ABC" + std::string(8u << 20, 'x');
    w.List1.set_items({"[REG1TEST;1]", row});
    screen.presenter.flush();
    onscreen::settle();
    screen.top(w)->grab();
    auto* l = qobject_cast<QListWidget*>(screen.widget(w.List1));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(1)->text().toStdString(), row.substr(0, 1000));
    EXPECT_EQ(w.List1.item(1), row) << "the list itself holds the row whole";
    testing_support::expect_peak_memory_within_bound();
}

}  // namespace
