// RecalcRun.cpp — the recalculation step over the input folder, with its failure handling.
#include "prep/RecalcRun.h"

#include "base/Files.h"
#include "base/LineIo.h"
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
    kPlaceRefused = 40,   // the refusal list read back after the run
};

std::string e(std::string_view utf8) { return base::ansi(utf8); }

std::string unexpected(shell::App& app, int number, int place) {
    return base::unexpected_error_message(number, place, " Modulo ricalcolo log   Contatta l' autore del software_",
                                          app.shared.VersionDisplay, " Errore imprevisto numero: ");
}

// Deletes files of folder matching pattern, passing over those that cannot be deleted.
void delete_quietly(const fs::path& folder, std::string_view pattern) {
    for (const std::string& name : base::list_files(folder, pattern)) {
        try {
            base::delete_file(folder / name);
        } catch (const base::RunError&) {
        }
    }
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
        switch (screened.Outcome) {
            case PreCheckOutcome::Completed: break;
            case PreCheckOutcome::Stopped: result.Outcome = RecalcRunOutcome::Stopped; return result;
            case PreCheckOutcome::Aborted:
                result.Outcome = RecalcRunOutcome::Aborted;
                delete_quietly(output, "*.*");
                return result;
        }

        place = kPlaceRewrite;
        const NoticeSink notice = [&app](const std::string& text) { app.message(text); };
        const int count = hooks.count();
        for (int i = 0; i < count; ++i) {
            result.FileName = hooks.select(i);
            RecalculateLogFile(input / result.FileName, base::resolve(output, result.FileName), result.FileName, notice);
        }
        return result;
    } catch (const InvalidOwnLocator& bad) {
        app.message(" Il Locatore di " + bad.call() + e(" è errato ") + bad.locator() + CR +
                    " programma terminato - controlla log e ripeti procedura");
        delete_quietly(output, geo::edi::kFilePattern);
        app.terminate();
    } catch (const base::RunError& err) {
        if (err.number() == base::kInvalidCall) {
            app.message(UnprocessableLogMessage(result.FileName));
            delete_quietly(output, "*.*");
            result.Outcome = RecalcRunOutcome::Aborted;
            return result;
        }
        app.message(unexpected(app, err.number(), place));
        result.Outcome = RecalcRunOutcome::Stopped;
        return result;
    }
}

void ReportRefusedLogs(shell::App& app, const fs::path& output) {
    try {
        const fs::path list = base::resolve(app.data_folder(), kRefusalListName);
        if (!base::file_exists(list)) return;
        std::size_t count = 0;
        for (const std::string& name : base::read_lines(list)) {
            ++count;
            // The list names files of the input folder; a line that is not one name deletes nothing.
            if (name.empty() || base::safe_component(name) != name) continue;
            const fs::path refused = base::resolve(output, name);
            if (base::file_exists(refused)) base::delete_file(refused);
        }
        if (count > 0)
            app.message(" Attenzione , sono stati spostati alcuni file perche non corretti" + std::string(1, CR) +
                        " Controlla nella directory  'Log da ricontrollare' i file da correggere");
    } catch (const base::RunError& err) {
        app.message(unexpected(app, err.number(), kPlaceRefused));
    }
}

}  // namespace prep
