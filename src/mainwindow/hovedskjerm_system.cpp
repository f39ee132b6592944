// Setup, backup, restore and printing commands of the main window.
#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"
#include "printing/fakturautskrift.h"
#include "printing/skrivfaktura.h"
#include "setup/systemkommandoer.h"

void THovedSkjerm::Ordre_utskriftKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0)
        return;
    // The order list prints its documents as orders, the invoice list as invoices.
    SkrivUtDokument(this, Data(), ordrenr, !visesFakturaliste(), SkrivFaktura);
}

void THovedSkjerm::UtskriftsknappClick()
{
    // The report catalogue's reports come with the printing work.
}

void THovedSkjerm::Oppsett2Click()
{
    Systemkommandoer::oppsett(this, Data());
}

void THovedSkjerm::TaSikkerhetskopi1Click()
{
    Systemkommandoer::taSikkerhetskopi(this, Data());
}

void THovedSkjerm::Henttilbakesikkerhetskopi1Click()
{
    // The restored tables are opened by the start-up procedure, which also reloads the
    // settings and caches and shows the customer list afresh.
    if (Systemkommandoer::hentTilbakeSikkerhetskopi(this, Data()))
        FormShow();
}
