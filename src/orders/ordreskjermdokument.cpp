// TOrdreskjerm: the header bound to the model, the customer block, checking, storing,
// invoicing and printing.
#include "orders/ordreskjerm.h"


#include "platform/beloptekst.h"
#include "core/datotekst.h"
#include "core/innbetaling.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/ehflagring.h"
#include "orders/innbetalingsskjerm.h"
#include "orders/ordrekontroll.h"
#include "orders/ordrelinjeliste.h"
#include "orders/ordreoppslag.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

// Each header control's change signal leads to lesHode, so the model follows every edit as it
// happens. visHode raises m_viserHode while it fills these same controls, so that its own filling
// is not read back into the model.
void TOrdreskjerm::bindHode()
{
    for (QLineEdit* boks : { Pakkenr, KundeNavn, Adresse, Adresse2, Poststed, DeresRef, Fakturadato })
        connect(boks, &QLineEdit::textChanged, this, Kommando(this, &TOrdreskjerm::lesHode));
    for (QDateEdit* boks : { Ordredato, Levertdato })
        connect(boks, &QDateEdit::dateChanged, this, Kommando(this, &TOrdreskjerm::lesHode));
    for (TNumEdit* boks : { Kundenr, BetBet })
        connect(boks, &TNumEdit::valueChanged, this, Kommando(this, &TOrdreskjerm::lesHode));
    connect(Selger, &QComboBox::currentIndexChanged, this, Kommando(this, &TOrdreskjerm::lesHode));
    connect(Betalt, &QCheckBox::toggled, this, Kommando(this, &TOrdreskjerm::lesHode));
}

void TOrdreskjerm::lesHode()
{
    // While visHode is filling the controls, each setText or setDate would otherwise write a
    // half-shown header back into the model.
    if (m_viserHode)
        return;
    Ordrehode h = m_dokument.hode();
    // An issued document keeps what it was issued with, whatever a box shows.
    if (m_fakturamodus) {
        // In invoice mode the paid mark is the only thing taken from the controls; every other
        // header field stays as stored.
        h.betalt = Betalt->isChecked();
        m_dokument.settHode(h);
        return;
    }
    h.ordredato = Ordredato->date();
    // The combo's index is an index into the cached Selgerliste. An index outside it, such as -1
    // from an empty combo, gives seller 0, which KontrollerOrdre reports as a missing seller.
    const int i = Selger->currentIndex();
    const QVector<RSelger>& selgere = m_data.tilstand().Selgerliste;
    h.selger = i >= 0 && i < selgere.size() ? selgere[i].Selgerid : 0;
    h.levdato = Levertdato->date();
    h.pakkenr = Pakkenr->text();
    h.kundenr = Kundenr->intValue();
    h.kundenavn = KundeNavn->text();
    h.kundeadresse = Adresse->text();
    h.kundeadresse2 = Adresse2->text();
    h.kundepoststed = Poststed->text();
    h.deresref = DeresRef->text();
    // The invoice date goes in as typed text; LagreOrdre catches an invalid one when storing and
    // returns the focus to this box.
    h.fakturadato = Fakturadato->text();
    h.betalt = Betalt->isChecked();
    h.betbet = BetBet->intValue();
    m_dokument.settHode(h);
}

