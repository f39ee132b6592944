#pragma once

#include "core/ordredokument.h"
#include "orders/registerhooks.h"
#include "platform/belop.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TData;
class TNumEdit;
class TOrdrelinjeliste;
struct Fakturering;

// The order editor: a view of one document (Ordredokument), in order mode or invoice mode. Its
// controls are bound to the model: what the user types goes into the model, what the model
// holds is shown, and storing, invoicing, crediting and printing take the model after every box
// has handed over what is being typed. It is created for one opening, filled by the caller
// (ordrekommandoer), shown modally, and read by the caller afterwards. It writes the tables
// only when the user stores, invoices, credits or prints, and when a customer or product is
// created on the spot.
class TOrdreskjerm : public QDialog {
    Q_OBJECT

public:
    TOrdreskjerm(TData& data, Registerhooks hooks, QWidget* forelder = nullptr);

    // Lays the editor out for an invoice: an issued document is kept as issued, so only the
    // paid mark can change and be stored.
    void settFakturamodus();
    bool fakturamodus() const { return m_fakturamodus; }
    // Takes `dokument` as the editor's document and shows it.
    void visDokument(const Ordredokument& dokument);
    // The document as the editor holds it now.
    const Ordredokument& dokument() const { return m_dokument; }
    // Above 0 once the document is an invoice.
    int fakturanummer() const { return m_dokument.hode().fakturanr; }
    // Whether a customer or a product was created from this editor (the main window then
    // empties its list of them).
    bool kundeOpprettet() const { return m_kundeOpprettet; }
    bool vareOpprettet() const { return m_vareOpprettet; }
    // The order number of the credit note made from this editor, 0 when none was made.
    int kreditnotaOrdrenr() const { return m_kreditnota; }
    // The index of the line the entry panel edits, -1 while it makes a new line.
    int redigertLinje() const { return m_inntasting.linjeid; }

    // Commands, as the toolbar, menus and keys start them.
    void FormShow();
    void LagreKnappClick();
    void Krediterfakturaen1Click();
    void FakturaKnappClick();
    void AdvToolBarButton1Click();
    // "Lagre som EHF...", in invoice mode: stores what was changed, then writes the invoice or
    // credit note as an electronic invoice.
    void EhfKnappClick();
    // Invoice mode: "Registrer innbetaling..." (Ctrl+I) for this invoice, after storing a
    // changed paid mark; the paid mark and the payments line then show what was stored.
    void InnbetalingKnappClick();
    void EpostKnappClick();
    void visInnbetalinger();
    // Invoice mode: the reminders sent for this invoice, under its payments (ordreskjermpurring.cpp).
    void visPurringer();
    void LukkKnappClick();
    void KundenrEnter();
    void KundenrExit();
    void SpeedButton1Click();
    void Opprettnykunde1Click();
    void Kalkullator1Click();
    void Hjelp2Click();
    void NyLinjeKnappClick();
    void VarenrEnter();
    void VarenrExit();
    void AdvGlowButton1Click();
    void LagreLinjeClick();
    void RedigerLinjeKnappClick();
    void SlettBilagLinjeClick();
    void TekstlinjeKnappClick();
    void OrdrelinjerSelectItem();
    void OrdrelinjerDragDrop(int tilRad);
    void Opprettnyttprosjekt1Click();
    void rekkframva1Click();
    void VisOrdreLinjer(int id);
    // True after it has shown the problems; `lagring` picks the store command's header.
    bool KontrollerOrdre(bool lagring);
    // Stores the document; false after a refused or failed store, which it has reported.
    bool LagreOrdre(const Fakturering& fakturering);
    bool LagreOrdre();

