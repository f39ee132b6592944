#pragma once

#include "orders/epostokt.h"
#include "printing/utskriftsvalg.h"

#include <QDate>
#include <QMainWindow>
#include <QVector>

#include <array>
#include <functional>

class GradientPanel;
class Klikkflate;
class Listemodell;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QTreeView;
class DbFeil;
class TData;
class TSikkerhetskopiSkjerm;

// The program's one main window: the side bar with its five views, the title bar, the four view
// panels with their toolbars and lists, and the main menu. The commands behind the toolbar
// buttons live in hovedskjerm_registre.cpp, hovedskjerm_ordre.cpp and hovedskjerm_system.cpp.
// Every command works on the data module given at creation, which outlives the window.
class THovedSkjerm : public QMainWindow {
    Q_OBJECT

public:
    enum class Visning { Ingen, Kunder, Produkter, Ordre, Faktura, Rapporter };

    explicit THovedSkjerm(TData& data, QWidget* parent = nullptr);
    ~THovedSkjerm() override;

    // The start-up procedure; runs on the first showing, and again after a restore.
    void FormShow();
    // After start-up found damaged or missing tables only the restore (and help, about, quit)
    // can be used, until a restore has brought back tables that start-up accepts.
    bool bareGjenoppretting() const;
    // The company wizard that a first run calls; none by default.
    void settForsteKjoring(std::function<void()> opprettKlient);
    // How the backup reminder is shown on close; by default modally. Tests replace it.
    void settPaminnelse(std::function<void(TSikkerhetskopiSkjerm&)> vis);
    // The extra line of the reminder about the last backup; none by default.
    void settSisteKopiTekst(std::function<QString()> tekst);
    // Today's date for the overdue marks and the reports; the system date by default.
    void settDagensDato(std::function<QDate()> idag);
    // What prints one invoice for the report catalogue's "Fakturautskrift"; none by default.
    void settSkrivFaktura(SkrivFakturaFunksjon skrivFaktura);

    // Lists. Each reload selects the record given (0: the first row).
    void HentKundeListe(int kontonr);
    void HentVareListe(int vareid);
    void HentOrdreListe(int id);
    // Empties the customer list so that the next showing of the customer view reloads it.
    void TomKundeliste();

    Visning visning() const { return m_visning; }
    // The customer number of the selected customer row; 0 when none is selected.
    int valgtKontonr() const;
    // The idindex entry of the selected row of the visible product or order list; 0 when none.
    int valgtId() const;
    // The record ids of the product list or the order list, whichever was loaded last.
    const QVector<int>& idindex() const { return m_idindex; }
    bool visesFakturaliste() const;
    // The invoice filter: 0 "Ubetalte", 1 "Betalte", 2 "Krediterte", 3 "Kreditnota", 4 "Alle".
    // Setting it does not reload; the caller reloads with HentOrdreListe.
    void settFakturafilter(int filter);
    int fakturafilter() const;
    // The report name of the selected catalogue row; empty when none.
    QString valgtRapport() const;

    // Qt disables every hidden action. The items of "&Rediger" keep an enabled state of their
    // own, which their shortcuts follow also while the item is hidden (Ctrl+N in the invoice
    // view).
    static void settAktiv(QAction* valg, bool aktiv);
    static bool erAktiv(const QAction* valg);

public slots:
    // Views: the side bar and the "Navigasjon" menu.
    void KundeKnappClick();
    void ProduktKnappClick();
    void OrdreKnappClick(QWidget* sender);
    void RapportKnappClick();
    void Kunder1Click();
    void Varer1Click();
    void OrdreFaktura1Click();
    void Faktura1Click();
    void Rapporter2Click();

    // The "&Rediger" menu, dispatched to the visible panel.
    void MenyNyClick();
    void MenyEndreClick();
    void MenySlettClick();
    void MenyHentClick();

    void Hjelp2Click();
    void Om1Click();
    void Avslutt2Click();

    // Customer and product commands (hovedskjerm_registre.cpp).
    virtual void Kunde_nyKnappClick();
    virtual void Kunde_RedigerKnappClick();
    virtual void Kunde_InaktiverKnappClick();
    virtual void Kunde_HentKnappClick();
    virtual void Kunde_ordreKnappClick();
    virtual void Produkt_NyKnappClick();
    virtual void produkt_RedigerKnappClick();
    virtual void produkt_InaktiverKnappClick();
    virtual void Produkt_hentKnappClick();

    // Order and invoice commands (hovedskjerm_ordre.cpp).
    virtual void ordre_NyKnappClick();
    virtual void ordre_RedigerKnappClick();
    virtual void ordre_InaktiverKnappClick();
    virtual void Ordre_hentKnappClick();
    virtual void NyOrdre(int kundenr);
    virtual void VisFaktura(int fakturanr);

    // Setup, backup, restore and printing (hovedskjerm_system.cpp).
    virtual void Ordre_utskriftKnappClick();
    // "Lagre som EHF..." of the invoice view, for the selected invoice or credit note.
    virtual void Ordre_ehfKnappClick();
    virtual void Ordre_innbetalingKnappClick();
    virtual void Ordre_epostKnappClick();
    // "Purring..." of the invoice view: the reminder list, whatever row is selected.
    virtual void Ordre_purringKnappClick();
    virtual void LesInnOcrFil1Click();
    virtual void UtskriftsknappClick();
    virtual void Oppsett2Click();
    virtual void TaSikkerhetskopi1Click();
    virtual void Henttilbakesikkerhetskopi1Click();

