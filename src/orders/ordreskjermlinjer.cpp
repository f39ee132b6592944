// TOrdreskjerm: the line entry, the line list and its totals, all changes going to the model.
#include "orders/ordreskjerm.h"

#include "core/tdata.h"
#include "orders/ordrelinjeliste.h"
#include "orders/ordrelinjer.h"
#include "orders/ordreoppslag.h"
#include "orders/tekstlinjeskjerm.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

} // namespace

// Rebuilds the whole list from m_dokument's lines, makes row `id` current, then refreshes the
// totals, the customer fields and the line buttons, so every change to the model ends with a call
// here.
void TOrdreskjerm::VisOrdreLinjer(int id)
{
    // If the totals cannot be computed, the warning is shown and the default-constructed
    // Ordresummer is displayed, but the lines are still listed.
    Ordresummer summer;
    try {
        summer = m_dokument.summer();
    } catch (const BelopFeil& feil) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), feil.melding());
    }
    const QVector<ROlinje>& linjer = m_dokument.linjer();
    // Updates are held off while the list is cleared and refilled in one batch, then turned back
    // on.
    Ordrelinjer->setUpdatesEnabled(false);
    Ordrelinjer->clear();
    QList<QTreeWidgetItem*> rader;
    rader.reserve(linjer.size());
    for (const ROlinje& l : linjer) {
        auto* rad = new QTreeWidgetItem(LinjeKolonner(l));
        for (int k : { 2, 4, 5, 6, 7 })
            rad->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        rader << rad;
    }
    Ordrelinjer->addTopLevelItems(rader);
    Ordrelinjer->setUpdatesEnabled(true);
    // An `id` out of range falls back to the first row; for example, deleting row 3 of four leaves
    // three rows, 3 is not below 3, so row 0 becomes current. An empty list leaves no row current.
    if (id >= 0 && id < rader.size())
        Ordrelinjer->setCurrentItem(rader[id]);
    else if (!rader.isEmpty())
        Ordrelinjer->setCurrentItem(rader.first());

    const Summetekster t = SummerSomTekst(summer);
    Netto->setText(t.netto);
    Mvagrlag->setText(t.mvagrlag);
    mva->setText(t.mva);
    totalt->setText(t.totalt);
    Fortj->setText(t.fortj);
    db->setText(t.dg);
    // Passes whether the header holds a customer number above zero.
    settKundefelt(m_dokument.hode().kundenr > 0);
    settLinjeknapper();
}

void TOrdreskjerm::settLinjeknapper()
{
    // Edit and delete are offered only outside invoice mode and when a row is both current and
    // selected.
    const bool valgt = !m_fakturamodus && Ordrelinjer->currentItem() != nullptr
        && !Ordrelinjer->selectedItems().isEmpty();
    for (QAction* a : { RedigerLinjeKnapp, SlettBilagLinje, MenyEndre, MenySlett })
        a->setEnabled(valgt);
}

void TOrdreskjerm::OrdrelinjerSelectItem()
{
    settLinjeknapper();
}

// Besides clearing the boxes, linjeid -1 makes the next LagreLinjeClick append a line rather than
// replace one.
void TOrdreskjerm::NyLinjeKnappClick()
{
    if (m_fakturamodus)
        return;
    LagreLinje->setEnabled(false);
    Varenr->clear();
    Beskrivelse->clear();
    Enhet->clear();
    Antall->setValue(0);
    Pris->setValue(0);
    rabatt->setValue(0);
    m_inntasting.linjeid = -1;
    fokus(Varenr);
}

// While the product-number box has the focus, the product-search button is the default button;
// VarenrExit hands the default back to LagreLinje.
void TOrdreskjerm::VarenrEnter()
{
    settStandardknapp(AdvGlowButton1);
}

