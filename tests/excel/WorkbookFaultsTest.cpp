// WorkbookFaultsTest.cpp — the workbook's save under a failing disk: the write, the flush and the
// rename of its replacement fail in turn; the workbook of an earlier export stays whole, no temp
// file stays beside it, and the manager is told which file was not saved.
#include "ExcelFixture.h"
#include "FaultTable.h"

namespace {

// One program of the fixture for each failing step.
class Program : public excel_testing::ExcelTest {
public:
    void TestBody() override {}
    void run(base::RewriteStep step);
};

TEST(WorkbookFaults, AnEarlierWorkbookStaysWholeAndTheManagerIsToldWhichFile) {
    for (base::RewriteStep step : testing_support::kFaultSteps) {
        SCOPED_TRACE(testing_support::step_name(step));
        Program().run(step);
    }
}

void Program::run(base::RewriteStep step) {
    write_ranking(12);
    {
        const std::string earlier = "an earlier workbook";
        const std::string saved = folder() + workbook_name();
        write(saved, earlier);
        excel::ExcelWindow& w = open_window();
        for (int i = 0; i < 4; ++i) dialogs.answer_message();
        const std::size_t shown = dialogs.messages().size();
        {
            base::RewriteFaultScope fault([&](base::RewriteStep s, const std::filesystem::path& p) {
                return s == step && p.filename() == workbook_name();
            });
            w.crea_cla_band_xls_01.click();
        }
        EXPECT_EQ(read(saved), earlier);
        for (const auto& [name, bytes] : testing_support::snapshot(dir.path()))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        bool told = false;
        for (std::size_t i = shown; i < dialogs.messages().size(); ++i)
            told = told || (dialogs.messages()[i].find("file non scritto: ") != std::string::npos &&
                            dialogs.messages()[i].find(workbook_name()) != std::string::npos);
        EXPECT_TRUE(told);
    }
}

}  // namespace
