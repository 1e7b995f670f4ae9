// MapFrameTest.cpp — the map controls of the graphic frame: map choice, reset, the field
// overlay, "Show" and the bitmap save.
#include "stats/MapFrame.h"

#include <cstdio>

#include "CrashPoints.h"
#include "MapHost.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "shell/CrashRecovery.h"

namespace {

using maps::Map;
using maps::Picture;

class MapFrameTest : public map_testing::MapTest {
protected:
    stats::MapFrame& frame() { return m(); }
    std::vector<ui::Label*> field_labels() {
        auto& f = frame();
        return {&f.Label_IO, &f.Label_JO, &f.Label_KO, &f.Label_IN, &f.Label_JN,
                &f.Label_KN, &f.Label_IM, &f.Label_JM, &f.Label_KM};
    }
    int visible_field_labels() {
        int n = 0;
        for (auto* l : field_labels()) n += l->is_visible();
        return n;
    }
    bool any_drawing() {
        for (int y = 0; y < surface().height(); ++y)
            for (int x = 0; x < surface().width(); ++x)
                if (surface().has_drawing_at(x, y)) return true;
        return false;
    }
};

const ui::Color kBlue = ui::Color::rgb(0, 0, 255);

TEST_F(MapFrameTest, OpensOnTheDefaultPictureWithMap7Chosen) {
    auto& f = frame();
    EXPECT_EQ(surface().width(), 825);
    EXPECT_EQ(surface().height(), 529);
    EXPECT_EQ(surface().background(), f.holder_picture(Picture::Default));
    EXPECT_EQ(f.chosen_map(), Map::Map7);
    EXPECT_FALSE(f.illustra.is_enabled());
    EXPECT_FALSE(f.nome_call.is_visible());
    EXPECT_EQ(visible_field_labels(), 0);
    EXPECT_EQ(f.Option[2]->text(), "map 3");
    EXPECT_EQ(f.Frame_grafica.window().get<ui::OptionButton>("Option5").text(), "Map 5");
}

TEST_F(MapFrameTest, ChoosingAMapSetsItsPictureAndHidesTheLabels) {
    auto& f = frame();
    for (int n = 1; n <= 7; ++n) {
        f.ShowFieldLabels();
        f.nome_call.set_visible(true);
        f.Picture1.draw([](ui::Image& im) { im.point(5, 5, kBlue); });
        f.Option[static_cast<std::size_t>(n - 1)]->set_value(true);
        EXPECT_EQ(surface().background(), f.holder_picture(maps::picture_of(Map(n)))) << n;
        EXPECT_FALSE(surface().has_drawing_at(5, 5)) << n;
        EXPECT_FALSE(f.nome_call.is_visible()) << n;
        EXPECT_EQ(visible_field_labels(), n <= 3 ? 9 : 0) << n;
    }
    // Map 4's picture is 660 rows high: the surface takes the whole of it, the drawings of its
    // southern squares too (the box shows it with scroll bars), and goes back to the box's size.
    f.Option[3]->set_value(true);
    const ui::Raster& map4 = f.holder_picture(Picture::Map4);
    EXPECT_EQ(map4.height(), 660);
    EXPECT_EQ(surface().width(), 825);
    EXPECT_EQ(surface().height(), 660);
    EXPECT_EQ(surface().pixel(400, 659), map4.pixel(400, 659));
    f.Picture1.draw([](ui::Image& im) { im.point(400, 650, kBlue); });
    EXPECT_TRUE(surface().has_drawing_at(400, 650));
    f.Option[6]->set_value(true);
    EXPECT_EQ(surface().height(), 529);
}

TEST_F(MapFrameTest, ResetEndsOnMap1WithTheDefaultPicture) {
    auto& f = frame();
    f.Option[4]->set_value(true);
    f.ShowFieldLabels();
    f.nome_call.set_visible(true);
    f.squares_collegati.click();
    EXPECT_FALSE(f.squares_collegati.is_visible());
    f.Picture1.draw([](ui::Image& im) { im.point(5, 5, kBlue); });
    f.resetta.click();
    EXPECT_EQ(f.chosen_map(), Map::Map1);
    EXPECT_EQ(surface().background(), f.holder_picture(Picture::Default));
    EXPECT_FALSE(any_drawing());
    EXPECT_EQ(visible_field_labels(), 0);
    EXPECT_FALSE(f.nome_call.is_visible());
    EXPECT_TRUE(f.squares_collegati.is_visible());
}

TEST_F(MapFrameTest, FieldOverlayPerMap) {
    auto& f = frame();
    // Maps 1 to 3: ten blue lines; the field names only with "Nomi fld".
    f.Option[0]->set_value(true);
    f.linee.click();
    for (auto [x, y] : {std::pair{194, 300}, {195, 300}, {584, 0}, {585, 512}, {0, 19}, {819, 20}, {400, 209},
                        {400, 210}, {400, 399}, {400, 400}})
        EXPECT_EQ(surface().pixel(x, y), kBlue) << x << "," << y;
    EXPECT_FALSE(surface().has_drawing_at(196, 300));
    EXPECT_FALSE(surface().has_drawing_at(194, 513));  // the last point of a line is not drawn
    EXPECT_EQ(visible_field_labels(), 0);
    f.Label_JN.set_visible(true);
    f.linee.click();
    EXPECT_TRUE(f.Label_JN.is_visible());  // shown ones stay shown
    f.Nome_FLD.set_value(1);
    f.linee.click();
    EXPECT_EQ(visible_field_labels(), 9);

    // Map 5: seven lines, never the names.
    f.Option[4]->set_value(true);
    f.linee.click();
    EXPECT_EQ(visible_field_labels(), 0);
    for (auto [x, y] : {std::pair{211, 50}, {422, 50}, {633, 50}, {824, 106}, {5, 211}, {5, 316}, {5, 421}})
        EXPECT_EQ(surface().pixel(x, y), kBlue) << x << "," << y;

    // Maps 4, 6 and 7: nothing.
    for (int n : {4, 6, 7}) {
        f.Option[static_cast<std::size_t>(n - 1)]->set_value(true);
        f.linee.click();
        EXPECT_FALSE(any_drawing()) << n;
    }
}

TEST_F(MapFrameTest, ShowClearsHidesTheNamesAndRunsTheMapRun) {
    auto& f = frame();
    int runs = 0;
    f.run_map = [&] {
        EXPECT_FALSE(any_drawing());
        ++runs;
    };
    f.ShowFieldLabels();
    f.Picture1.draw([](ui::Image& im) { im.point(5, 5, kBlue); });
    f.illustra.set_enabled(true);
    f.illustra.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(visible_field_labels(), 0);
}

TEST_F(MapFrameTest, SaveWritesWhatTheSurfaceShowsAsABitmap) {
    auto& f = frame();
    f.Option[0]->set_value(true);
    f.linee.click();
    const std::string path = (dir / "mappa.bmp").string();
    dialogs.answer_save(path);
    f.Salva_statistica2.click();
    ASSERT_EQ(dialogs.transcript().size(), 1u);
    EXPECT_EQ(dialogs.transcript()[0].kind, ui::DialogKind::SaveFile);
    EXPECT_EQ(dialogs.transcript()[0].text, app().shared.ContestDataFolder);
    EXPECT_EQ(dialogs.transcript()[0].detail, app().shared.ContestDataFolder);

    // An independent reader: ImageMagick gives the size and the blue of the field line.
    std::string cmd = "convert '" + path + "' -format '%w %h ' -write info:- -crop 1x1+195+300 txt:- 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    EXPECT_NE(out.find("825 529"), std::string::npos) << out;
    EXPECT_NE(out.find("#0000FF"), std::string::npos) << out;

    // Cancel writes nothing; an unwritable path says so and changes nothing.
    dialogs.cancel_save();
    f.Salva_statistica2.click();
    const std::string bad = (dir / "no such folder" / "x.bmp").string();
    dialogs.answer_save(bad);
    dialogs.answer_message();
    f.Salva_statistica2.click();
    EXPECT_FALSE(exists("no such folder/x.bmp"));
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(surface().pixel(195, 300), kBlue);
}

// The picture saved over the file the manager chose, killed before each change of the disk: the
// file is the old one or the whole new picture, never part of it (it was written in place, so a kill
// left it cut short); what else a kill leaves is a temporary name beside it, which the start clears
// in the contest data folder where the dialog opens.
TEST_F(MapFrameTest, ASaveKilledAtAnyChangeLeavesTheOldFileOrTheWholePicture) {
    auto& f = frame();
    f.Option[0]->set_value(true);
    f.linee.click();
    const std::string picture = surface().composite().encode_bmp();
    const std::filesystem::path path = dir / "Trofeo_Zenta" / "mappa.bmp";
    const std::string old_file = "BM an older picture";
    const base::SkipFlushesScope no_waits;  // a kill is no power cut
    std::size_t points = 0;
    for (std::size_t k = 1;; ++k) {
        testing_support::write_bytes(path, old_file);
        dialogs.answer_save(path.string());
        const testing_support::KilledRun run = testing_support::run_killed_at(k, [&] { f.Salva_statistica2.click(); });
        const std::string left = testing_support::read_bytes(path);
        if (!run.killed) {
            EXPECT_EQ(left, picture);
            break;
        }
        ++points;
        EXPECT_TRUE(left == old_file || left == picture) << "killed before change " << k << " (" << run.before << "): "
                                                         << left.size() << " bytes";
        for (const std::filesystem::path& t : testing_support::temporary_files(dir.path())) EXPECT_EQ(t.parent_path(), path.parent_path()) << t;
        shell::recover_after_crash(app());
        EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
    }
    EXPECT_GE(points, 2u) << "the temporary written, then renamed over the file";
}

}  // namespace