void TOrdreskjerm::visHode()
{
    const Ordrehode& h = m_dokument.hode();
    // Raised before the first control changes and lowered at the end, so the change signals from
    // this filling are ignored by lesHode.
    m_viserHode = true;
    Ordrenr->setValue(h.ordrenr);
    f_ordrenr->setValue(h.ordrenr);
    Ordredato->setDate(h.ordredato);
    f_Ordredato->setText(DatoTilTekst(h.ordredato));
    // FinnSelger's index is used both for the combo and to index Selgerliste directly, so this
    // step is skipped when the list is empty.
    if (!m_data.tilstand().Selgerliste.isEmpty()) {
        const int i = FinnSelger(m_data.tilstand(), h.selger);
        Selger->setCurrentIndex(i);
        f_Selger->setText(m_data.tilstand().Selgerliste[i].navn);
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
    Fakturadato->setText(h.fakturadato);
    Betalt->setChecked(h.betalt);
    BetBet->setValue(h.betbet);
    Edit1->setText(DatoTilTekst(h.forfall));
    // The title changes only for an invoice; an order keeps the title it already has.
    if (h.fakturanr > 0)
        setWindowTitle(QStringLiteral("Faktura nr. ") + QString::number(h.fakturanr));
    m_viserHode = false;
}

void TOrdreskjerm::visDokument(const Ordredokument& dokument)
{
    // The document is shown first, then read back from the controls, so the model holds exactly
    // what the editor shows.
    m_dokument = dokument;
    visHode();
    visInnbetalinger();
    visPurringer();
    // A seller that is not in the cache shows as the first one, and storing writes that one;
    // that is no change of the user's.
    lesHode();
    // The read-back by lesHode can make the document count as changed. A document that came in
    // unchanged is marked unchanged again, so closing without an edit leaves nothing to store.
    if (!dokument.endret())
        m_dokument.settUendret();
    VisOrdreLinjer(0);
}

bool TOrdreskjerm::taOverInntasting()
{
    // A number the boxes cannot take is said once, and stops what was asked for.
    for (TNumEdit* boks : { Kundenr, BetBet })
        if (!boks->canTakeText())
            return boks->commit();
    // Moving the focus takes over a customer number still being typed; where that box cannot
    // give the focus away, or the text was put there without it, the check runs directly.
    if (Kundenr->hasFocus())
        fokus(KundeNavn);
    // If the focus did not move, or the number was set without focus, the customer check is run
    // directly.
    if (Kundenr->hasFocus() || Kundenr->hasUncommittedText())
        KundenrExit();
    for (TNumEdit* boks : { Kundenr, BetBet })
        if (!boks->commit())
            return false;
    // Only after both number boxes have committed does the header go into the model.
    lesHode();
    return true;
}

void TOrdreskjerm::KundenrEnter()
{
    // The value held on entry lets kundenrKontroll skip the lookup when the number was left
    // unchanged.
    m_kundeid = Kundenr->intValue();
}

void TOrdreskjerm::KundenrExit()
{
    // A number that cannot be committed stops here; the customer fields are left as they are.
    if (!Kundenr->commit())
        return;
    kundenrKontroll();
}

void TOrdreskjerm::kundenrKontroll()
{
    // A read-only number box is never checked or cleared.
    if (Kundenr->isNumReadOnly())
        return;
    const int n = Kundenr->intValue();
    // Only 9999 to 49999 count as customer numbers. For example, 5000 or 0 clears the number, the
    // payment terms and the name and address boxes, while 10001 goes on to the lookup.
    if (n < 9999 || n > 49999) {
        Kundenr->setValue(0);
        BetBet->setValue(0);
        for (QLineEdit* b : { KundeNavn, Adresse, Adresse2, Poststed })
            b->clear();
        settKundefelt(false);
        return;
    }
    // When the number is unchanged since the box got the focus, there is no lookup, so a name or
    // address typed over by hand is kept.
    if (n == m_kundeid)
        return;
    std::optional<Kundeinfo> kunde;
    try {
        // A failed lookup is shown, and the boxes keep what they hold.
        kunde = FinnKunde(m_data, n);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    // An unknown number keeps what was typed, but turns the customer fields off.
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
    // No number means the user chose nothing, and the editor is left unchanged.
    const std::optional<int> nr = m_hooks.velgKunde(this);
    if (!nr)
        return;
    Kundenr->setValue(*nr);
    // The number is checked against the m_kundeid held before the choice. m_kundeid is then
    // updated, so that later leaving the box does not look the customer up again.
    kundenrKontroll();
    m_kundeid = Kundenr->intValue();
    fokus(BetBet);
}

void TOrdreskjerm::Opprettnykunde1Click()
{
    if (!m_hooks.opprettKunde || m_fakturamodus)
        return;
    int forslag = 10001;
    try {
        forslag = FinnNesteKontonr(m_data);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    const std::optional<Kundefelt> kunde = m_hooks.opprettKunde(this, forslag);
    if (!kunde)
        return;
    try {
        // The customer is written to the tables before the editor shows it. If that write fails,
        // the editor keeps its old customer.
        OpprettKunde(m_data, *kunde);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    // The caller reads this flag through kundeOpprettet.
    m_kundeOpprettet = true;
    Kundenr->setValue(kunde->kontonr);
    // Setting m_kundeid here keeps kundenrKontroll from looking up the customer that was just
    // created.
    m_kundeid = kunde->kontonr;
    KundeNavn->setText(kunde->navn.trimmed());
    Adresse->setText(kunde->adresse.trimmed());
    Adresse2->setText(kunde->adresse2.trimmed());
    Poststed->setText(kunde->poststed.trimmed());
    BetBet->setValue(kunde->betbet);
    settKundefelt(true);
    fokus(DeresRef);
}

bool TOrdreskjerm::KontrollerOrdre(bool lagring)
{
    // The result is reversed: true means "stop". A box that could not take its text has already
    // said so, so no second message follows.
    if (!taOverInntasting())
        return true;
    const Ordrehode& h = m_dokument.hode();
    const Ordrekontroll k = ::KontrollerOrdre(h.selger != 0, h.kundenr, m_dokument.antallLinjer());
    // No problems gives false, and the caller goes on to store, invoice or print.
    if (!k.harProblemer())
        return false;
    Meldinger::pip();
    // The focus goes to the control named by the check, so the user lands on what must be fixed.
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

bool TOrdreskjerm::LagreOrdre()
{
    // An empty Fakturering stores without invoicing.
    return LagreOrdre(Fakturering {});
}

bool TOrdreskjerm::LagreOrdre(const Fakturering& fakturering)
{
    if (!taOverInntasting())
        return false;
    Lagringsresultat r;
    try {
        // Invoice mode stores only the paid mark through LagreBetalt; order mode stores the whole
        // document, invoicing it when `fakturering` says so.
        r = m_fakturamodus ? LagreBetalt(m_data, m_dokument) : ::LagreOrdre(m_data, m_dokument, fakturering);
    } catch (const UgyldigFakturadato&) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Fakturadatoen må være en gyldig dato på formen dd.mm.åååå."));
        fokus(Fakturadato);
        return false;
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return false;
    }
    // The numbers and dates given by the store become the model's. The stored avtrykk is kept as
    // well, and visHode then shows the new numbers and the invoice title.
    m_dokument.settLagret(r.ordrenr, r.fakturanr, r.fakturadato, r.forfall);
    m_dokument.settLagretAvtrykk(r.avtrykk);
    visHode();
    return true;
}

void TOrdreskjerm::LagreKnappClick()
{
    if (KontrollerOrdre(true))
        return;
    // accept() ends the modal run; the caller then reads the stored document.
    if (LagreOrdre())
        accept();
}

void TOrdreskjerm::FakturaKnappClick()
{
    // An invoice is never invoiced again.
    if (m_fakturamodus || m_dokument.erFaktura())
        return;
    if (KontrollerOrdre(false))
        return;
    if (!Meldinger::sporJaNei(this, QStringLiteral("Fakturere"),
                              QStringLiteral("Er du sikker på at du vil fakturere denne ordren?")))
        return;
    // forsteNummer starts at 1 and is asked for only when NesteFakturanr gives 1; the store is
    // dated today.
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
            // An answer below 1, such as 0, brings the warning and the question again.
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
    // Printing takes place only after a successful store, with the third argument true in order
    // mode.
    if (m_hooks.skrivUt)
        m_hooks.skrivUt(this, m_dokument, !m_fakturamodus);
}

void TOrdreskjerm::EhfKnappClick()
{
    if (!m_fakturamodus)
        return;
    // The file is written from the stored document, so what was changed is stored first, as
    // before printing.
    if (KontrollerOrdre(false))
        return;
    if (!LagreOrdre())
        return;
    // The electronic invoice is written by order number from the stored row.
    LagreSomEhf(this, m_data, m_dokument.hode().ordrenr);
}

void TOrdreskjerm::visInnbetalinger()
{
    const int fakturanr = m_dokument.hode().fakturanr;
    // Payments are read only in invoice mode and with an invoice number; otherwise the list is
    // empty and the label is hidden.
    const QList<Innbetaling> liste = m_fakturamodus && fakturanr > 0 ? LesInnbetalinger(m_data, fakturanr) : QList<Innbetaling>();
    Innbetalinger->setVisible(!liste.isEmpty());
    if (liste.isEmpty())
        return;
    QStringList deler;
    for (const Innbetaling& b : liste)
        deler << QStringLiteral("%1 kr %2").arg(DatoTilTekst(b.dato), BelopTilTekst(Belop(b.titusendeler), 2));
    // The rest to pay comes from the stored payment status, not from the editor's totals.
    const Betalingsstatus s = LesBetalingsstatus(m_data, fakturanr);
    Innbetalinger->setText(QStringLiteral("Innbetalt: %1. Rest å betale: kr %2.")
                               .arg(deler.join(QStringLiteral(", ")), BelopTilTekst(Belop(s.rest()), 2)));
}

void TOrdreskjerm::EpostKnappClick()
{
    if (!m_fakturamodus || !m_hooks.sendEpost)
        return;
    // What goes out is the stored invoice: a change made here is stored first.
    if (m_dokument.endret() && !LagreOrdre())
        return;
    m_hooks.sendEpost(this, m_dokument.hode().ordrenr);
}

void TOrdreskjerm::InnbetalingKnappClick()
{
    if (!m_fakturamodus)
        return;
    // A paid mark changed here is stored first, so that the payment finds the invoice as shown.
    if (m_dokument.endret() && !LagreOrdre())
        return;
    const int ordrenr = m_dokument.hode().ordrenr;
    // If no payment was registered, the editor stays as it was.
    if (!RegistrerInnbetalingFor(this, m_data, ordrenr))
        return;
    // The payment may have marked the invoice paid: the editor takes the stored row as its own.
    const Betalingsstatus s = LesBetalingsstatus(m_data, m_dokument.hode().fakturanr);
    Ordrehode h = m_dokument.hode();
    h.betalt = s.betalt;
    m_dokument.settHode(h);
    m_dokument.settLagretAvtrykk(LagretAvtrykk(m_data, ordrenr));
    // Raising m_viserHode keeps the toggled signal from running lesHode and counting the stored
    // mark as a user's change.
    m_viserHode = true;
    Betalt->setChecked(s.betalt);
    m_viserHode = false;
    // The model now matches the stored row, so there is nothing left to store.
    m_dokument.settUendret();
    visInnbetalinger();
}
