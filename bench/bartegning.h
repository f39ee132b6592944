/*
 * Writes two reports, an invoice journal and a customer list, to PDF using only the SQLite C API
 * and a QPainter on a QPdfWriter, as the bare side of the report benchmarks. Each writer opens its
 * data file read-only, prepares one query, looks up the column indices by name once, and then
 * steps through the rows. Each row is drawn through BarTegner, which turns millimetre positions
 * into device units and sets the font only when it changes. A running y in millimetres is checked
 * against a bottom 10 mm above the A4 edge to decide page breaks, and a header lambda redraws the
 * page head and returns where the rows begin. Output goes through QSaveFile, so the file appears
 * only when commit runs after the painter has ended.
 */
#pragma once

// The bare side of the report benchmarks: the rows read through the SQLite C API (the same
// columns in the same order as the program's reports) and the same texts and rules drawn at the
// same places straight onto a QPdfWriter, a page at a time.

#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/millimeter.h"
#include "platform/rapportskrift.h"
#include "platform/unicodefunksjoner.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <sqlite3.h>

#include <memory>

namespace Bart {

// Fixed dates keep every run identical: Fra and Til bound the journal's invoice dates and are
// printed as its period, and Idag is printed as the print date instead of the real current date.
inline const QDate Fra(2000, 1, 1);
inline const QDate Til(2099, 12, 31);
inline const QDate Idag(2024, 7, 1);

// Owns one prepared statement and finalizes it on scope exit. Because s starts null, a Setning
// whose prepare failed is still safe to destroy, since sqlite3_finalize accepts a null pointer.
struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

// A4 upright, drawn from the paper's corner at the resolution the program's PDFs have.
inline void settA4(QPdfWriter& skriver)
{
    // The resolution must be set before the painter is created on the writer, because the
    // mm-to-device factor in BarTegner is derived from this same value.
    skriver.setResolution(Rapportskrift::Opplosning);
    QPageLayout oppsett(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // FullPageMode together with zero margins puts the painter's origin at the paper's corner, so
    // every x and y below is measured from the paper's edge.
    oppsett.setMode(QPageLayout::FullPageMode);
    skriver.setPageLayout(oppsett);
}

// Finds a column index by case-insensitive name, so "Navn" matches a column named "navn". Returns
// -1 when no column matches, and the callers here pass the result on without checking it.
inline int kolonne(sqlite3_stmt* s, const char* navn)
{
    for (int k = 0; k < sqlite3_column_count(s); ++k)
        if (qstricmp(sqlite3_column_name(s, k), navn) == 0)
            return k;
    return -1;
}

// A NULL column gives a null QString. The byte count is read after the text pointer, so the length
// belongs to the UTF-8 form, and texts with embedded zero bytes keep their full length.
inline QString tekstAv(sqlite3_stmt* s, int k)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, k)) : QString();
}

