// LogReader.cpp — the log reader on the main window: the Click of caricaedi, the insertion
// (Marcafile) and the category update (Aggiorna).
//
// The reading, the per-QSO check and the insertion are built here step by step; the handlers
// below are the main window's entry points into them.
#include "shell/MainWindow.h"

namespace shell {

void MainWindow::caricaedi_Click() {}

void MainWindow::Marcafile_Click() {}

void MainWindow::Aggiorna_Click() {}

}  // namespace shell
