// The credit-note command of the editor in invoice mode: the totals come from the labels the
// user sees, the rest of the header from the boxes.
#include "core/beloptekst.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/kreditnota.h"
#include "orders/ordreskjerm.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

void TOrdreskjerm::Krediterfakturaen1Click()
{
    Kreditgrunnlag g;
    const int i = Selger->currentIndex();
    g.selgerid = i >= 0 && i < Selgerliste.size() ? Selgerliste[i].Selgerid : 0;
    g.levdato = Levertdato->date();
    g.pakkenr = Pakkenr->text();
    g.kundenr = static_cast<int>(std::lround(Kundenr->value()));
    g.kundenavn = KundeNavn->text();
    g.kundeadresse = Adresse->text();
    g.kundeadresse2 = Adresse2->text();
    g.kundepoststed = Poststed->text();
    g.deresRef = DeresRef->text();
    g.netto = TekstTilBelop(Netto->text());
    g.mvagrunnlag = TekstTilBelop(Mvagrlag->text());
    g.mva = TekstTilBelop(mva->text());
    g.totalt = TekstTilBelop(totalt->text());
    g.betalt = Betalt->isChecked();
    g.betbet = static_cast<int>(std::lround(BetBet->value()));
    g.idag = idag();
    int nytt = 0;
    if (!KrediterFaktura(this, m_data, onr, g, &nytt))
        return;
    m_kreditnota = nytt;
    accept();
}