// "yyyy-MM-dd" as "dd.MM.yyyy".
inline QString datoAv(const QString& iso)
{
    // Anything shorter than the ten characters of a full ISO date, including an empty or NULL
    // column, prints as nothing. For example, "2024-07-01" becomes "01" + "." + "07" + "." +
    // "2024" = "01.07.2024".
    if (iso.size() < 10)
        return {};
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

// Draws texts and rules given in millimetres from the paper's corner onto the painter it borrows;
// the painter must outlive this object.
class BarTegner {
public:
    explicit BarTegner(QPainter& p)
        : m_p(p)
        , m_s(Rapportskrift::Opplosning / MmPerTomme)
    {
    }
    // A text in the box from x (mm from the paper's edge) `bredde` wide, aligned left or right.
    void tekst(qreal x, qreal y, qreal bredde, bool hoyre, const Skrift& skrift, const QString& t)
    {
        // Empty texts are skipped before any font change, so a blank field costs nothing.
        if (t.isEmpty())
            return;
        // The font is changed only when the Skrift differs from the last one used, which saves a
        // setFont call on every field of a row printed in one font.
        if (!(skrift == m_skrift)) {
            m_p.setFont(Rapportskrift::qfont(skrift));
            m_skrift = skrift;
        }
        // The box is 10 mm tall with top alignment, so y is the top of the text line, and a
        // right-aligned text ends at x + bredde.
        m_p.drawText(QRectF(x * m_s, y * m_s, bredde * m_s, 10 * m_s), (hoyre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, t);
    }
    void strek(qreal x, qreal y, qreal bredde, qreal hoyde)
    {
        // The pen is 0.2 mm wide, scaled like every other measure.
        m_p.setPen(QPen(Qt::black, 0.2 * m_s));
        // The rule is drawn across the middle of the box it is given. For example, y 18.47 with
        // height 2.38 puts the line at 19.66 mm.
        const qreal midt = (y + hoyde / 2) * m_s;
        m_p.drawLine(QPointF(x * m_s, midt), QPointF((x + bredde) * m_s, midt));
    }

private:
    QPainter& m_p;
    qreal m_s;
    // Starts as an empty family with size 0, so the first real font always differs from it and
    // gets set.
    Skrift m_skrift{QString(), 0};
};

// Invoice journal: every invoiced order dated from Fra to Til, one line each, with four amount
// columns summed into a closing total line.
inline void skrivJournal(const QString& mappe, const QString& filnavn)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((mappe + QStringLiteral("ordre.dat")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The handle is closed when eier leaves scope. Because eier is declared before q, q's
    // statement is finalized first.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> eier(db, sqlite3_close);
    Setning q;
    const char* sql = "Select fakturanr,ordrenr,selger,kundenr,kundenavn,fakturadato,forfall,betbet,mvafri,netto,mva,brutto\n"
                      "from ordre\nwhere (fakturanr>0)\nand (fakturadato>=?)\nand (fakturadato<=?)\norder by fakturanr, ordrenr";
    // A failed prepare stops the whole program with SQLite's message rather than writing an empty
    // report.
    if (sqlite3_prepare_v2(db, sql, -1, &q.s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    const QByteArray fra = Fra.toString(Qt::ISODate).toUtf8();
    const QByteArray til = Til.toString(Qt::ISODate).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound values do not depend on how long
    // fra and til live.
    sqlite3_bind_text(q.s, 1, fra.constData(), static_cast<int>(fra.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(q.s, 2, til.constData(), static_cast<int>(til.size()), SQLITE_TRANSIENT);
    const int kNr = kolonne(q.s, "fakturanr"), kDato = kolonne(q.s, "fakturadato"), kKunde = kolonne(q.s, "kundenr"),
              kNavn = kolonne(q.s, "kundenavn");
    // The four amount columns are in the same order as hoyrekant, venstre, overskrifter and
    // summer, so index i refers to the same column in all five arrays.
    const int kBelop[4] = {kolonne(q.s, "mvafri"), kolonne(q.s, "netto"), kolonne(q.s, "mva"), kolonne(q.s, "brutto")};

    QSaveFile fil(filnavn);
    fil.open(QIODevice::WriteOnly);
    QPdfWriter skriver(&fil);
    settA4(skriver);
    QPainter p(&skriver);
    BarTegner t(p);

    const Skrift tittel{QStringLiteral("Arial"), 14, true};
    const Skrift t10{QStringLiteral("Times New Roman"), 10};
    const Skrift kursiv{QStringLiteral("Arial"), 10, false, true};
    const Skrift overskrift{QStringLiteral("Times New Roman"), 8, true, false, true};
    const Skrift t8{QStringLiteral("Times New Roman"), 8};
    const Skrift t8f{QStringLiteral("Times New Roman"), 8, true};
    // Right and left edges, in mm, of the four amount columns relative to the 10 mm page offset.
    // Each amount is drawn right-aligned in the box from venstre[i] with width hoyrekant[i] -
    // venstre[i].
    const qreal hoyrekant[4] = {126.20, 147.37, 168.54, 189.70};
    const qreal venstre[4] = {105.83, 127.00, 148.17, 169.33};
    const QString dagens = Idag.toString(QStringLiteral("dd.MM.yyyy"));
    const QString periode = QStringLiteral("Periode: ") + Fra.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                            + Til.toString(QStringLiteral("dd.MM.yyyy"));
    const QString overskrifter[4] = {QStringLiteral("Mva-fri:"), QStringLiteral("Mva-pliktig:"), QStringLiteral("Mva:"),
                                     QStringLiteral("Brutto:")};
    int side = 0;
    // Draws one page head, numbering pages from 1 because side is incremented first. It returns
    // 33.02, the y in mm where the first row of the page goes.
    auto sidehode = [&] {
        ++side;
        const qreal x = 10, y = 10;
        t.tekst(x + 6.35, y + 2.12, 97.63, false, tittel, QStringLiteral("Fakturajournal"));
        t.strek(x + 6.35, y + 8.47, 183.36, 2.38);
        t.tekst(x + 144.99, y, 24.87, true, t10, QStringLiteral("Side:"));
        t.tekst(x + 170.39, y, 19.31, false, t10, QString::number(side));
        t.tekst(x + 144.99, y + 4.23, 24.87, true, t10, QStringLiteral("Utskriftsdato:"));
        t.tekst(x + 170.39, y + 4.23, 19.31, true, t10, dagens);
        t.tekst(x + 6.35, y + 10.58, 190, false, kursiv, periode);
        t.tekst(x + 6.35, y + 17.99, 19.31, false, overskrift, QStringLiteral("Fakturanr:"));
        t.tekst(x + 26.46, y + 17.99, 17.20, false, overskrift, QStringLiteral("Dato:"));
        t.tekst(x + 44.45, y + 17.99, 41.54, false, overskrift, QStringLiteral("Kundenr - Navn:"));
        for (int i = 0; i < 4; ++i)
            t.tekst(x + venstre[i], y + 17.99, hoyrekant[i] - venstre[i], true, overskrift, overskrifter[i]);
        return y + 23.02;
    };
    // 10 mm above the 297 mm height of an A4 sheet.
    const qreal bunn = 297 - 10;
    qreal y = sidehode();
    Belop summer[4];
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        // A row takes 4.5 mm and must fit above the bottom. For example, at y 283 the row would
        // end at 287.5, which is past 287, so a new page starts and y returns to 33.02.
        if (y + 4.5 > bunn) {
            skriver.newPage();
            y = sidehode();
        }
        // The x values equal 10 plus the header's column offsets, so rows line up under the column
        // headings.
        t.tekst(16.35, y, 19.31, false, t8, tekstAv(q.s, kNr));
        t.tekst(36.46, y, 17.20, false, t8, datoAv(tekstAv(q.s, kDato)));
        t.tekst(54.45, y, 59.53, false, t8, tekstAv(q.s, kKunde) + QStringLiteral(" - ") + tekstAv(q.s, kNavn));
        for (int i = 0; i < 4; ++i) {
            // Amounts are read as 64-bit integers into Belop and summed there, so the totals come
            // from the same values the rows print.
            const Belop b(sqlite3_column_int64(q.s, kBelop[i]));
            summer[i] += b;
            t.tekst(10 + venstre[i], y, hoyrekant[i] - venstre[i], true, t8, BelopTilTekst(b, 2));
        }
        y += 4.5;
    }
    // The total block needs 20.11 mm. If it does not fit under the last row, it moves to a fresh
    // page that has its own head.
    if (y + 20.11 > bunn) {
        skriver.newPage();
        y = sidehode();
    }
    t.strek(93.61, y + 0.53, 106.10, 1.32);
    t.tekst(93.61, y + 2.12, 20.37, false, t8f, QStringLiteral("Sum totalt:"));
    for (int i = 0; i < 4; ++i)
        t.tekst(10 + venstre[i], y + 2.12, hoyrekant[i] - venstre[i], true, t8f, BelopTilTekst(summer[i], 2));
    // The painter must end before commit so the PDF is complete when QSaveFile replaces the target
    // file.
    p.end();
    fil.commit();
}


// "Kundeliste": every customer by name, five rows of texts and a rule each.
inline void skrivKundeliste(const QString& mappe, const QString& filnavn)
{
    sqlite3* db = nullptr;
    // The list reads adresser.dat only; every column is selected and then located by name.
    sqlite3_open_v2((mappe + QStringLiteral("adresser.dat")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> eier(db, sqlite3_close);
    // The statement names a collation nb that SQLite does not provide by default, so it must be
    // registered on this connection before the prepare below.
    registrerUnicodeFunksjoner(db);
    Setning q;
    if (sqlite3_prepare_v2(db, "Select * from adresser\norder by navn collate nb, kontonr", -1, &q.s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    // These lookups use the header's kolonne, so the name match ignores case.
    const int kNavn = kolonne(q.s, "Navn"), kAdr = kolonne(q.s, "Adresse"), kAdr2 = kolonne(q.s, "Adresse2"),
              kPost = kolonne(q.s, "Poststed"), kTlf = kolonne(q.s, "Telefon"), kFaks = kolonne(q.s, "Telefaks"),
              kEpost = kolonne(q.s, "E-post"), kNr = kolonne(q.s, "Kontonr"), kBet = kolonne(q.s, "Betbet");
    QSaveFile fil(filnavn);
    fil.open(QIODevice::WriteOnly);
    QPdfWriter skriver(&fil);
    settA4(skriver);
    QPainter p(&skriver);
    BarTegner t(p);
    const Skrift a14{QStringLiteral("Arial"), 14, true};
    const Skrift a10{QStringLiteral("Arial"), 10};
    const Skrift a10f{QStringLiteral("Arial"), 10, true};
    const QString dagens = Idag.toString(QStringLiteral("dd.MM.yyyy"));
    int side = 0;
    // A shorter head with only title, rule, page number and date; it returns 21.38, where the
    // first customer block starts.
    auto sidehode = [&] {
        ++side;
        const qreal x = 10, y = 10;
        t.tekst(x + 6.35, y + 2.12, 97.63, false, a14, QStringLiteral("Kundeliste"));
        t.strek(x + 6.35, y + 8.47, 184.41, 2.38);
        t.tekst(x + 144.99, y, 24.87, true, a10, QStringLiteral("Side:"));
        t.tekst(x + 170.39, y, 14.02, false, a10, QString::number(side));
        t.tekst(x + 144.99, y + 4.23, 24.87, true, a10, QStringLiteral("Utskriftsdato:"));
        t.tekst(x + 170.39, y + 4.23, 19.31, true, a10, dagens);
        return y + 11.38;
    };
    const qreal bunn = 297 - 10;
    qreal y = sidehode();
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        // Each customer block is 21.17 mm tall, so one is started only when the whole block fits
        // above the 287 mm bottom.
        if (y + 21.17 > bunn) {
            skriver.newPage();
            y = sidehode();
        }
        const qreal x = 10;
        t.tekst(x + 6.35, y + 2.12, 83.87, false, a10f, tekstAv(q.s, kNavn));
        t.tekst(x + 6.35, y + 6.35, 83.87, false, a10, tekstAv(q.s, kAdr));
        t.tekst(x + 6.35, y + 10.58, 83.87, false, a10, tekstAv(q.s, kAdr2));
        t.tekst(x + 6.35, y + 14.82, 83.87, false, a10, tekstAv(q.s, kPost));
        t.tekst(x + 91.02, y + 2.12, 14, false, a10, QStringLiteral("Telefon:"));
        t.tekst(x + 105.83, y + 2.12, 44.71, false, a10, tekstAv(q.s, kTlf));
        t.tekst(x + 91.02, y + 6.35, 14, false, a10, QStringLiteral("Telefaks:"));
        t.tekst(x + 105.83, y + 6.35, 44.71, false, a10, tekstAv(q.s, kFaks));
        t.tekst(x + 91.02, y + 10.58, 14, false, a10, QStringLiteral("E-post:"));
        t.tekst(x + 105.83, y + 10.58, 59.53, false, a10, tekstAv(q.s, kEpost));
        t.tekst(x + 155.57, y + 2.12, 15, false, a10, QStringLiteral("Kundenr:"));
        t.tekst(x + 171.45, y + 2.12, 14.02, false, a10, tekstAv(q.s, kNr));
        t.tekst(x + 155.57, y + 6.35, 15, false, a10, QStringLiteral("Bet.bet:"));
        // Payment terms are right-aligned in a box ending at 178.06 mm, just left of the "dg."
        // label at 178.86 mm.
        t.tekst(x + 168, y + 6.35, 10.06, true, a10, tekstAv(q.s, kBet));
        t.tekst(x + 178.86, y + 6.35, 8, false, a10, QStringLiteral("dg."));
        // The rule sits in the lower part of the block and separates one customer from the next.
        t.strek(x + 6.35, y + 19.05, 184.41, 1.59);
        y += 21.17;
    }
    p.end();
    fil.commit();
}

} // namespace Bart