    // Selection events of the lists and the two boxes of the order panel.
    void KundelisteSelectItem(bool selected);
    void ProduktListeSelectItem(bool selected);
    void OrdreListeSelectItem(bool selected);
    void RapportListeSelectItem(bool selected);
    void VisningsvalgSelect(int index);
    void FakturaVisningSelect(int index);

    void MerkKnapp(QWidget* omrade);
    void SkjulPaneler();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Enter on a list row opens it, Delete deletes it (asking first, as the command does).
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;
    // Shows the backup reminder; the window closes whatever the reminder's answer.
    virtual void FormClose();

private:
    struct Siderad {
        QString tekst; // with its "&"
        QString ikon;
        Klikkflate* omrade = nullptr;
        QLabel* etikett = nullptr;
    };

    // Building the window (hovedskjerm_oppbygging.cpp).
    void FormCreate();
    void begrensTilGjenoppretting(bool begrens);
    // A command over `vindu` met damaged tables: named, and only the restore left, as at start.
    void tabellerSkadet(QWidget* vindu, const DbFeil& feil);
    QWidget* byggSidestolpe();
    QWidget* byggToppBar();
    QWidget* byggKundepanel();
    QWidget* byggProduktpanel();
    QWidget* byggOrdrepanel();
    QWidget* byggRapportpanel();
    void byggMeny();
    QTreeView* nyListe(const QString& navn, Listemodell* modell, const QVector<int>& bredder);
    QAction* nyKnapp(QToolBar* verktoylinje, const QString& navn, const QString& ikon, const QString& hint,
                     bool aktiv, void (THovedSkjerm::*handler)());
    void FyllRapportliste();

    // For the order and invoice views: `filter` is the invoice filter to show and `id` the
    // document to select, so that a command opening a document loads the list only once.
    void visVisning(Visning visning, int filter = 0, int id = 0);
    void settTittel(const Siderad& rad);
    void settMenyFor(Visning visning);
    void visPanel(QWidget* panel, QTreeView* liste);
    void oppdaterRedigerValg();
    bool listeHarValg(const QTreeView* liste) const;
    int valgtRad(const QTreeView* liste) const;
    void velgRad(QTreeView* liste, int rad, bool rullInn);
    void snarvei(QAction* menyvalg, void (THovedSkjerm::*handler)());

    TData& m_data;
    Epostokt m_epostokt;
    Visning m_visning = Visning::Ingen;
    bool m_startet = false;
    std::function<void()> m_forsteKjoring;
    std::function<void(TSikkerhetskopiSkjerm&)> m_paminnelse;
    std::function<QString()> m_sisteKopiTekst;
    std::function<QDate()> m_idag;
    SkrivFakturaFunksjon m_skrivFaktura;
    QVector<int> m_idindex;

    std::array<Siderad, 5> m_rader;
    GradientPanel* m_sidestolpe = nullptr;
    GradientPanel* RammeKant = nullptr;
    GradientPanel* Gradient1 = nullptr;
    GradientPanel* Gradient2 = nullptr;
    GradientPanel* ToppBar = nullptr;
    QLabel* ToppIkon = nullptr;
    QLabel* ToppLabel = nullptr;

    QWidget* kundepanel = nullptr;
    QWidget* ProduktPanel = nullptr;
    QWidget* OrdrePanel = nullptr;
    QWidget* RapportPanel = nullptr;
    QWidget* FakturaPanel = nullptr;
    QComboBox* FakturaVisning = nullptr;
    QComboBox* Visningsvalg = nullptr;

    QTreeView* Kundeliste = nullptr;
    QTreeView* ProduktListe = nullptr;
    QTreeView* OrdreListe = nullptr;
    QTreeView* RapportListe = nullptr;
    Listemodell* m_kundemodell = nullptr;
    Listemodell* m_varemodell = nullptr;
    Listemodell* m_ordremodell = nullptr;
    Listemodell* m_rapportmodell = nullptr;

    QAction* Kunde_nyKnapp = nullptr;
    QAction* Kunde_RedigerKnapp = nullptr;
    QAction* Kunde_InaktiverKnapp = nullptr;
    QAction* Kunde_HentKnapp = nullptr;
    QAction* Kunde_ordreKnapp = nullptr;
    QAction* Produkt_NyKnapp = nullptr;
    QAction* produkt_RedigerKnapp = nullptr;
    QAction* produkt_InaktiverKnapp = nullptr;
    QAction* Produkt_hentKnapp = nullptr;
    QAction* ordre_NyKnapp = nullptr;
    QAction* ordre_RedigerKnapp = nullptr;
    QAction* ordre_InaktiverKnapp = nullptr;
    QAction* Ordre_hentKnapp = nullptr;
    QAction* Ordre_hentSkille = nullptr;
    QAction* Ordre_utskriftKnapp = nullptr;
    QAction* Ordre_ehfKnapp = nullptr;
    QAction* Ordre_innbetalingKnapp = nullptr;
    QAction* Ordre_epostKnapp = nullptr;
    QAction* Ordre_purringKnapp = nullptr;
    QAction* Utskriftsknapp = nullptr;

    QMenu* RedigerMeny = nullptr;
    QAction* MenyNy = nullptr;
    QAction* MenyEndre = nullptr;
    QAction* MenySlett = nullptr;
    QAction* MenyHent = nullptr;
    // "Lagre som EHF..." of the invoice view: shown and enabled with its toolbar button.
    QAction* MenyEhf = nullptr;
    QAction* MenyInnbetaling = nullptr;
    QAction* MenyEpost = nullptr;
    QAction* MenyPurring = nullptr;
};
