#pragma once

#include "platform/belop.h"
#include "platform/modalvisning.h"
#include "setup/filvelger.h"
#include "setup/firmaoppsett.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TData;
class TEpostside;
class TKidside;
class TPurreside;
class TNumEdit;

// "Oppsett": company details, sellers, the three VAT rates, logo and invoice text. The dialog
// takes and gives the settings; the setup command writes them on OK. Only the seller page
// writes at once (each new, changed or deleted seller), as the user expects of a list.
class TOppsettSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TOppsettSkjerm(TData& data, QWidget* forelder = nullptr);

    // The company page and the invoice-printing page; the rest of the record is left alone.
    void settKlientdata(const RKlientdata& klient);
    RKlientdata klientdata() const; // as typed

    // Rates in percent (25 % is Belop 250000).
    void settSatser(Belop hoy, Belop middels, Belop lav);
    Belop sats(int i) const; // 0, 1 or 2; the rate as typed, rounded to four decimals

    // Tests step in here instead of a modal seller dialog or the picture-file dialog.
    void settSelgerVisning(Modalvisning visning) { m_selgerVisning = std::move(visning); }
    void settLogovelger(Filvelger velger) { m_logovelger = std::move(velger); }

    // The picture formats that this build reads, as lower-case suffixes ("bmp", "png", ...).
    static QStringList logoformater();

    void FormShow();
    // OK: takes over the numbers being typed, checks the payment terms (0 to
    // StorsteBetalingsfrist days once rounded) and the account and organisation numbers; closes
    // with OK unless one must be corrected.
    void Button1Click();
    void Button4Click();
    void VisSelgere(int selgerid);
    void SelgerListeSelectItem();
    void Button3Click();
    void EndreSelgerKnappClick();
    void SlettSelgerKnappClick();

    QTabWidget* Sider;
    QLineEdit* navn;
    QLineEdit* adresse;
    QLineEdit* poststed;
    QLineEdit* orgnr;
    QLineEdit* Kontonummer;
    // The bank's BIC, which an account number given as an IBAN needs in an electronic invoice.
    QLineEdit* bic;
    QLineEdit* telefon;
    QLineEdit* telefaks;
    QLineEdit* email;
    QTreeWidget* SelgerListe;
    QPushButton* Button3;          // "&Ny..."
    QPushButton* EndreSelgerKnapp; // "&Endre..."
    QPushButton* SlettSelgerKnapp; // "&Slett"
    TNumEdit* sats1;
    TNumEdit* sats2;
    TNumEdit* sats3;
    QLineEdit* logo;
    QPushButton* Button4;          // "Bla..."
    QLineEdit* Fakturatekst;
    // On the invoice page: the payment terms, in days, that a new customer starts with.
    TNumEdit* Betalingsfrist;
    // On the VAT page: the company is in the VAT register, so its electronic invoices carry
    // its VAT number. Kept in a table of our own; the setup command writes it on OK.
    QCheckBox* MvaRegistrert;
    // Beside it: the company is in Foretaksregisteret (every AS and ASA), which its invoices and
    // electronic invoices must say. Kept and written as the VAT flag is.
    QCheckBox* Foretaksregisteret;
    // The page "KID": read from and written to section [KID] of oppsett.ini by the setup command.
    TKidside* KidSide;
    TEpostside* EpostSide;
    // The page "Purring": section [Purring] of oppsett.ini, written by the setup command.
    TPurreside* PurreSide;
    QPushButton* Button1;          // "&OK"
    QPushButton* Button2;          // "&Avbryt"

protected:
    void showEvent(QShowEvent* hendelse) override;

private:
    QWidget* lagFirmaside();
    QWidget* lagSelgerside();
    QWidget* lagMvaside();
    QWidget* lagFakturaside();
    int valgtSelger() const; // seller number of the selected row, 0 when none
    double betalingsfrist() const; // the box rounded to whole days

    TData& m_data;
    RKlientdata m_klient;
    Modalvisning m_selgerVisning;
    Filvelger m_logovelger;
};
