#pragma once

#include "core/kid.h"
#include "core/klientdata.h"
#include "platform/belop.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Ordredokument;

// An invoice or credit note as an electronic invoice (EHF: PEPPOL BIS Billing 3.0) needs it,
// without widgets or tables: the check of what is missing, and every amount, already rounded
// to two decimals and signed as the file shows it (a credit note's amounts positive).

// What the electronic invoice needs beyond the document and the company record.
struct EhfTillegg {
    bool mvaRegistrert = false;
    bool foretaksregisteret = false;      // the company is registered in Foretaksregisteret
    QString kundeOrgnr;                   // as typed, or empty
    std::optional<int> kreditertFaktura;  // for a document that credits another: that one's number
    QDate kreditertFakturadato;           // that document's date when known
    QString selger;                       // our reference: the seller's name
    KidResultat kid;                      // the invoice's KID, or why the setting gives it none
};

struct EhfLinje {
    int nr = 0;
    QString notat;        // the text lines that follow the product line
    QString navn;
    QString varenr;
    Belop antall;         // signed so that the price is never negative
    QString enhetskode;   // UN/ECE recommendation 20
    Belop pris;           // per `basismengde` units, two decimals
    Belop basismengde;    // 0 when the price is per unit
    Belop brutto;         // antall × pris before the discount, two decimals
    Belop rabatt;         // brutto − netto
    Belop rabattProsent;  // 0 for none
    Belop netto;          // the line amount, as the printed form's "Netto"
    QChar kategori;       // 'S', 'Z' or 'O'
    Belop sats;           // percent
};

struct EhfMvaGruppe {
    QChar kategori;
    Belop sats;
    Belop grunnlag; // the sum of its lines' amounts
    Belop mva;      // grunnlag × sats, rounded once
};

struct EhfDokument {
    bool kreditnota = false;
    QString nummer;
    QString betalingsId; // what the payer quotes: the KID, or the invoice number without one
    QDate utstedt;
    QDate forfall;       // an invoice's due date
    QDate levert;        // null when not given
    int betalingsdager = 0; // from the issue date to the due date
    QString notat;       // text lines before the first product line
    QString kjopersReferanse;
    std::optional<int> kreditertFaktura;
    QDate kreditertFakturadato;

    RKlientdata selger;
    QString selgerOrgnr; // nine digits
    bool mvaRegistrert = false;
    bool foretaksregisteret = false;
    QString kontaktperson;
    QString kontonummer; // a Norwegian account's digits, or an IBAN without blanks
    QString bic;         // the bank of an IBAN account; empty for a Norwegian account

    QString kundenavn;
    QString kundeadresse;
    QString kundeadresse2;
    QString kundepoststed;
    QString kundeOrgnr; // nine digits
    int kundenr = 0;

    QVector<EhfLinje> linjer;
    QVector<EhfMvaGruppe> mva;
    Belop linjesum;
    Belop mvasum;
    Belop medMva;
    Belop avrunding; // what the printed Sum differs from linjesum + mvasum by
    Belop aBetale;   // the printed Sum
};

// True for a document the printed form shows as a credit note: one with a negative total. The
// credit of a credit note has the first invoice's signs and is an invoice, here as on paper.
bool ErEhfKreditnota(const Ordredokument& dokument);

// True for a document that credits another and must name it: a credit note, and the credit of
// a credit note (marked "kreditnota" but with positive amounts), which names that credit note.
bool KrediterEtAnnet(const Ordredokument& dokument);

// What the document, the company record or the extras lack for an electronic invoice, one
// Norwegian sentence per field ("Kunden mangler organisasjonsnummer."); empty when nothing.
QStringList EhfMangler(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg);

// The electronic invoice of a document that EhfMangler passed. Throws BelopFeil on overflow.
EhfDokument LagEhfDokument(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg);

// "0150 Oslo" split into post code and town; without four leading digits all of it is the town.
struct Poststed {
    QString postnr;
    QString sted;
};
Poststed DelPoststed(const QString& poststed);

// The unit code for the unit text of a line ("stk", "timer", "kg", ...); "C62" when unknown.
QString Enhetskode(const QString& enhet);
