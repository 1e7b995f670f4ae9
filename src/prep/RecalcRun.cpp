// RecalcRun.cpp — the recalculation step over the input folder, with its failure handling.
#include "prep/RecalcRun.h"

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "prep/Recalculation.h"
#include "shell/App.h"

namespace prep {
namespace {

using base::CR;

// Place numbers of the run, quoted by the unexpected-error message.
enum Place : int {
    kPlaceStart = 10,     // the refusal list deleted
    kPlacePreCheck = 20,  // the screening
    kPlaceRewrite = 30,   // a log read, rewritten and written
};

std::string e(std::string_view utf8) { return base::ansi(utf8); }

std::string unexpected(shell::App& app, int number, int place) {
    return base::unexpected_error_message(number, place, " Modulo ricalcolo log   Contatta l' autore del software_",
                                          app.shared.VersionDisplay, " Errore imprevisto numero: ");
}

// Deletes the files this run wrote into folder, passing over those that cannot be deleted.
void delete_written(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) base::remove_if_present(folder / name);
}

}  // namespace

RecalcRunResult RecalculateLogs(shell::App& app, const fs::path& input, const fs::path& output,
                                const RecalcRunHooks& hooks) {
    RecalcRunResult result;
    int place = kPlaceStart;
    try {
        const fs::path list = base::resolve(app.data_folder(), kRefusalListName);
        if (base::file_exists(list)) base::delete_file(list);

        // A screening that did not examine every log ends the step: no log is rewritten unchecked.
        place = kPlacePreCheck;
        const PreCheckResult screened = LogPreCheck(app, input, hooks.PreCheck);
        result.FileName = screened.FileName;
        result.Refused = screened.Refused;
        switch (screened.Outcome) {
            case PreCheckOutcome::Completed: break;
            case PreCheckOutcome::Stopped: result.Outcome = RecalcRunOutcome::Stopped; return result;
            case PreCheckOutcome::Aborted: result.Outcome = RecalcRunOutcome::Aborted; return result;
        }

        place = kPlaceRewrite;
        const NoticeSink notice = [&app](const std::string& text) { app.message(text); };
        const int count = hooks.count();
        for (int i = 0; i < count; ++i) {
            result.FileName = hooks.select(i);
            // The exact name: the screening left no two names that differ only in case. A log of
            // that name left in output by an earlier run stays: this one takes a number.
            result.Written.push_back(RecalculateLogFile(input / result.FileName, output, result.FileName, notice));
            result.Rewritten.push_back(result.FileName);
        }
        // Every recalculated log on the disk before the run counts as done (the received logs
        // are deleted after it).
        base::sync_written_files();
        return result;
    } catch (const InvalidOwnLocator& bad) {
        app.message(" Il Locatore di " + bad.call() + e(" è errato ") + bad.locator() + CR +
                    " programma terminato - controlla log e ripeti procedura");
        delete_written(output, result.Written);
        app.terminate();
    } catch (const base::RunError& err) {
        if (err.number() == base::kInvalidCall) {
            app.message(UnprocessableLogMessage(result.FileName));
            delete_written(output, result.Written);
            result.Outcome = RecalcRunOutcome::Aborted;
            return result;
        }
        app.message(err.is_write_failure() ? base::write_failure_message(err) : unexpected(app, err.number(), place));
        result.Outcome = RecalcRunOutcome::Stopped;
        return result;
    }
}

void ReportRefusedLogs(shell::App& app, const RecalcRunResult& run) {
    if (!run.Refused.empty())
        app.message(" Attenzione , sono stati spostati alcuni file perche non corretti" + std::string(1, CR) +
                    " Controlla nella directory  'Log da ricontrollare' i file da correggere");
}

}  // namespace prep
