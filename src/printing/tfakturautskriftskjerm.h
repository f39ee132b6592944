#pragma once

#include "printing/fakturautvalg.h"
#include "printing/utskriftsvalg.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class TData;
class TNumEdit;

// "Skrive ut faktura" / "Skrive ut ordre": form kind, printer, copies and margin corrections,
// kept in "Faktura.ini" of the data folder (Datakatalog), then one document printed or
// previewed, or a range of invoices printed. The printing of each document is left to the
// function given at creation, which fills and runs the invoice form.
//
// The opener creates the dialog, says what it prints (settDokument, settNummerutvalg or
// settDatoutvalg) and runs exec(). Tests set the controls and call SkrivUtClick without exec().
class TFakturaUtskriftSkjerm : public QDialog {
    Q_OBJECT

public:
    // Fills the printer list with the installed printers and reads "Faktura.ini".
    TFakturaUtskriftSkjerm(TData& data, SkrivFakturaFunksjon skrivFaktura, QWidget* forelder = nullptr);

    // One document; as an order when `ordre`, which also makes the caption "Skrive ut ordre".
    void settDokument(int ordrenr, bool ordre);
    // A range of invoices by number or by invoice date. Ranges are always printed, so
    // "Til &skjerm" is hidden.
    void settNummerutvalg(int franr, int tilnr);
    void settDatoutvalg(const QDate& fradato, const QDate& tildato);
    const Utskriftsoppdrag& oppdrag() const { return m_oppdrag; }

    // Fills SkriverListe with these printer names, in this order, and selects the stored
    // printer, or the first when the stored one is not among them.
    void fyllSkriverliste(const QStringList& skrivere);

    // "&Til skriver" (tilSkjerm false) and "Til &skjerm" (true). A range closes the dialog with
    // OK when done; a single document leaves it open for another print.
    void SkrivUtClick(bool tilSkjerm);
    // Writes the six keys of "Faktura.ini" from the controls; false (after telling the user)
    // when the file could not be written.
    bool LagreSkriveroppsett();
    // The controls' choices as SkrivFaktura receives them.
    Utskriftsvalg valg() const;

    QComboBox* Blankett;
    QComboBox* SkriverListe;
    TNumEdit* Kopier;
    TNumEdit* Topp;
    TNumEdit* Venstre;
    TNumEdit* Bunn;
    TNumEdit* Hoyre;
    QPushButton* TilSkriver;
    QPushButton* TilSkjerm;
    QPushButton* Avbryt;

private:
    bool godtaTall();
    void skrivUtvalg(const QList<int>& ordrenumre);

    TData& m_data;
    SkrivFakturaFunksjon m_skrivFaktura;
    Utskriftsoppdrag m_oppdrag;
    // "Printernavn" as read, kept while no printer is installed so that it is not forgotten.
    QString m_lagretSkriver;
};
