#pragma once

#include "mainwindow/blokkliste.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <limits>

// The mark shown at the left of a list row.
enum class Radmerke : quint8 { Ingen, Betalt, Forfalt, Inaktiv };

// Reads the texts of the columns a list shows beyond those its rows hold, for the records with
// the ids `ider`, in that order: one list of texts for each, starting at the first such column.
using Etterleser = std::function<QVector<QStringList>(const QVector<int>& ider)>;

// What a list column holds, and so how its text is written when the view asks for it.
enum class Kolonnetype : quint8 {
    Tekst,   // as stored; NULL shows as an empty text
    Heltall, // a whole number; NULL shows as an empty text
    Belop,   // ten-thousandths, written with two decimals; NULL shows as "0,00"
    Dato,    // a date, written "dd.mm.yyyy"; NULL and a text that is no date show as empty
};

// The rows of one list, held compactly so that a list of half a million documents costs little
// more than its texts: numbers, amounts and dates as the values they are, every text cell of
// every row in one shared UTF-8 text (as the tables hold it, half the size of Qt's UTF-16 for
// Norwegian text) found by its start offset; beside them one mark and one record id per row. A
// cell's text is written only when it is asked for, which a view does for the rows it shows.
class Listerader {
public:
    // A list of text columns only.
    explicit Listerader(int kolonner = 0);
    explicit Listerader(const QVector<Kolonnetype>& typer);

    int kolonner() const { return static_cast<int>(m_typer.size()); }
    int antall() const { return static_cast<int>(m_ider.size()); }
    bool tom() const { return m_ider.isEmpty(); }

    // Room for `rader` rows whose texts together have `byte` bytes of UTF-8; a list that knows
    // both before it adds its rows then needs no komprimer.
    void reserver(int rader, qsizetype byte);
    // A row of texts, for a list of text columns: extra cells are dropped, missing ones are empty.
    void leggTilRad(std::initializer_list<QStringView> celler, Radmerke merke, int id);

    // A row cell by cell, in column order, each of the column's type; cells not given before
    // avsluttRad are NULL.
    void leggTilTekst(QStringView tekst);
    // The same from UTF-8, as the engine hands it out, without a QString in between.
    void leggTilTekstUtf8(QByteArrayView tekst);
    void leggTilTall(qint64 verdi); // Heltall and Belop (ten-thousandths)
    void leggTilDato(int ar, int maned, int dag);
    void leggTilNull();
    void avsluttRad(Radmerke merke, int id);

    // Releases the spare room the growing left behind, once the last row is in.
    void komprimer();

    // The text the list shows in a cell; an empty text outside the rows and columns.
    QString tekst(int rad, int kolonne) const;
    // The same, as the view takes it.
    QVariant celle(int rad, int kolonne) const { return tekst(rad, kolonne); }
    Radmerke merke(int rad) const { return static_cast<Radmerke>(m_merker.at(rad)); }
    int id(int rad) const { return m_ider.at(rad); }
    // The record id of every row, in row order.
    const QVector<int>& ider() const { return m_ider; }
    // The first row whose id is `id`; -1 when none is.
    int finnId(int id) const;

    // Bytes held beyond the texts themselves (values, offsets, marks, ids, spare room).
    qsizetype overhead() const;
    // Bytes of UTF-8 the texts take.
    qsizetype tekstbyte() const { return m_tekst.size(); }

private:
    static constexpr qint64 Null = std::numeric_limits<qint64>::min();

    QVector<Kolonnetype> m_typer;
    QVector<int> m_plass; // per column: its index among the row's text cells or number cells
    int m_teksterPerRad = 0;
    int m_tallPerRad = 0;
    int m_neste = 0; // the next column of the row being added
    QByteArray m_tekst; // UTF-8
    Blokkliste<quint32> m_start; // start of every text cell, then one end offset
    Blokkliste<qint64> m_tall;   // every number cell; dates as yyyymmdd; Null for NULL
    QByteArray m_merker;
    QVector<int> m_ider;
};
