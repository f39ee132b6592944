// TOrdreskjerm: the customer block, filling from a stored document, checking, storing,
// invoicing and printing.
#include "orders/ordreskjerm.h"

#include "core/datotekst.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/ordrekontroll.h"
#include "orders/ordrelinjeliste.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

void TOrdreskjerm::KundenrEnter()
{
    kundeid = static_cast<int>(qRound64(Kundenr->value()));
}

void TOrdreskjerm::KundenrExit()
{
    Kundenr->commit();
    kundenrKontroll();
}

void TOrdreskjerm::kundenrKontroll()
{
    if (Kundenr->isNumReadOnly())
        return;
    const double v = Kundenr->value();
    const qint64 n = std::isfinite(v) && std::abs(v) < 1e15 ? qRound64(v) : 0;
    if (n < 9999 || n > 49999) {
        Kundenr->setValue(0);
        BetBet->setValue(0);
        for (QLineEdit* b : { KundeNavn, Adresse, Adresse2, Poststed })
            b->clear();
        settKundefelt(false);
        return;
    }
    if (n == kundeid)
        return;
    const std::optional<Kundeinfo> kunde = FinnKunde(m_data, static_cast<int>(n));
    if (!kunde) {
        settKundefelt(false);
        return;
    }
    KundeNavn->setText(kunde->navn);
    Adresse->setText(kunde->adresse);
    Adresse2->setText(kunde->adresse2);
    Poststed->setText(kunde->poststed);
    BetBet->setValue(kunde->betbet);
    settKundefelt(true);
}

void TOrdreskjerm::SpeedButton1Click()
{
    if (!m_hooks.velgKunde || m_fakturamodus)
        return;
    const std::optional<int> nr = m_hooks.velgKunde(this);
    if (!nr)
        return;
    Kundenr->setValue(*nr);
    kundenrKontroll();
    kundeid = static_cast<int>(qRound64(Kundenr->value()));
    fokus(BetBet);
}