void TOrdreskjerm::VarenrExit()
{
    settStandardknapp(LagreLinje);
    // m_ignorerVarenrExit is set while RedigerLinjeKnappClick fills the boxes, so a stored line's
    // price is not replaced by the product's current one.
    if (m_ignorerVarenrExit || m_fakturamodus)
        return;
    const QString nr = Varenr->text().trimmed();
    if (nr.isEmpty())
        return;
    // A lookup error is shown and the entry is left as it stands.
    std::optional<Vareinfo> vare;
    try {
        vare = FinnVare(m_data, nr);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    if (!vare) {
        // Said, and kept in the box to be put right, rather than emptied without a word.
        LagreLinje->setEnabled(false);
        Meldinger::advarsel(this, QStringLiteral("Feil"), QStringLiteral("Finner ikke varenr. %1.").arg(nr));
        fokus(Varenr);
        // After the box has finished losing the focus, which clears a selection.
        QMetaObject::invokeMethod(Varenr, &QLineEdit::selectAll, Qt::QueuedConnection);
        return;
    }
    // The product id, cost and VAT rate live only in m_inntasting until LagreLinjeClick copies
    // them into the line.
    m_inntasting.vareid = vare->vareid;
    m_inntasting.kostpris = vare->kostpris;
    m_inntasting.moms = VarensMvaSats(m_data.tilstand(), vare->mvakode);
    Varenr->setText(vare->varenr);
    Beskrivelse->setText(vare->varenavn);
    Enhet->setText(vare->enhet);
    Pris->setBelop(vare->utpris);
    // The quantity becomes 1 only when its box commits and holds zero, so a quantity already typed
    // is kept.
    if (Antall->commit() && Antall->belop() == Belop(0))
        Antall->setValue(1);
    LagreLinje->setEnabled(true);
    fokus(Antall);
}

// The chosen product number goes through VarenrExit exactly as if it had been typed.
void TOrdreskjerm::AdvGlowButton1Click()
{
    if (!m_hooks.velgVare || m_fakturamodus)
        return;
    const std::optional<QString> nr = m_hooks.velgVare(this, Varenr->text().trimmed());
    if (!nr)
        return;
    Varenr->setText(*nr);
    VarenrExit();
}

// Every number box must commit and a product number must be present; a zero quantity sends the
// focus back to Antall and stores nothing.
void TOrdreskjerm::LagreLinjeClick()
{
    if (m_fakturamodus)
        return;
    for (TNumEdit* t : { Antall, Pris, rabatt })
        if (!t->commit())
            return;
    if (Varenr->text().trimmed().isEmpty())
        return;
    ROlinje ny;
    ny.antall = Antall->belop();
    ny.pris = Pris->belop();
    ny.rabatt = rabatt->belop();
    if (ny.antall == Belop(0)) {
        fokus(Antall);
        return;
    }
    ny.vareid = m_inntasting.vareid;
    ny.varenr = Varenr->text();
    ny.beskrivelse = Beskrivelse->text();
    ny.enhet = Enhet->text();
    ny.mva = m_inntasting.moms;
    ny.kostpris = m_inntasting.kostpris;

    // A linjeid that is -1 or past the end appends, and `vist` takes the new index; any other
    // value replaces that line in place.
    const int rad = m_inntasting.linjeid;
    int vist = rad;
    try {
        // A line whose amount or totals cannot be held is refused, not half taken.
        if (rad < 0 || rad >= m_dokument.antallLinjer())
            vist = m_dokument.leggTilLinje(ny);
        else
            m_dokument.erstattLinje(rad, ny);
    } catch (const BelopFeil& feil) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), feil.melding());
        fokus(Antall);
        return;
    }
    LagreLinje->setEnabled(false);
    m_inntasting.linjeid = vist;
    VisOrdreLinjer(vist);
    NyLinjeKnappClick();
}

// Gives the current row's index only outside invoice mode and only when the row is a document
// line; otherwise -1, which makes edit and delete do nothing.
int TOrdreskjerm::endreligLinjerad() const
{
    QTreeWidgetItem* valgt = Ordrelinjer->currentItem();
    if (m_fakturamodus || !valgt)
        return -1;
    const int rad = Ordrelinjer->indexOfTopLevelItem(valgt);
    return rad < m_dokument.antallLinjer() ? rad : -1;
}

