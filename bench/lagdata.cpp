// Builds a large data folder for benchmarks and for trying the program on realistic volumes:
// N customers (numbers from 10001; at most 39 999 of them, the numbers the customer register
// allows end at 49999), N/2 products and N*5 documents of 1-20 lines each, a mix of
// orders, unpaid, paid and credited invoices and credit notes. The same N always gives the same
// folder: every choice comes from a fixed seed.
//
// Usage: lagdata <folder> [N]   (N defaults to 20000)

#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/inifil.h"
#include "platform/transaksjon.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// The highest customer number the customer register takes.
constexpr int StorsteKundenr = 49999;


// splitmix64: small, fast and the same on every compiler, unlike the standard distributions.
class Tilfeldig {
public:
    // Two generators built from the same start value give the same sequence, number for number;
    // skrivLinjer relies on this to make a document's lines again from its linjekilde.
    explicit Tilfeldig(quint64 startverdi) : m_tilstand(startverdi) {}
    // The state only ever advances by one fixed step per call, and the mixing that follows turns
    // that counter into outputs that look unrelated from one call to the next.
    quint64 neste()
    {
        quint64 z = (m_tilstand += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [fra, til].
    qint64 mellom(qint64 fra, qint64 til) { return fra + static_cast<qint64>(neste() % static_cast<quint64>(til - fra + 1)); }
    // True for `promille` of the thousand values 0-999: sjanse(400) holds four times in ten,
    // sjanse(0) never, and sjanse(1000) always.
    bool sjanse(int promille) { return mellom(0, 999) < promille; }
    // The array's length is known at compile time, so `mellom(0, N - 1)` covers every element and
    // nothing past the end.
    template <typename T, std::size_t N>
    const T& velg(const T (&liste)[N]) { return liste[mellom(0, N - 1)]; }

private:
    // The whole state of the generator. A copy of a Tilfeldig continues the same sequence on its
    // own.
    quint64 m_tilstand;
};

// Seeds main's generator, and, XORed with a value made from each document's linjekilde, every line
// generator in skrivLinjer. Changing it changes every folder made.
constexpr quint64 grunnfro = 20240229;

// The names carry æ, ø and å, which go through tekst() as UTF-8.
const char* const fornavn[] = { "Åse", "Bjørn", "Øystein", "Kjærsti", "Håkon", "Pål", "Sølvi", "Ståle", "Jørgen", "Mette",
                                "Kari", "Ola", "Nils", "Ingrid", "Solveig", "Terje", "Geir", "Hege", "Åsmund", "Trond",
                                "Lars", "Anne", "Marit", "Frode", "Gøran", "Bård", "Dag", "Eirik", "Tove", "Ærlend" };
const char* const etternavn[] = { "Ødegård", "Sæther", "Bjørnstad", "Haugen", "Hansen", "Ås", "Løvås", "Brække",
                                  "Dæhli", "Strøm", "Kværnes", "Æsøy", "Solberg", "Aasen", "Berg", "Lie", "Moen",
                                  "Nygård", "Holm", "Østby", "Våge", "Jørgensen", "Tømmerås", "Ødegaard", "Ørsnes",
                                  "Bakke", "Aune", "Grønli", "Sørensen", "Ålvik" };
const char* const firmaform[] = { " Rør AS", " Bygg og Anlegg AS", " & Sønner", " Elektro AS", " Maskin ANS",
                                  " Transport AS", " Snekkeri", " Regnskap og Rådgivning", " Gårdsdrift", " Fiskeri AS" };
const char* const gater[] = { "Storgata", "Kirkegata", "Sjøgata", "Fjellveien", "Løkkeveien", "Ålgårdsveien", "Ørnveien",
                              "Skogveien", "Bekkelia", "Tårnveien", "Strandvegen", "Sætreveien", "Bjørnstjerne Bjørnsons gate",
                              "Kongens gate", "Dronningens gate" };
const char* const poststeder[] = { "0150 Oslo", "5003 Bergen", "7011 Trondheim", "4006 Stavanger", "9008 Tromsø",
                                   "8006 Bodø", "2815 Gjøvik", "3611 Kongsberg", "6002 Ålesund", "4836 Arendal",
                                   "1771 Halden", "2609 Lillehammer", "8301 Svolvær", "9600 Hammerfest", "3510 Hønefoss",
                                   "1599 Moss", "7500 Stjørdal", "6800 Førde", "4400 Flekkefjord", "2317 Hamar" };
const char* const varer[] = { "Skrue", "Mutter", "Bord", "Stol", "Lampe", "Kabel", "Rør", "Kobling", "Bøyle", "Håndkle",
                              "Sag", "Øks", "Hammer", "Spiker", "Maling", "Lakk", "Beslag", "Hengsel", "Lås", "Nøkkel",
                              "Kran", "Vask", "Fliser", "Gulvbord", "Isolasjon", "Takrenne", "Sløyfe", "Tørkestativ" };
const char* const utgaver[] = { "hvit", "sort", "rustfri", "forsinket", "grønn", "blå", "rød", "gul", "eik", "furu",
                                   "bjørk", "messing", "kobber", "matt", "blank" };
// "stk" appears three times, so it is drawn 3 times in 7. In skrivLinjer, stk and pk get whole
// quantities and the other units get quarters.
const char* const enheter[] = { "stk", "stk", "stk", "m", "kg", "l", "pk" };
const char* const tekstlinjer[] = { "Levert på byggeplass", "Frakt etter avtale", "Arbeid utført på lørdag",
                                    "Gjelder reklamasjon på tidligere levering", "Avtalt pris, jf. tilbud",
                                    "Takk for handelen!" };
// 14 and 30 appear twice each, so each is drawn 2 times in 6.
constexpr int betalingsfrister[] = { 10, 14, 14, 30, 30, 45 };

// Holds no number. A customer's number is 10001 plus its index in the list, both in skrivKunder
// and in skrivDokumenter.
struct Kunde {
    QString navn;
    QString adresse;
    QString adresse2;
    QString poststed;
    // Days from invoice date to due date. lagKunder always overwrites the default.
    int betbet = 14;
};

// Prices share one unit: utpris is made from kostpris by a percentage markup.
struct Vare {
    QString varenr;
    QString navn;
    QString enhet;
    qint64 kostpris = 0; // purchase price plus costs, ten-thousandths
    qint64 utpris = 0;
    // 250000 means 25 percent: 250000 / 10000.
    qint64 mva = 0; // rate in ten-thousandths of a percent
};

// Kreditert is an invoice that a later credit note cancels, and Kreditnota is that credit note.
enum class Slag { Ordre, Ubetalt, Betalt, Kreditert, Kreditnota };

// Its index plus 1 is its Ordrenr. netto, mvagrunnlag and mva start at 0 and are only summed by
// skrivLinjer, so skrivDokumenter must run after skrivLinjer.
struct Dokument {
    Slag slag = Slag::Ordre;
    int kunde = 0; // index into the customer list
    // Drawn from 1 to 5, as many sellers as skrivSelgere writes.
    int selger = 1;
    QDate ordredato;
    int fakturanr = 0; // 0: an order
    // Used only for orders: true leaves Fakturanr NULL, and false writes 0.
    bool fakturanrNull = false;
    // Used only for orders and unpaid invoices: true leaves Betalt NULL instead of 0.
    bool betaltNull = false;
    QDate fakturadato;
    int linjekilde = 0; // the document whose lines a credit note negates; otherwise itself
    // Stays a null QString unless drawn, and Innsetting::tekst stores a null QString as NULL.
    QString pakkenr;
    QString deresRef;
    // Sums over the document's product lines. Text lines add nothing.
    qint64 netto = 0;
    qint64 mvagrunnlag = 0;
    qint64 mva = 0;
};

// Rounds a quotient to the nearest whole number, halves away from zero (good enough for made-up data).
qint64 deltAvrundet(__int128 teller, __int128 nevner)
{
    // Integer division truncates toward zero, so moving the numerator half a divisor away from
    // zero first rounds halves outward: 7/2 gives (7+1)/2 = 4, and -7/2 gives (-7-1)/2 = -4.
    // Assumes a positive divisor.
    const __int128 halv = nevner / 2;
    return static_cast<qint64>(teller >= 0 ? (teller + halv) / nevner : (teller - halv) / nevner);
}

// The literals in this file are UTF-8, so decoding them as UTF-8 keeps æ, ø and å intact.
QString tekst(const char* utf8) { return QString::fromUtf8(utf8); }

// A prepared INSERT that is reset after every row; binding goes straight to SQLite.
class Innsetting {
public:
    // One prepared statement serves every row of a table. Each bind and reset goes through sjekk,
    // so a failing call raises the database's error instead of being ignored.
    Innsetting(Database& db, const QString& sql) : m_db(db), m_setning(db, sql) {}
    void tekst(int pos, const QString& verdi)
    {
        // A null QString becomes SQL NULL, while an empty one that is not null would be stored as
        // ''.
        if (verdi.isNull()) {
            m_db.sjekk(sqlite3_bind_null(m_setning.stmt(), pos));
            return;
        }
        const QByteArray utf8 = verdi.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before this call returns, which is needed
        // because `utf8` is destroyed at the end of the function.
        m_db.sjekk(sqlite3_bind_text(m_setning.stmt(), pos, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    }
    // A default (invalid) QDate becomes NULL. A valid one becomes yyyy-MM-dd text.
    void dato(int pos, const QDate& verdi) { tekst(pos, verdi.isValid() ? verdi.toString(Qt::ISODate) : QString()); }
    void tall(int pos, qint64 verdi) { m_db.sjekk(sqlite3_bind_int64(m_setning.stmt(), pos, verdi)); }
    void null(int pos) { m_db.sjekk(sqlite3_bind_null(m_setning.stmt(), pos)); }
    // Clearing the bindings after each row lets callers skip a position (Fakturanr, Betalt,
    // Inaktiv and others) and get NULL rather than the previous row's value.
    void kjor()
    {
        m_setning.steg();
        m_db.sjekk(sqlite3_reset(m_setning.stmt()));
        m_db.sjekk(sqlite3_clear_bindings(m_setning.stmt()));
    }

private:
    Database& m_db;
    Setning m_setning;
};

// Draws from `t` in a fixed order. The folder depends on main calling lagKunder, lagVarer and
// lagDokumenter, then skrivKunder and skrivVarer, in just that order on one generator.
std::vector<Kunde> lagKunder(int antall, Tilfeldig& t)
{
    std::vector<Kunde> kunder;
    kunder.reserve(antall);
    for (int i = 0; i < antall; ++i) {
        Kunde k;
        const QString etter = tekst(t.velg(etternavn));
        // Four customers in ten become firms named after a surname. The rest are persons.
        if (t.sjanse(400))
            k.navn = etter + tekst(t.velg(firmaform));
        else
            k.navn = tekst(t.velg(fornavn)) + QLatin1Char(' ') + etter;
        k.adresse = tekst(t.velg(gater)) + QLatin1Char(' ') + QString::number(t.mellom(1, 120));
        // One customer in seven or so (150 of 1000) gets a post box as a second address line.
        if (t.sjanse(150))
            k.adresse2 = QStringLiteral("Postboks ") + QString::number(t.mellom(1, 999));
        k.poststed = tekst(t.velg(poststeder));
        k.betbet = t.velg(betalingsfrister);
        kunder.push_back(k);
    }
    return kunder;
}

std::vector<Vare> lagVarer(int antall, Tilfeldig& t)
{
    // Three of the five draws give 25 percent. None of the rates is zero.
    static const qint64 satser[] = { 250000, 250000, 250000, 140000, 80000 };
    std::vector<Vare> liste;
    liste.reserve(antall);
    for (int i = 0; i < antall; ++i) {
        Vare v;
        // i + 1 padded to five digits: i = 0 gives "V00001". Past 99999 the number just grows
        // longer.
        v.varenr = QStringLiteral("V%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        v.navn = QStringLiteral("%1 %2 %3").arg(tekst(t.velg(varer)), tekst(t.velg(utgaver))).arg(t.mellom(1, 200));
        v.enhet = tekst(t.velg(enheter));
        // From 500 to 4000000 in steps of 100.
        v.kostpris = t.mellom(5, 40000) * 100;
        // The markup is 10-80 percent, truncated: kostpris 10000 with 25 gives 10000 + 250000/100
        // = 12500.
        v.utpris = v.kostpris + v.kostpris * t.mellom(10, 80) / 100;
        v.mva = t.velg(satser);
        liste.push_back(v);
    }
    return liste;
}

// The folder's history: document numbers follow the dates, invoice numbers follow the order in
// which documents were invoiced, and a credit note always comes after the invoice it credits.
std::vector<Dokument> lagDokumenter(int antall, int kunder, Tilfeldig& t)
{
    const QDate forste(2021, 1, 4);
    const QDate siste(2024, 6, 28);
    // Order dates are spread evenly over this span. Document i gets forste + dager*i/antall, which
    // never decreases as i grows, so document numbers follow the dates.
    const qint64 dager = forste.daysTo(siste);
    std::vector<Dokument> dok(static_cast<std::size_t>(antall));
    // Indices of Ubetalt and Betalt invoices that have no credit note yet.
    std::vector<int> kreditbare; // invoices that can still be credited
    int nesteFakturanr = 1001;
    for (int i = 0; i < antall; ++i) {
        Dokument& d = dok[static_cast<std::size_t>(i)];
        d.ordredato = forste.addDays(dager * i / antall);
        d.linjekilde = i;
        // Documents in the last 60 days lean toward orders and unpaid invoices, as open business
        // would.
        const bool nylig = d.ordredato.daysTo(siste) < 60;
        const int r = static_cast<int>(t.mellom(0, 999));
        // Recent: r below 250 (25%) is an order, 250-279 a credit note, the rest an invoice.
        // Older: below 40 an order, 40-69 a credit note. With nothing creditable, the credit-note
        // case falls through to an invoice.
        if (r < (nylig ? 250 : 40)) {
            d.slag = Slag::Ordre;
        } else if (r < (nylig ? 280 : 70) && !kreditbare.empty()) {
            // Only the last 300 entries are candidates, so credit notes hit recent invoices. With
            // 1000 entries, indices 700-999 are drawn.
            const std::size_t fra = kreditbare.size() > 300 ? kreditbare.size() - 300 : 0;
            const std::size_t valgt = static_cast<std::size_t>(t.mellom(static_cast<qint64>(fra), static_cast<qint64>(kreditbare.size()) - 1));
            const int kilde = kreditbare[valgt];
            // Swap with the last entry and pop: constant time, and the credited invoice can never
            // be credited twice.
            kreditbare[valgt] = kreditbare.back();
            kreditbare.pop_back();
            Dokument& faktura = dok[static_cast<std::size_t>(kilde)];
            // The invoice already has the lower invoice number, so its credit note always comes
            // after it.
            faktura.slag = Slag::Kreditert;
            d.slag = Slag::Kreditnota;
            d.kunde = faktura.kunde;
            d.linjekilde = kilde;
        } else {
            // Recent invoices are unpaid seven times in ten, older ones twice in a thousand.
            d.slag = (nylig ? t.sjanse(700) : t.sjanse(20)) ? Slag::Ubetalt : Slag::Betalt;
        }
        // A credit note keeps its invoice's customer. Every other document draws one.
        if (d.slag != Slag::Kreditnota)
            d.kunde = static_cast<int>(t.mellom(0, kunder - 1));
        d.selger = static_cast<int>(t.mellom(1, 5));
        if (d.slag == Slag::Ordre) {
            d.fakturanrNull = t.sjanse(500); // orders are stored with NULL as well as with 0
        } else {
            // Credit notes take a number too, from 1001 upward in document order.
            d.fakturanr = nesteFakturanr++;
            // Invoiced 0-3 days after the order date.
            d.fakturadato = d.ordredato.addDays(t.mellom(0, 3));
            if (d.slag == Slag::Ubetalt || d.slag == Slag::Betalt)
                kreditbare.push_back(i);
        }
        d.betaltNull = t.sjanse(500); // an unpaid flag is NULL as often as it is false
        if (t.sjanse(300))
            d.pakkenr = QStringLiteral("PK%1").arg(t.mellom(100000, 999999));
        if (t.sjanse(500))
            d.deresRef = tekst(t.velg(fornavn));
    }
    return dok;
}

// One transaction for all rows, so the load commits once. Kontonr 10001 + i matches the Kundenr
// that skrivDokumenter writes for index i.
void skrivKunder(Database& db, const std::vector<Kunde>& kunder, Tilfeldig& t)
{
    Transaksjon tr(db);
    Innsetting inn(db, QStringLiteral("INSERT INTO adresser (Kontonr, Navn, Adresse, Adresse2, Poststed, Telefon, "
                                      "Telefaks, \"E-post\", Betbet) VALUES (?,?,?,?,?,?,?,?,?)"));
    for (std::size_t i = 0; i < kunder.size(); ++i) {
        const Kunde& k = kunder[i];
        inn.tall(1, 10001 + static_cast<qint64>(i));
        inn.tekst(2, k.navn);
        inn.tekst(3, k.adresse);
        inn.tekst(4, k.adresse2);
        inn.tekst(5, k.poststed);
        inn.tekst(6, QString::number(t.mellom(22000000, 99999999)));
        // One customer in five has a fax number. The rest get NULL.
        inn.tekst(7, t.sjanse(200) ? QString::number(t.mellom(22000000, 69999999)) : QString());
        // Seven customers in ten get an e-mail address numbered from 1.
        inn.tekst(8, t.sjanse(700) ? QStringLiteral("post%1@eksempel.no").arg(i + 1) : QString());
        inn.tall(9, k.betbet);
        inn.kjor();
    }
    tr.commit();
}

// Draws from the same `t` after skrivKunder, so it must run after skrivKunder for the folder to
// stay the same.
void skrivVarer(Database& db, const std::vector<Vare>& liste, Tilfeldig& t)
{
    Transaksjon tr(db);
    Innsetting inn(db, QStringLiteral("INSERT INTO varedata (Vareid, Varenr, Varenavn, Enhet, Innpris, Kostnader, "
                                      "Utpris, mvakode, Inaktiv) VALUES (?,?,?,?,?,?,?,?,?)"));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Vare& v = liste[i];
        // Innpris and Kostnader add up to kostpris: 10050 gives Kostnader 1005 and Innpris 9045.
        const qint64 kostnader = v.kostpris / 10;
        inn.tall(1, static_cast<qint64>(i) + 1);
        inn.tekst(2, v.varenr);
        inn.tekst(3, v.navn);
        inn.tekst(4, v.enhet);
        inn.tall(5, v.kostpris - kostnader);
        inn.tall(6, kostnader);
        inn.tall(7, v.utpris);
        // Rate 250000 writes code 1, 140000 writes 11, and anything else (only 80000 occurs)
        // writes 12.
        inn.tall(8, v.mva == 250000 ? 1 : v.mva == 140000 ? 11 : 12);
        // Three in a thousand are inactive. Of the rest, half write 0 and half leave Inaktiv
        // unbound, so it is NULL.
        if (t.sjanse(30))
            inn.tall(9, 1);
        else if (t.sjanse(500))
            inn.tall(9, 0);
        inn.kjor();
    }
    tr.commit();
}

// Fixed rows with no randomness, so the generator is left as it was.
void skrivSelgere(Database& db)
{
    Transaksjon tr(db);
    Innsetting inn(db, QStringLiteral("INSERT INTO selgere (Navn, Adresse, Poststed, Telefon, Email) VALUES (?,?,?,?,?)"));
    const char* const navn[] = { "Åse Ødegård", "Bjørn Sæther", "Øystein Våge", "Kjærsti Løvås", "Håkon Østby" };
    for (int i = 0; i < 5; ++i) {
        inn.tekst(1, tekst(navn[i]));
        inn.tekst(2, QStringLiteral("Storgata %1").arg(i + 1));
        inn.tekst(3, QStringLiteral("0150 Oslo"));
        inn.tekst(4, QString::number(40000000 + i));
        inn.tekst(5, QStringLiteral("selger%1@eksempel.no").arg(i + 1));
        inn.kjor();
    }
    tr.commit();
}

// The lines of a document come from a seed of their own, so that a credit note can make the
// very lines of the invoice it credits again, negated, without holding every line in memory.
void skrivLinjer(Database& db, std::vector<Dokument>& dok, const std::vector<Vare>& liste)
{
    Transaksjon tr(db);
    Innsetting inn(db, QStringLiteral("INSERT INTO ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, enhet, Antall, "
                                      "Kostpris, Pris, Rabatt, Mva) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    static const qint64 rabatter[] = { 0, 0, 0, 0, 0, 0, 500, 1000, 1500, 2500 };
    for (std::size_t i = 0; i < dok.size(); ++i) {
        Dokument& d = dok[i];
        // Credit notes negate every quantity, so their line totals and the sums are the invoice's
        // with the opposite sign.
        const qint64 fortegn = d.slag == Slag::Kreditnota ? -1 : 1;
        // A credit note's linjekilde is its invoice's index, so it gets the same seed and draws
        // the same line count, products, quantities and discounts.
        Tilfeldig t(grunnfro ^ (static_cast<quint64>(d.linjekilde) * 0x2545F4914F6CDD1DULL));
        // One to twenty lines per document.
        const int linjer = static_cast<int>(t.mellom(1, 20));
        for (int l = 0; l < linjer; ++l) {
            inn.tall(1, static_cast<qint64>(i) + 1);
            // One line in twenty is free text with Vareid 0 and no amounts. It still draws from
            // `t`, so invoice and credit note stay in step.
            if (t.sjanse(50)) {
                inn.tall(2, 0);
                inn.tekst(4, tekst(t.velg(tekstlinjer)));
                inn.kjor();
                continue;
            }
            const std::size_t vi = static_cast<std::size_t>(t.mellom(0, static_cast<qint64>(liste.size()) - 1));
            const Vare& v = liste[vi];
            // Quantities in ten-thousandths: stk and pk get whole numbers 1-50, other units
            // quarters from 0.25 to 100.
            const qint64 antall = fortegn * (v.enhet == QLatin1String("stk") || v.enhet == QLatin1String("pk")
                                                 ? t.mellom(1, 50) * 10000
                                                 : t.mellom(1, 400) * 2500);
            // The discount is in hundredths of a percent: 1000 is 10 percent. Six draws in ten
            // give none.
            const qint64 rabatt = t.velg(rabatter);
            // Multiplied out in 128 bits and rounded once: antall 20000, utpris 12500 and rabatt
            // 1000 give 20000*12500*9000 / 100000000 = 22500.
            const qint64 netto = deltAvrundet(static_cast<__int128>(antall) * v.utpris * (10000 - rabatt), 100000000);
            // 22500 at rate 250000 gives 22500*250000 / 1000000 = 5625, a quarter of the net
            // amount.
            const qint64 mva = deltAvrundet(static_cast<__int128>(netto) * v.mva, 1000000);
            d.netto += netto;
            d.mva += mva;
            if (v.mva != 0)
                d.mvagrunnlag += netto;
            // Vareid vi + 1 matches the Vareid that skrivVarer gave the product.
            inn.tall(2, static_cast<qint64>(vi) + 1);
            inn.tekst(3, v.varenr);
            inn.tekst(4, v.navn);
            inn.tekst(5, v.enhet);
            inn.tall(6, antall);
            inn.tall(7, v.kostpris);
            inn.tall(8, v.utpris);
            inn.tall(9, rabatt);
            inn.tall(10, v.mva);
            inn.kjor();
        }
    }
    tr.commit();
}

// Reads the sums that skrivLinjer left in each Dokument, so it runs last. Ordrenr i + 1 matches
// the lines' Ordrenr.
void skrivDokumenter(Database& db, const std::vector<Dokument>& dok, const std::vector<Kunde>& kunder)
{
    Transaksjon tr(db);
    Innsetting inn(db, QStringLiteral(
        "INSERT INTO ordre (Ordrenr, Ordredato, Selger, LevDato, Pakkenr, Kundenr, Kundenavn, KundeAdresse, "
        "Kundepoststed, DeresRef, MvaFri, Netto, Mva, Brutto, Fakturanr, Fakturadato, Betalt, BetBet, Forfall, "
        "Kreditert, Kreditnota, Kundeadresse2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (std::size_t i = 0; i < dok.size(); ++i) {
        const Dokument& d = dok[i];
        const Kunde& k = kunder[static_cast<std::size_t>(d.kunde)];
        inn.tall(1, static_cast<qint64>(i) + 1);
        inn.dato(2, d.ordredato);
        inn.tall(3, d.selger);
        // Delivery 0-7 days after the order, cycling with the document number.
        inn.dato(4, d.ordredato.addDays(static_cast<qint64>(i % 8)));
        inn.tekst(5, d.pakkenr);
        inn.tall(6, 10001 + d.kunde);
        // Name, address and place are cut to 30 characters.
        inn.tekst(7, k.navn.left(30));
        inn.tekst(8, k.adresse.left(30));
        inn.tekst(9, k.poststed.left(30));
        inn.tekst(10, d.deresRef);
        // The part of the net amount that carries no VAT.
        inn.tall(11, d.netto - d.mvagrunnlag);
        inn.tall(12, d.netto);
        inn.tall(13, d.mva);
        inn.tall(14, d.netto + d.mva);
        // Orders get Fakturanr 0 or NULL and no invoice date or due date. Every other document
        // gets its invoice number, its invoice date, and a due date betbet days later.
        if (d.slag == Slag::Ordre) {
            if (!d.fakturanrNull)
                inn.tall(15, 0);
        } else {
            inn.tall(15, d.fakturanr);
            inn.dato(16, d.fakturadato);
            inn.dato(19, d.fakturadato.addDays(k.betbet));
        }
        // Paid invoices write 1. Orders and unpaid invoices write 0 or NULL. Credit notes and
        // credited invoices leave Betalt NULL.
        if (d.slag == Slag::Betalt)
            inn.tall(17, 1);
        else if (d.slag != Slag::Kreditnota && d.slag != Slag::Kreditert && !d.betaltNull)
            inn.tall(17, 0);
        inn.tall(18, k.betbet);
        if (d.slag == Slag::Kreditert)
            inn.tall(20, 1);
        if (d.slag == Slag::Kreditnota)
            inn.tall(21, 1);
        inn.tekst(22, k.adresse2);
        inn.kjor();
    }
    tr.commit();
}

// When the file cannot be saved, it throws DbFeil naming the file.
void skrivOppsett(const QString& mappe)
{
    IniFil ini(mappe + QStringLiteral("oppsett.ini"));
    const QString bruker = QStringLiteral("Bruker");
    ini.skrivTekst(bruker, QStringLiteral("Navn"), QStringLiteral("Fjordbakken Rør og Varme AS"));
    ini.skrivTekst(bruker, QStringLiteral("Adresse"), QStringLiteral("Sjøgata 7"));
    ini.skrivTekst(bruker, QStringLiteral("Poststed"), QStringLiteral("6002 Ålesund"));
    ini.skrivTekst(bruker, QStringLiteral("Orgnr"), QStringLiteral("987 654 321 MVA"));
    ini.skrivTekst(bruker, QStringLiteral("Telefon"), QStringLiteral("70 11 22 33"));
    ini.skrivTekst(bruker, QStringLiteral("Telefaks"), QStringLiteral("70 11 22 34"));
    ini.skrivTekst(bruker, QStringLiteral("Email"), QStringLiteral("post@fjordbakken.no"));
    ini.skrivTekst(bruker, QStringLiteral("Kontonummer"), QStringLiteral("1234.56.78903"));
    ini.skrivTekst(QStringLiteral("Faktura"), QStringLiteral("Logo"), QString());
    if (!ini.lagre())
        throw DbFeil(QStringLiteral("Kunne ikke skrive ") + ini.filsti());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream ut(stdout);
    QTextStream feil(stderr);
    const QStringList argumenter = app.arguments();
    bool tallOk = true;
    // The count comes from the second argument and defaults to 20000. Text that is not a number
    // clears tallOk.
    const int n = argumenter.size() > 2 ? argumenter[2].toInt(&tallOk) : 20000;
    // Usage errors exit with 2. Every other failure exits with 1.
    if (argumenter.size() < 2 || argumenter.size() > 3 || !tallOk || n < 2) {
        feil << "Bruk: lagdata <mappe> [antall kunder, minst 2; 20000 om det utelates]\n";
        return 2;
    }
    QString mappe = QDir(argumenter[1]).absolutePath();
    if (!mappe.endsWith(QLatin1Char('/')))
        mappe += QLatin1Char('/');
    // A folder that already has a customer table is refused, so generated rows never mix with
    // existing ones.
    if (QFileInfo::exists(mappe + QStringLiteral("adresser.dat"))) {
        feil << "Mappen " << mappe << " har alt en kundetabell; velg en tom mappe.\n";
        return 1;
    }
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(mappe)) {
        feil << "Kunne ikke opprette mappen " << mappe << '\n';
        return 1;
    }
    try {
        QElapsedTimer klokke;
        klokke.start();
        // Tables are created and upgraded before any row is written.
        OpprettTabeller(mappe);
        TData data;
        data.SetTablePaths(mappe);
        data.tilstand().Datakatalog = mappe;
        LeggInnMvakoder(data);
        OppgraderTabeller(data);
        skrivOppsett(mappe);

        // One generator for every step that is not lines, so the order of the calls below fixes
        // the folder's contents.
        Tilfeldig t(grunnfro);
        // A folder the program can edit: every customer number within the register's range.
        const int antallKunder = std::min(n, StorsteKundenr - 10000);
        // With N = 50000 there are 39999 customers, but still 25000 products and 250000 documents.
        const std::vector<Kunde> kunder = lagKunder(antallKunder, t);
        const std::vector<Vare> vareliste = lagVarer(n / 2, t);
        std::vector<Dokument> dok = lagDokumenter(n * 5, antallKunder, t);
        Database& db = data.db();
        // A page cache large enough for a whole table keeps the bulk load from spilling pages
        // to disk halfway through its transaction.
        db.kjorSkript(QStringLiteral("PRAGMA main.cache_size=-65536;"));
        for (const QString& tabell : Skjema::tabellnavn().mid(1))
            db.kjorSkript(QStringLiteral("PRAGMA \"%1\".cache_size=-65536;").arg(tabell));
        skrivSelgere(db);
        skrivKunder(db, kunder, t);
        skrivVarer(db, vareliste, t);
        // Lines before documents, because the lines fill in each document's netto and mva.
        skrivLinjer(db, dok, vareliste);
        skrivDokumenter(db, dok, kunder);
        data.CloseTables();
        ut << "Laget " << mappe << ": " << antallKunder << " kunder, " << n / 2 << " varer, " << n * 5 << " dokumenter på "
           << klokke.elapsed() << " ms\n";
    } catch (const std::exception& e) {
        feil << "Feil: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