void TOrdreskjerm::Opprettnykunde1Click()
{
    if (!m_hooks.opprettKunde || m_fakturamodus)
        return;
    const std::optional<Kundefelt> kunde = m_hooks.opprettKunde(this, FinnNesteKontonr(m_data));
    if (!kunde)
        return;
    try {
        OpprettKunde(m_data, *kunde);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    m_kundeOpprettet = true;
    Kundenr->setValue(kunde->kontonr);
    kundeid = kunde->kontonr;
    KundeNavn->setText(kunde->navn.trimmed());
    Adresse->setText(kunde->adresse.trimmed());
    Adresse2->setText(kunde->adresse2.trimmed());
    Poststed->setText(kunde->poststed.trimmed());
    BetBet->setValue(kunde->betbet);
    settKundefelt(true);
    fokus(DeresRef);
}

void TOrdreskjerm::FyllFraDokument(const Ordredokument& dokument)
{
    const Ordrehode& h = dokument.hode;
    onr = h.ordrenr;
    Ordrenr->setValue(h.ordrenr);
    f_ordrenr->setValue(h.ordrenr);
    Ordredato->setDate(h.ordredato);
    f_Ordredato->setText(DatoTilTekst(h.ordredato));
    if (!Selgerliste.isEmpty()) {
        const int i = FinnSelger(h.selger);
        Selger->setCurrentIndex(i);
        f_Selger->setText(Selgerliste[i].navn);
    }
    Levertdato->setDate(h.levdato);
    f_levertdato->setText(DatoTilTekst(h.levdato));
    Pakkenr->setText(h.pakkenr);
    f_Pakkenr->setText(h.pakkenr);
    Kundenr->setValue(h.kundenr);
    KundeNavn->setText(h.kundenavn);
    Adresse->setText(h.kundeadresse);
    Adresse2->setText(h.kundeadresse2);
    Poststed->setText(h.kundepoststed);
    DeresRef->setText(h.deresref);
    Fakturanr->setValue(h.fakturanr);
    Betalt->setChecked(h.betalt);
    BetBet->setValue(h.betbet);
    Edit1->setText(DatoTilTekst(h.forfall));
    if (h.fakturanr > 0) {
        setWindowTitle(QStringLiteral("Faktura nr. ") + QString::number(h.fakturanr));
        Fakturadato->setText(h.fakturadato);
    }
    olinje = dokument.linjer;
    VisOrdreLinjer(0);
}

int TOrdreskjerm::fakturanummer() const
{
    return static_cast<int>(qRound64(Fakturanr->value()));
}

Ordrehode TOrdreskjerm::lagHode() const
{
    Ordrehode h;
    h.ordrenr = onr;
    h.ordredato = Ordredato->date();
    const int i = Selger->currentIndex();
    h.selger = i >= 0 && i < Selgerliste.size() ? Selgerliste[i].Selgerid : 0;
    h.levdato = Levertdato->date();
    h.pakkenr = Pakkenr->text();
    h.kundenr = static_cast<int>(qRound64(Kundenr->value()));
    h.kundenavn = KundeNavn->text();
    h.kundeadresse = Adresse->text();
    h.kundeadresse2 = Adresse2->text();
    h.kundepoststed = Poststed->text();
    h.deresref = DeresRef->text();
    h.summer = SummerFraTekst(Netto->text(), Mvagrlag->text(), mva->text(), totalt->text());
    h.fakturanr = fakturanummer();
    h.fakturadato = Fakturadato->text();
    h.betalt = Betalt->isChecked();
    h.betbet = static_cast<int>(qRound64(BetBet->value()));
    return h;
}

bool TOrdreskjerm::KontrollerOrdre(bool lagring)
{
    // Takes over a customer number still being typed.
    if (Kundenr->hasFocus())
        fokus(KundeNavn);
    if (Kundenr->hasFocus())
        KundenrExit();
    const Ordrekontroll k = ::KontrollerOrdre(Selger->currentIndex() >= 0,
                                              static_cast<int>(qRound64(Kundenr->value())),
                                              static_cast<int>(olinje.size()));
    if (!k.harProblemer())
        return false;
    Meldinger::pip();
    switch (k.fokus) {
    case Ordrekontroll::Fokus::Selger: fokus(Selger); break;
    case Ordrekontroll::Fokus::Kundenr: fokus(Kundenr); break;
    case Ordrekontroll::Fokus::Linjer: fokus(Ordrelinjer); break;
    case Ordrekontroll::Fokus::Ingen: break;
    }
    Meldinger::vis(this, QStringLiteral("Feil"), Kontrolltekst(k, lagring), Meldinger::Ikon::Advarsel,
                   Meldinger::Knapper::Ok, Meldinger::Svar::Ok);
    return true;
}

bool TOrdreskjerm::LagreOrdre(const Fakturering& fakturering)
{
    Lagringsresultat r;
    try {
        r = ::LagreOrdre(m_data, lagHode(), olinje, fakturering);
    } catch (const UgyldigFakturadato&) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Fakturadatoen må være en gyldig dato på formen dd.mm.åååå."));
        fokus(Fakturadato);
        return false;
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return false;
    }
    onr = r.ordrenr;
    Ordrenr->setValue(onr);
    f_ordrenr->setValue(onr);
    Fakturanr->setValue(r.fakturanr);
    if (fakturering.fakturer)
        Fakturadato->setText(DatoTilTekst(fakturering.fakturadato));
    Edit1->setText(DatoTilTekst(r.forfall));
    return true;
}

void TOrdreskjerm::LagreKnappClick()
{
    if (KontrollerOrdre(true))
        return;
    if (LagreOrdre())
        accept();
}

void TOrdreskjerm::FakturaKnappClick()
{
    // An invoice is never invoiced again.
    if (m_fakturamodus || fakturanummer() > 0)
        return;
    if (KontrollerOrdre(false))
        return;
    if (!Meldinger::sporJaNei(this, QStringLiteral("Fakturere"),
                              QStringLiteral("Er du sikker på at du vil fakturere denne ordren?")))
        return;
    Fakturering f { true, 1, idag() };
    int neste = 1;
    try {
        neste = NesteFakturanr(m_data);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    if (neste == 1) {
        // The lists take any number below 1 for an order, so the series must start at 1 or above.
        for (;;) {
            f.forsteNummer = TolkForsteFakturanr(
                Meldinger::inputBox(this, QStringLiteral("Fakturanummer"),
                                    QStringLiteral("Sett fakturanr for første faktura"), QStringLiteral("1")));
            if (f.forsteNummer >= 1)
                break;
            Meldinger::advarsel(this, QStringLiteral("Fakturanummer"),
                                QStringLiteral("Fakturanummeret må være 1 eller høyere."));
        }
    }
    if (LagreOrdre(f))
        accept();
}

void TOrdreskjerm::AdvToolBarButton1Click()
{
    if (KontrollerOrdre(false))
        return;
    if (!LagreOrdre())
        return;
    if (m_hooks.skrivUt)
        m_hooks.skrivUt(this, onr, !m_fakturamodus);
}
