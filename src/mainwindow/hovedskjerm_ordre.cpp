// Order and invoice commands of the main window: the order editor, deletion, document search.
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"
#include "mainwindow/listeuthenting.h"
#include "mainwindow/registerkobling.h"
#include "orders/dokumentsok.h"
#include "orders/ordrekommandoer.h"
#include "orders/ordresletting.h"
#include "orders/tfakturahentskjerm.h"

#include <QComboBox>

namespace {
constexpr int FilterKreditnota = 3;
constexpr int FilterAlle = 4;
} // namespace

void THovedSkjerm::ordre_NyKnappClick()
{
    NyOrdre(0);
}

void THovedSkjerm::NyOrdre(int kundenr)
{
    const Ordreresultat r = ::NyOrdre(this, m_data, kundenr, LagRegisterhooks(m_data, m_epostokt));
    if (r.nyKunde)
        TomKundeliste();
    if (!r.ok)
        return;
    if (r.fakturanr > 0) {
        VisFaktura(r.fakturanr);
        return;
    }
    // A stored order is only in the order list. Switching the whole view, not just the list's
    // mode, keeps the side bar and the menus with the list.
    if (visesFakturaliste())
        visVisning(Visning::Ordre, 0, r.onr);
    else
        HentOrdreListe(r.onr);
}

void THovedSkjerm::ordre_RedigerKnappClick()
{
    const int ordrenr = valgtId();
    if (ordrenr == 0)
        return;
    const Ordreresultat r = ApneDokument(this, m_data, ordrenr, visesFakturaliste(), LagRegisterhooks(m_data, m_epostokt));
    if (r.nyKunde)
        TomKundeliste();
    if (!r.ok)
        return;
    if (r.kreditnota > 0) {
        settFakturafilter(FilterKreditnota);
        HentOrdreListe(r.kreditnota);
    } else if (r.fakturanr > 0) {
        VisFaktura(r.fakturanr);
    } else {
        HentOrdreListe(r.onr);
    }
}

void THovedSkjerm::ordre_InaktiverKnappClick()
{
    // Only orders are deleted; the routine itself refuses invoices and credit notes as well.
    if (visesFakturaliste())
        return;
    const int ordrenr = valgtId();
    if (ordrenr != 0 && SlettOrdre(this, m_data, ordrenr))
        HentOrdreListe(0);
}

void THovedSkjerm::Ordre_hentKnappClick()
{
    const std::optional<Dokumentvalg> valg = SokDokument(this, m_data);
    if (!valg)
        return;
    switch (valg->visning) {
    case Dokumentvisning::UbetalteFakturaer:
        VisFaktura(valg->fakturanr);
        return;
    case Dokumentvisning::AlleFakturaer:
        // A paid or credited invoice or a credit note is not in the unpaid list: open it from
        // the list that shows it.
        visVisning(Visning::Faktura, FilterAlle, valg->ordrenr);
        break;
    case Dokumentvisning::Ordrer:
        visVisning(Visning::Ordre, 0, valg->ordrenr);
        break;
    }
    if (valgtId() == valg->ordrenr)
        ordre_RedigerKnappClick();
}

void THovedSkjerm::VisFaktura(int fakturanr)
{
    const int ordrenr = OrdrenrForFaktura(m_data, fakturanr);
    // The invoice view as its button shows it, with the invoice selected.
    visVisning(Visning::Faktura, 0, ordrenr);
    if (ordrenr != 0 && valgtId() == ordrenr)
        ordre_RedigerKnappClick();
}
