// TOrdreskjerm: the line entry, the line list and its totals.
#include "orders/ordreskjerm.h"

#include "core/tdata.h"
#include "orders/ordrelinjeliste.h"
#include "orders/tekstlinjeskjerm.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

Belop verdi(const TNumEdit* boks)
{
    return Belop::fraDouble(boks->value());
}

} // namespace

void TOrdreskjerm::VisOrdreLinjer(int id)
{
    Ordresummer summer;
    try {
        summer = BeregnSummer(olinje);
    } catch (const BelopFeil& feil) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), feil.melding());
    }
    Ordrelinjer->setUpdatesEnabled(false);
    Ordrelinjer->clear();
    QList<QTreeWidgetItem*> rader;
    rader.reserve(olinje.size());
    for (const ROlinje& l : olinje) {
        auto* rad = new QTreeWidgetItem(LinjeKolonner(l));
        for (int k : { 2, 4, 5, 6, 7 })
            rad->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        rader << rad;
    }
    Ordrelinjer->addTopLevelItems(rader);
    Ordrelinjer->setUpdatesEnabled(true);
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
    settKundefelt(qRound64(Kundenr->value()) > 0);
    settLinjeknapper();
}

void TOrdreskjerm::settLinjeknapper()
{
    const bool valgt = !m_fakturamodus && Ordrelinjer->currentItem() != nullptr
        && !Ordrelinjer->selectedItems().isEmpty();
    for (QAction* a : { RedigerLinjeKnapp, SlettBilagLinje, MenyEndre, MenySlett })
        a->setEnabled(valgt);
}

void TOrdreskjerm::OrdrelinjerSelectItem()
{
    settLinjeknapper();
}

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
    linjeid = -1;
    fokus(Varenr);
}

void TOrdreskjerm::VarenrEnter()
{
    settStandardknapp(AdvGlowButton1);
}

void TOrdreskjerm::VarenrExit()
{
    settStandardknapp(LagreLinje);
    if (m_ignorerVarenrExit || m_fakturamodus)
        return;
    const QString nr = Varenr->text().trimmed();
    if (nr.isEmpty())
        return;
    const std::optional<Vareinfo> vare = FinnVare(m_data, nr);
    if (!vare) {
        Varenr->clear();
        LagreLinje->setEnabled(false);
        return;
    }
    vareid = vare->vareid;
    linje.kostpris = vare->kostpris;
    moms = VarensMvaSats(vare->mvakode);
    linje.mva = moms;
    Varenr->setText(vare->varenr);
    Beskrivelse->setText(vare->varenavn);
    Enhet->setText(vare->enhet);
    Pris->setValue(vare->utpris.tilDouble());
    Antall->commit();
    if (verdi(Antall) == Belop(0))
        Antall->setValue(1);
    LagreLinje->setEnabled(true);
    fokus(Antall);
}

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

void TOrdreskjerm::LagreLinjeClick()
{
    if (m_fakturamodus)
        return;
    for (TNumEdit* t : { Antall, Pris, rabatt })
        t->commit();
    if (Varenr->text().trimmed().isEmpty())
        return;
    ROlinje ny;
    try {
        ny.antall = verdi(Antall);
        ny.pris = verdi(Pris);
        ny.rabatt = verdi(rabatt);
        ny.netto = LinjeNetto(ny.antall, ny.pris, ny.rabatt);
    } catch (const BelopFeil& feil) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), feil.melding());
        fokus(Antall);
        return;
    }
    if (ny.antall == Belop(0)) {
        fokus(Antall);
        return;
    }
    ny.vareid = vareid;
    ny.varenr = Varenr->text();
    ny.beskrivelse = Beskrivelse->text();
    ny.enhet = Enhet->text();
    ny.mva = moms;
    ny.kostpris = linje.kostpris;

    QVector<ROlinje> linjer = olinje;
    int rad = linjeid;
    if (rad < 0 || rad >= linjer.size()) {
        linjer.append(ny);
        rad = static_cast<int>(linjer.size() - 1);
    } else {
        linjer[rad] = ny;
    }
    try {
        BeregnSummer(linjer); // a line whose totals cannot be held is refused, not half taken
    } catch (const BelopFeil& feil) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), feil.melding());
        return;
    }
    LagreLinje->setEnabled(false);
    linje = ny;
    olinje = linjer;
    linjeid = rad;
    VisOrdreLinjer(rad);
    NyLinjeKnappClick();
    endret = true;
}

int TOrdreskjerm::endreligLinjerad() const
{
    QTreeWidgetItem* valgt = Ordrelinjer->currentItem();
    if (m_fakturamodus || !valgt)
        return -1;
    const int rad = Ordrelinjer->indexOfTopLevelItem(valgt);
    return rad < olinje.size() ? rad : -1;
}

void TOrdreskjerm::RedigerLinjeKnappClick()
{
    const int rad = endreligLinjerad();
    if (rad < 0)
        return;
    linjeid = rad;
    const ROlinje l = olinje[rad];
    vareid = l.vareid;
    if (l.erVarelinje()) {
        m_ignorerVarenrExit = true;
        Varenr->setText(l.varenr);
        Beskrivelse->setText(l.beskrivelse);
        Enhet->setText(l.enhet);
        Antall->setValue(l.antall.tilDouble());
        Pris->setValue(l.pris.tilDouble());
        rabatt->setValue(l.rabatt.tilDouble());
        fokus(Antall);
        m_ignorerVarenrExit = false;
        LagreLinje->setEnabled(true);
        moms = l.mva;
        linje.mva = l.mva;
        linje.kostpris = l.kostpris;
        return;
    }
    TTekstLinjeSkjerm skjerm(this);
    skjerm.Tekst->setText(l.beskrivelse);
    if (skjerm.exec() != QDialog::Accepted)
        return;
    olinje[rad].beskrivelse = skjerm.Tekst->text();
    VisOrdreLinjer(rad);
    NyLinjeKnappClick();
    endret = true;
}

void TOrdreskjerm::SlettBilagLinjeClick()
{
    const int rad = endreligLinjerad();
    if (rad < 0)
        return;
    olinje.removeAt(rad);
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
    olinje.append(Tekstlinje(skjerm.Tekst->text()));
    VisOrdreLinjer(static_cast<int>(olinje.size() - 1));
    NyLinjeKnappClick();
    endret = true;
}

void TOrdreskjerm::OrdrelinjerDragDrop(int tilRad)
{
    QTreeWidgetItem* valgt = Ordrelinjer->currentItem();
    const int fra = valgt ? Ordrelinjer->indexOfTopLevelItem(valgt) : -1;
    if (!TOrdrelinjeliste::kanSlippes(fra, tilRad, static_cast<int>(olinje.size())))
        return;
    const ROlinje mellom = olinje[fra];
    olinje[fra] = olinje[tilRad];
    olinje[tilRad] = mellom;
    VisOrdreLinjer(tilRad);
}

void TOrdreskjerm::Opprettnyttprosjekt1Click()
{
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

void TOrdreskjerm::rekkframva1Click()
{
    Pris->commit();
    Pris->setValue(NettoFraBrutto(verdi(Pris), moms).tilDouble());
}
