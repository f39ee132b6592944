#pragma once

#include "platform/modalvisning.h"
#include "setup/filvelger.h"

#include <QString>

class QWidget;
class TData;

// The commands of the "&System" menu and the first-run callback, as the main window calls them.
// Tests hand in a function that runs the dialog instead of exec() (see VisModalt), or one that
// chooses the file instead of a file dialog.
namespace Systemkommandoer {

// "&Oppsett...": setup dialog; on OK writes oppsett.ini, rewrites mvakoder and writes the
// company's VAT and Foretaksregisteret flags. What cannot be
// stored is shown and the dialog comes back with what was typed. LesOppsett runs afterwards in
// every case, also after Avbryt.
void oppsett(QWidget* forelder, TData& data, const Modalvisning& visning = {});

// The first-run wizard: on OK the company keys go into oppsett.ini and the company's
// Foretaksregisteret and VAT flags into its table, and a company outside the VAT register gets
// rates of 0 %; the sellers typed are created whether the wizard ended with Fullfør or Avbryt.
void opprettKlient(QWidget* forelder, TData& data, const Modalvisning& visning = {});

// "Hent tilbake sikkerhetskopi...": the first question, then the restore dialog. True when the
// dialog closed with OK: the tables are then closed, and the caller runs its start-up procedure
// (FormShow) again so the restored data is opened and shown.
bool hentTilbakeSikkerhetskopi(QWidget* forelder, TData& data, const Modalvisning& visning = {});

// "Ta sikkerhetskopi...": asks where to save (default Kornavik-YYYY-MM-DD.bkp in the documents
// folder), writes the archive with the tables closed and logs it; tells the user how it went.
void taSikkerhetskopi(QWidget* forelder, TData& data);
void taSikkerhetskopi(QWidget* forelder, TData& data, const Filvelger& velger);

} // namespace Systemkommandoer

// The reminder's line about the last backup (declared with the backup code; repeated here for
// the main window, which includes only this header).
QString SisteSikkerhetskopiTekst(const QString& datakatalog);