    // The form's controls.
    QToolBar* AdvToolBar1;
    QAction* LagreKnapp;
    QAction* NyLinjeKnapp;
    QAction* RedigerLinjeKnapp;
    QAction* SlettBilagLinje;
    QAction* TekstlinjeKnapp;
    QAction* NyKUndeKnapp;
    QAction* NyVareKnapp;
    QAction* KalkKnapp;
    QAction* AdvToolBarButton1;
    QAction* EhfKnapp; // also the "&System" menu's "Lagre som &EHF..." (Ctrl+Shift+E)
    QAction* InnbetalingKnapp; // also the "&System" menu's "Registrer &innbetaling..." (Ctrl+I)
    QAction* EpostKnapp;       // "Send på &e-post..." (Ctrl+M), invoice mode with a way to send
    QAction* FakturaKnapp;
    QAction* LukkKnapp;
    QAction* Lagre1;
    QAction* Fakturer1;
    QAction* Krediterfakturaen1;
    QAction* AvbrytLukk1;
    QMenu* RedigerMeny;
    QAction* MenyNy;
    QAction* MenyEndre;
    QAction* MenySlett;
    QAction* ekstlinje1;
    QAction* Opprettnykunde1;
    QAction* Opprettnyttprosjekt1;
    QAction* Kalkullator1;
    QAction* Hjelp2;
    QAction* rekkframva1;

    QGroupBox* Kundeinformasjon;
    TNumEdit* Kundenr;
    QToolButton* SpeedButton1;
    QLineEdit* KundeNavn;
    QLineEdit* Adresse;
    QLineEdit* Adresse2;
    QLineEdit* Poststed;
    QLineEdit* DeresRef;
    TNumEdit* BetBet;

    QGroupBox* Ordreinformasjon;
    TNumEdit* Ordrenr;
    QDateEdit* Ordredato;
    QComboBox* Selger;
    QDateEdit* Levertdato;
    QLineEdit* Pakkenr;

    QGroupBox* Fakturainformasjon;
    TNumEdit* Fakturanr;
    QLineEdit* Fakturadato;
    QCheckBox* Betalt;
    TNumEdit* f_ordrenr;
    QLineEdit* f_Ordredato;
    QLineEdit* f_Selger;
    QLineEdit* f_levertdato;
    QLineEdit* f_Pakkenr;
    QLineEdit* Edit1;

    QGroupBox* Varelinje;
    QLineEdit* Varenr;
    QPushButton* AdvGlowButton1;
    QLineEdit* Beskrivelse;
    QLineEdit* Enhet;
    TNumEdit* Antall;
    TNumEdit* Pris;
    TNumEdit* rabatt;
    QPushButton* LagreLinje;

    TOrdrelinjeliste* Ordrelinjer;
    QWidget* SummeringLinje;
    QLabel* Netto;
    QLabel* Mvagrlag;
    QLabel* mva;
    QLabel* totalt;
    QLabel* Fortj;
    QLabel* db;
    // Says, in invoice mode, why nothing but the paid mark can change.
    QLabel* Statuslinje;
    // Invoice mode, under the totals: the payments booked on the invoice and the rest to pay.
    QLabel* Innbetalinger;
    QLabel* Purringer;

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void showEvent(QShowEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    // The line entry panel's state: which line it edits and what the last product lookup (or
    // the line taken up for editing) gave it. Not part of the document.
    struct Linjeinntasting {
        int linjeid = -1;
        int vareid = 0;
        Belop moms;     // VAT rate in percent
        Belop kostpris; // per unit
    };

    void byggKontroller();
    void byggMenyer(QWidget* toppen);
    void byggVerktoylinje();
    QWidget* byggSummering();
    void bindHode();
    // The header controls into the model (each change of a control comes here).
    void lesHode();
    // The model's header into the controls.
    void visHode();
    // Every box hands over what is being typed: a customer number is checked as on leaving
    // it, a number box takes over its text, and the header goes into the model.
    bool taOverInntasting();
    void settKundefelt(bool pa);
    void settLinjeknapper();
    // The row of the selected line when lines may be changed (order mode); -1 otherwise.
    int endreligLinjerad() const;
    void kundenrKontroll();
    void settStandardknapp(QPushButton* knapp);
    void fokus(QWidget* kontroll);
    QDate idag() const;

    TData& m_data;
    Registerhooks m_hooks;
    Ordredokument m_dokument;
    Linjeinntasting m_inntasting;
    int m_kundeid = 0; // what Kundenr held when it last received the focus
    bool m_viserHode = false;
    int m_kreditnota = 0;
    bool m_fakturamodus = false;
    bool m_kundeOpprettet = false;
    bool m_vareOpprettet = false;
    bool m_ignorerVarenrExit = false;
    QList<QWidget*> m_kundeetiketter;
    QList<QAction*> m_ordreknapper; // toolbar entries hidden in invoice mode
};