void TOrdreskjerm::RedigerLinjeKnappClick()
{
    const int rad = endreligLinjerad();
    if (rad < 0)
        return;
    m_inntasting.linjeid = rad;
    const ROlinje l = m_dokument.linjer()[rad];
    m_inntasting.vareid = l.vareid;
    // A product line goes back into the entry boxes and is stored again by LagreLinjeClick; a text
    // line is edited in the text dialog and changed at once.
    if (l.erVarelinje()) {
        m_ignorerVarenrExit = true;
        Varenr->setText(l.varenr);
        Beskrivelse->setText(l.beskrivelse);
        Enhet->setText(l.enhet);
        Antall->setBelop(l.antall);
        Pris->setBelop(l.pris);
        rabatt->setBelop(l.rabatt);
        fokus(Antall);
        m_ignorerVarenrExit = false;
        LagreLinje->setEnabled(true);
        // The stored line's VAT rate and cost are kept, so saving it again does not take the
        // product's current values.
        m_inntasting.moms = l.mva;
        m_inntasting.kostpris = l.kostpris;
        return;
    }
    TTekstLinjeSkjerm skjerm(this);
    skjerm.Tekst->setText(l.beskrivelse);
    if (skjerm.exec() != QDialog::Accepted)
        return;
    m_dokument.endreTekst(rad, skjerm.Tekst->text());
    VisOrdreLinjer(rad);
    NyLinjeKnappClick();
}

void TOrdreskjerm::SlettBilagLinjeClick()
{
    const int rad = endreligLinjerad();
    if (rad < 0)
        return;
    m_dokument.slettLinje(rad);
    VisOrdreLinjer(rad);
    NyLinjeKnappClick();
}

void TOrdreskjerm::TekstlinjeKnappClick()
{
    if (m_fakturamodus)
        return;
    TTekstLinjeSkjerm skjerm(this);
    if (skjerm.exec() != QDialog::Accepted)
        return;
    // The index of the new text line becomes the current row.
    VisOrdreLinjer(m_dokument.leggTilTekstlinje(skjerm.Tekst->text()));
    NyLinjeKnappClick();
}

void TOrdreskjerm::OrdrelinjerDragDrop(int tilRad)
{
    // The order of an issued invoice's lines is part of it as issued.
    if (m_fakturamodus)
        return;
    QTreeWidgetItem* valgt = Ordrelinjer->currentItem();
    // The dragged row is the current one; kanSlippes judges it against the target and the line
    // count before the two are swapped.
    const int fra = valgt ? Ordrelinjer->indexOfTopLevelItem(valgt) : -1;
    if (!TOrdrelinjeliste::kanSlippes(fra, tilRad, m_dokument.antallLinjer()))
        return;
    m_dokument.byttLinjer(fra, tilRad);
    VisOrdreLinjer(tilRad);
}

void TOrdreskjerm::Opprettnyttprosjekt1Click()
{
    // The dialog only gathers the fields; OpprettVare writes the product row, and its number is
    // then looked up as if typed.
    if (!m_hooks.opprettVare || m_fakturamodus)
        return;
    const std::optional<Varefelt> vare = m_hooks.opprettVare(this);
    if (!vare)
        return;
    QString nr;
    try {
        nr = OpprettVare(m_data, *vare);
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
        return;
    }
    m_vareOpprettet = true;
    Varenr->setText(nr);
    VarenrExit();
}

// Replaces the price with NettoFraBrutto of it at the entry's VAT rate, once the box has
// committed.
void TOrdreskjerm::rekkframva1Click()
{
    if (!Pris->commit())
        return;
    Pris->setBelop(NettoFraBrutto(Pris->belop(), m_inntasting.moms));
}
