// The lists of the main window: loading, selecting, and what the selection enables.
#include "mainwindow/hovedskjerm.h"

#include "core/tdata.h"
#include "mainwindow/listemodell.h"
#include "mainwindow/listeuthenting.h"
#include "platform/kommando.h"
#include "platform/stil.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

// True exactly when valgtRad finds a selected row. Each list's selection passes through here to
// become the bool that the *SelectItem methods take.
bool THovedSkjerm::listeHarValg(const QTreeView* liste) const
{
    return valgtRad(liste) >= 0;
}

// Returns the row of the first selected index, or -1 when nothing is selected. nyListe makes every
// list single-selection by whole rows, so at most one row can be in selectedRows.
int THovedSkjerm::valgtRad(const QTreeView* liste) const
{
    const QModelIndexList rader = liste->selectionModel()->selectedRows();
    return rader.isEmpty() ? -1 : rader.first().row();
}

void THovedSkjerm::velgRad(QTreeView* liste, int rad, bool rullInn)
{
    // A row outside 0..rowCount()-1 does nothing and leaves the selection as it is. So a load with
    // nothing to select, or an empty list, is harmless here.
    if (rad < 0 || rad >= liste->model()->rowCount())
        return;
    const QModelIndex indeks = liste->model()->index(rad, 0);
    // ClearAndSelect together with Rows replaces any earlier selection with the whole row and
    // makes it the current index. Keyboard movement then continues from it, and selectionChanged
    // reaches the connected *SelectItem handler.
    liste->selectionModel()->setCurrentIndex(indeks, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (rullInn)
        liste->scrollTo(indeks);
}

// Reads the customer rows for `kontonr` and selects the row that HentKunderader reports. Painting
// stays off while rows and selection change, so the list repaints once. The final call sets the
// buttons from the result even when no selectionChanged was emitted, as with an empty list.
void THovedSkjerm::HentKundeListe(int kontonr)
{
    // Tables found damaged while a dialog was open: nothing is read until a restore.
    if (bareGjenoppretting())
        return;
    Listeutvalg utvalg = HentKunderader(m_data, kontonr);
    Kundeliste->setUpdatesEnabled(false);
    // Only the customer model also receives utvalg.etterleser. Its read errors come back through
    // the lesefeil signal wired in byggKundepanel.
    m_kundemodell->settRader(std::move(utvalg.rader), std::move(utvalg.etterleser));
    velgRad(Kundeliste, utvalg.valgt, true);
    Kundeliste->setUpdatesEnabled(true);
    KundelisteSelectItem(listeHarValg(Kundeliste));
}

// An emptied model has no selection, so the selection-bound buttons and menu items are switched
// off directly.
void THovedSkjerm::TomKundeliste()
{
    m_kundemodell->tom();
    KundelisteSelectItem(false);
}

void THovedSkjerm::HentVareListe(int vareid)
{
    if (bareGjenoppretting())
        return;
    // Cleared before the read. If HentVarerader throws, m_idindex holds no ids of the old list,
    // and valgtId then returns 0 for every row.
    m_idindex.clear();
    Listeutvalg utvalg = HentVarerader(m_data, vareid);
    // The ids are taken before the rows are moved into the model. Row r of the list corresponds to
    // m_idindex[r], which valgtId relies on.
    m_idindex = utvalg.rader.ider();
    ProduktListe->setUpdatesEnabled(false);
    m_varemodell->settRader(std::move(utvalg.rader));
    ProduktListe->setUpdatesEnabled(true);
    velgRad(ProduktListe, utvalg.valgt, true);
    ProduktListeSelectItem(listeHarValg(ProduktListe));
    // Focus moves to the list only while the product view is on screen.
    if (ProduktListe->isVisible())
        ProduktListe->setFocus();
}

void THovedSkjerm::HentOrdreListe(int id)
{
    if (bareGjenoppretting())
        return;
    // Visningsvalg index 0 is "Ordreliste" and 1 is "Fakturaliste". This hidden combo box alone
    // decides which of the two lists the order panel shows.
    const bool faktura = Visningsvalg->currentIndex() != 0;
    FakturaPanel->setVisible(faktura);
    m_ordremodell->settOverskrift(0, faktura ? QStringLiteral("Fakturanr") : QStringLiteral("Ordrenr"));
    // m_rader[2] is "&Ordre" and m_rader[3] is "&Faktura", so the title bar follows the kind of
    // list.
    settTittel(m_rader[faktura ? 3 : 2]);
    // New and delete exist only for orders. EHF, payment, e-mail and reminder exist only for
    // invoices.
    ordre_NyKnapp->setVisible(!faktura);
    ordre_InaktiverKnapp->setVisible(!faktura);
    Ordre_ehfKnapp->setVisible(faktura);
    Ordre_innbetalingKnapp->setVisible(faktura);
    Ordre_epostKnapp->setVisible(faktura);
    Ordre_purringKnapp->setVisible(faktura);
    const QString sok = faktura ? QStringLiteral("Søk etter faktura") : QStringLiteral("Søk etter ordre");
    Ordre_hentKnapp->setText(sok);
    Ordre_hentKnapp->setToolTip(sok);
    const QString rediger = faktura ? QStringLiteral("Rediger faktura (CTRL+E)") : QStringLiteral("Rediger ordre (CTRL+E)");
    ordre_RedigerKnapp->setText(rediger);
    ordre_RedigerKnapp->setToolTip(rediger);

    m_idindex.clear();
    // The bound keeps the cast inside the five filters. An index of -1, which a combo box reports
    // when nothing is current, reads as 0, "Ubetalte".
    const auto filter = static_cast<Fakturafilter>(qBound(0, FakturaVisning->currentIndex(), 4));
    Listeutvalg utvalg = HentOrdrerader(m_data, faktura, filter, id, m_idag());
    m_idindex = utvalg.rader.ider();
    OrdreListe->setUpdatesEnabled(false);
    m_ordremodell->settRader(std::move(utvalg.rader));
    // The columns from OrdrelisteKolonner up to FakturalisteKolonner belong to the invoice list
    // only and are hidden for orders.
    for (int k = OrdrelisteKolonner; k < FakturalisteKolonner; ++k)
        OrdreListe->setColumnHidden(k, !faktura);
    // false: the order list selects its row without scrolling to it.
    velgRad(OrdreListe, utvalg.valgt, false);
    OrdreListe->setUpdatesEnabled(true);
    OrdreListeSelectItem(listeHarValg(OrdreListe));
}

void THovedSkjerm::KundelisteSelectItem(bool selected)
{
    // The toolbar buttons always follow the selection. The shared "&Rediger" items follow it only
    // while this panel is visible, so a reload behind another view leaves that view's menu state
    // alone.
    for (QAction* a : { Kunde_RedigerKnapp, Kunde_InaktiverKnapp, Kunde_ordreKnapp })
        a->setEnabled(selected);
    if (!kundepanel->isHidden()) {
        settAktiv(MenyEndre, selected);
        settAktiv(MenySlett, selected);
    }
}

void THovedSkjerm::ProduktListeSelectItem(bool selected)
{
    for (QAction* a : { produkt_RedigerKnapp, produkt_InaktiverKnapp })
        a->setEnabled(selected);
    if (!ProduktPanel->isHidden()) {
        settAktiv(MenyEndre, selected);
        settAktiv(MenySlett, selected);
    }
}

void THovedSkjerm::OrdreListeSelectItem(bool selected)
{
    // Ordre_purringKnapp is not in this list. It is created enabled and works whatever row is
    // selected.
    for (QAction* a : { ordre_RedigerKnapp, ordre_InaktiverKnapp, Ordre_utskriftKnapp, Ordre_ehfKnapp, Ordre_innbetalingKnapp,
                        Ordre_epostKnapp })
        a->setEnabled(selected);
    if (!OrdrePanel->isHidden()) {
        settAktiv(MenyEndre, selected);
        settAktiv(MenySlett, selected);
        // EHF, payment and e-mail in the menu need both a selected row and the invoice list. In
        // the order list they stay disabled even with a selection.
        settAktiv(MenyEhf, selected && visesFakturaliste());
        settAktiv(MenyInnbetaling, selected && visesFakturaliste());
        settAktiv(MenyEpost, selected && visesFakturaliste());
    }
}

void THovedSkjerm::RapportListeSelectItem(bool selected)
{
    Utskriftsknapp->setEnabled(selected);
}

// Replays the selection of the visible panel's list into its buttons and menu items. The report
// panel is not handled here, and with no panel visible nothing changes.
void THovedSkjerm::oppdaterRedigerValg()
{
    if (!kundepanel->isHidden())
        KundelisteSelectItem(listeHarValg(Kundeliste));
    else if (!ProduktPanel->isHidden())
        ProduktListeSelectItem(listeHarValg(ProduktListe));
    else if (!OrdrePanel->isHidden())
        OrdreListeSelectItem(listeHarValg(OrdreListe));
}

// A change of list kind reloads with id 0, so the first row is selected.
void THovedSkjerm::VisningsvalgSelect(int)
{
    HentOrdreListe(0);
}

void THovedSkjerm::FakturaVisningSelect(int)
{
    // activated is emitted only for a choice made by the user. A filter set through
    // settFakturafilter therefore reaches this reload only when the caller reloads itself.
    HentOrdreListe(0);
}

int THovedSkjerm::valgtKontonr() const
{
    const int rad = valgtRad(Kundeliste);
    if (rad < 0)
        return 0;
    // Column 1 of the customer rows is "Kundenr.". A cell that does not parse as a number also
    // gives 0.
    return m_kundemodell->rader().celle(rad, 1).toInt();
}

int THovedSkjerm::valgtId() const
{
    // The product list is chosen while its panel is visible, otherwise the order list. A row
    // beyond m_idindex, for example after a failed load left it empty, gives 0.
    const QTreeView* liste = !ProduktPanel->isHidden() ? ProduktListe : OrdreListe;
    const int rad = valgtRad(liste);
    if (rad < 0 || rad >= m_idindex.size())
        return 0;
    return m_idindex.at(rad);
}

bool THovedSkjerm::visesFakturaliste() const
{
    // The same test HentOrdreListe uses to choose between the order and invoice layouts.
    return Visningsvalg->currentIndex() != 0;
}

void THovedSkjerm::settFakturafilter(int filter)
{
    // Clamped to the five entries: 7 becomes 4 ("Alle") and -2 becomes 0 ("Ubetalte").
    FakturaVisning->setCurrentIndex(qBound(0, filter, FakturaVisning->count() - 1));
}

int THovedSkjerm::fakturafilter() const
{
    return FakturaVisning->currentIndex();
}

QString THovedSkjerm::valgtRapport() const
{
    const int rad = valgtRad(RapportListe);
    // Column 0 of the catalogue rows holds the report name that the print command looks up.
    return rad < 0 ? QString() : m_rapportmodell->rader().celle(rad, 0).toString();
}

// nyListe installs this filter on every list, so only key presses on a QTreeView are looked at.
bool THovedSkjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    auto* liste = qobject_cast<QTreeView*>(objekt);
    if (liste && hendelse->type() == QEvent::KeyPress) {
        const auto* tast = static_cast<const QKeyEvent*>(hendelse);
        const bool apne = tast->key() == Qt::Key_Return || tast->key() == Qt::Key_Enter;
        const bool slett = tast->key() == Qt::Key_Delete;
        // The keypad modifier is masked off so that the keypad Enter counts too. Any other
        // modifier, or a list with no selected row, leaves the key to Qt.
        if ((apne || slett) && (tast->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && listeHarValg(liste)) {
            // The keys reach what the menu entries reach, and only where those are open, so a
            // view that deletes nothing (the invoices) is not asked to.
            KjorKommando(this, [&] {
                // In the report list Enter prints the selected report. Delete does nothing there
                // but is still consumed.
                if (liste == RapportListe) {
                    if (apne)
                        UtskriftsknappClick();
                } else if (apne) {
                    // Enter follows MenyEndre's own enabled state, which the *SelectItem methods
                    // keep in step with the selection.
                    if (erAktiv(MenyEndre))
                        MenyEndreClick();
                } else if (erAktiv(MenySlett) && MenySlett->isVisible()) {
                    MenySlettClick();
                }
            });
            // The key is consumed even when no command ran, so the tree view never handles Enter
            // or Delete itself.
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, hendelse);
}
