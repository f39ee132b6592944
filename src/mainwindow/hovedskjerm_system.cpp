// Setup, backup, restore and printing commands of the main window.
#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"
#include "orders/ehflagring.h"
#include "orders/epostskjerm.h"
#include "orders/innbetalingsskjerm.h"
#include "orders/ocrinnlesing.h"
#include "printing/fakturautskrift.h"
#include "printing/purrekjoring.h"
#include "printing/skrivfaktura.h"
#include "printing/rapportkatalog.h"
#include "setup/systemkommandoer.h"

void THovedSkjerm::Ordre_utskriftKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0)
        return;
    // The order list prints its documents as orders, the invoice list as invoices.
    SkrivUtDokument(this, m_data, ordrenr, !visesFakturaliste(), Fakturaskriver(m_data));
}

void THovedSkjerm::Ordre_ehfKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0 || !visesFakturaliste())
        return;
    LagreSomEhf(this, m_data, ordrenr);
}

void THovedSkjerm::Ordre_innbetalingKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0 || !visesFakturaliste())
        return;
    const QDate idag = m_idag ? m_idag() : QDate::currentDate();
    if (!RegistrerInnbetalingFor(this, m_data, ordrenr, idag))
        return;
    HentOrdreListe(ordrenr);
}

void THovedSkjerm::Ordre_epostKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0 || !visesFakturaliste())
        return;
    // The dialog does not block the window; the list shows the sending once it is recorded.
    SendPaEpost(this, m_data, ordrenr, m_epostokt, [this](int) {
        if (visesFakturaliste())
            HentOrdreListe(valgtId());
    });
}

void THovedSkjerm::Ordre_purringKnappClick()
{
    if (!visesFakturaliste())
        return;
    KjorPurring(this, m_data, m_idag ? m_idag() : QDate::currentDate());
    HentOrdreListe(valgtId());
}

void THovedSkjerm::LesInnOcrFil1Click()
{
    if (LesInnOcrFil(this, m_data) && visesFakturaliste())
        HentOrdreListe(valgtId());
}

void THovedSkjerm::UtskriftsknappClick()
{
    const QString navn = valgtRapport();
    if (navn.isEmpty())
        return;
    Rapportkjoring kjoring;
    kjoring.skrivFaktura = m_skrivFaktura;
    kjoring.idag = m_idag;
    KjorRapport(this, m_data, navn, kjoring);
}

void THovedSkjerm::settSkrivFaktura(SkrivFakturaFunksjon skrivFaktura)
{
    m_skrivFaktura = std::move(skrivFaktura);
}

void THovedSkjerm::Oppsett2Click()
{
    Systemkommandoer::oppsett(this, m_data);
}

void THovedSkjerm::TaSikkerhetskopi1Click()
{
    Systemkommandoer::taSikkerhetskopi(this, m_data);
}

void THovedSkjerm::Henttilbakesikkerhetskopi1Click()
{
    // The restored tables are opened by the start-up procedure, which also reloads the
    // settings and caches and shows the customer list afresh.
    if (Systemkommandoer::hentTilbakeSikkerhetskopi(this, m_data))
        FormShow();
}
