// WorkbookFaultsTest.cpp — the export's files under a failing disk: the open, the write, the flush
// and the rename of the workbook's save, then of its copy into the category folder, fail in turn;
// the workbook of an earlier export stays whole, no temp file stays beside it, and the manager is
// told which file was not written (and, when the copy failed after the save, that the workbook was
// saved).
#include "ExcelFixture.h"
#include "FaultTable.h"
#include "base/DurableWrite.h"

namespace {

// Which of the export's two files the disk refuses.
enum class Failing { Workbook, CategoryCopy };

// One program of the fixture for each failing step.
class Program : public excel_testing::ExcelTest {
public:
    void TestBody() override {}
    void run(base::RewriteStep step, Failing failing);
};

TEST(WorkbookFaults, AnEarlierWorkbookStaysWholeAndTheManagerIsToldWhichFile) {
    for (Failing failing : {Failing::Workbook, Failing::CategoryCopy}) {
        SCOPED_TRACE(failing == Failing::Workbook ? "the workbook" : "its copy in the category folder");
        for (base::RewriteStep step : testing_support::kFaultSteps) {
            SCOPED_TRACE(testing_support::step_name(step));
            Program().run(step, failing);
        }
    }
}

void Program::run(base::RewriteStep step, Failing failing) {
    write_ranking(12);
    const std::string earlier = "an earlier workbook";
    const std::string copy = folder() + workbook_name();  // the category folder's
    write(copy, earlier);
    const std::filesystem::path refused =
        failing == Failing::Workbook ? dir / workbook_name() : dir / folder() / workbook_name();
    excel::ExcelWindow& w = open_window();
    for (int i = 0; i < 4; ++i) dialogs.answer_message();
    const std::size_t shown = dialogs.messages().size();
    {
        base::RewriteFaultScope fault([&](base::RewriteStep s, const std::filesystem::path& p) {
            return s == step && p == refused;
        });
        w.crea_cla_band_xls_01.click();
    }
    EXPECT_EQ(read(copy), earlier);
    for (const auto& [name, bytes] : testing_support::snapshot(dir.path()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    std::vector<std::string> messages = dialogs.messages();
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(shown));
    ASSERT_FALSE(messages.empty());
    bool told = false;
    for (const std::string& m : messages) told = told || m.find(workbook_name()) != std::string::npos;
    EXPECT_TRUE(told) << testing::PrintToString(messages);
    // A copy the category folder refuses at its open is found before the save (error 70).
    if (failing == Failing::Workbook || step == base::RewriteStep::Open) return;
    // The workbook itself is complete in the program folder, and the manager is told so: the
    // export did end, only its copy is missing.
    EXPECT_EQ(read(workbook_name()).substr(0, 4), std::string("PK\x03\x04"));
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    const std::string& m = messages.front();
    EXPECT_NE(m.find(base::ansi(" Il file excel è stato salvato correttamente in : ") + dir.path().string()), std::string::npos)
        << m;
    EXPECT_NE(m.find(" " + refused.string()), std::string::npos) << m;
    EXPECT_EQ(m.find("non terminato"), std::string::npos) << m;
}

}  // namespace
