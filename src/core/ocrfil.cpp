/*
 * Parses an OCR giro file held in memory into OcrFil, or refuses the whole file with a line
 * number. deltIPoster splits the bytes into 80-byte Post views and reads no fields. les walks
 * those posts in strict order: a start record, then assignments that each hold payments built from
 * item 1 plus following items, then one end record. Post's field readers throw Avvisning on the
 * first bad field, and LesOcrFil turns that into an OcrLesning. Counts and sums are checked
 * against each end record as the walk reaches it.
 */
#include "core/ocrfil.h"

#include <algorithm>

namespace {

// Every line must be exactly this long once its LF and any CR are removed.
constexpr qsizetype postlengde = 80;

// Also true for an empty view, which lets an all-blank KID field through as an empty KID.
bool bareSifre(QByteArrayView tekst)
{
    return std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ISO-8859-1 maps every byte to one character, so positions in the bytes are positions in the text.
QString tekst(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

// A refusal of the file at one line.
struct Avvisning {
    // Counted from 1, the number put after "Linje" in the final message.
    int linje;
    QString grunn;
};

// One record, a view into the file's bytes: a file of a hundred thousand payments is read without
// a copy of each line.
class Post {
public:
    // Holds only a view into the caller's QByteArray, so Posts are used only while les runs.
    Post(QByteArrayView bytes, int linje) : m_bytes(bytes), m_linje(linje) {}

    int linje() const { return m_linje; }
    // Positions as the bank's description gives them: 1-based, both ends included.
    QByteArrayView felt(int fra, int til) const { return m_bytes.sliced(fra - 1, til - fra + 1); }
    // Trimmed on both sides, so padded or blank text fields come out short or empty.
    QString tekstfelt(int fra, int til) const { return tekst(felt(fra, til)).trimmed(); }
    // The eight-byte code such as NY090020. postType and tjeneste are its bytes 7-8 and 3-4, the
    // same as felt(7, 8) and felt(3, 4). In the same way, felt(9, 16) gives the eight bytes at
    // offsets 8 to 15.
    QByteArrayView kode() const { return m_bytes.first(8); }
    QByteArrayView postType() const { return m_bytes.sliced(6, 2); }
    QByteArrayView tjeneste() const { return m_bytes.sliced(2, 2); }

    // A field of digits only; a blank or a letter refuses the file.
    QByteArrayView sifre(int fra, int til, const QString& navn) const
    {
        const QByteArrayView f = felt(fra, til);
        if (!bareSifre(f))
            throw Avvisning { m_linje, QStringLiteral("%1 (posisjon %2-%3) er ikke bare sifre: \"%4\".").arg(navn).arg(fra).arg(til).arg(tekst(f)) };
        return f;
    }
    QString sifretekst(int fra, int til, const QString& navn) const { return tekst(sifre(fra, til, navn)); }
    // At most 17 digits in any field: the value fits.
    qint64 tall(int fra, int til, const QString& navn) const
    {
        qint64 verdi = 0;
        for (const char c : sifre(fra, til, navn))
            verdi = verdi * 10 + (c - '0');
        return verdi;
    }

    QDate dato(int fra, const QString& navn) const
    {
        // DDMMYY read as one number: "150324" gives 150324, so the day is 150324 / 10000 = 15, the
        // month 1503 % 100 = 3 and the year 2000 + 24. Every year is taken as 20YY.
        const qint64 f = tall(fra, fra + 5, navn);
        const QDate d(2000 + static_cast<int>(f % 100), static_cast<int>(f / 100 % 100), static_cast<int>(f / 10000));
        // QDate rejects impossible dates such as 310224 or month 00, and the file is then refused.
        if (!d.isValid())
            throw Avvisning { m_linje, QStringLiteral("%1 (posisjon %2-%3) er ingen dato: \"%4\".").arg(navn).arg(fra).arg(fra + 5).arg(tekst(felt(fra, fra + 5))) };
        return d;
    }
    // Fields the bank may leave as zeros (a bank date, say): a date when there is one.
    QDate valgfriDato(int fra, const QString& navn) const
    {
        const QByteArrayView f = felt(fra, fra + 5);
        // Zeros or blanks give a null QDate. Anything else must be a valid date.
        if (f == "000000" || f.trimmed().isEmpty())
            return {};
        return dato(fra, navn);
    }

private:
    QByteArrayView m_bytes;
    int m_linje;
};

QList<Post> deltIPoster(QByteArrayView innhold)
{
    QList<Post> poster;
    // Capacity guessed at 81 bytes per record (80 plus LF), plus one.
    poster.reserve(innhold.size() / (postlengde + 1) + 1);
    qsizetype fra = 0;
    for (int nr = 1;; ++nr) {
        const qsizetype slutt = innhold.indexOf('\n', fra);
        // When no further LF follows, the rest of the input is the last line.
        QByteArrayView linje = innhold.sliced(fra, (slutt < 0 ? innhold.size() : slutt) - fra);
        if (linje.endsWith('\r'))
            linje.chop(1);
        // Only the empty remainder after the final LF ends quietly. An empty line anywhere else
        // has length 0 and is refused below, and empty input yields no records.
        if (linje.isEmpty() && slutt < 0)
            break; // the line end after the last record
        if (linje.size() != postlengde)
            throw Avvisning { nr, QStringLiteral("posten har %1 tegn, men skal ha 80.").arg(linje.size()) };
        poster.append(Post(linje, nr));
        if (slutt < 0)
            break;
        fra = slutt + 1;
    }
    return poster;
}

void sjekkTall(const Post& p, int fra, int til, const QString& navn, qint64 forventet)
{
    const qint64 oppgitt = p.tall(fra, til, navn);
    if (oppgitt != forventet)
        throw Avvisning { p.linje(), QStringLiteral("%1 er oppgitt som %2, men filen har %3.").arg(navn).arg(oppgitt).arg(forventet) };
}

// Any deviation throws Avvisning, so a partly read file is never returned.
OcrFil les(const QByteArray& innhold)
{
    const QList<Post> poster = deltIPoster(innhold);
    if (poster.isEmpty())
        throw Avvisning { 1, QStringLiteral("filen er tom.") };
    const Post& forste = poster.front();
    if (forste.kode() != "NY000010")
        throw Avvisning { 1, QStringLiteral("filen begynner ikke med en startpost for forsendelse (NY000010); den er ikke en OCR-fil.") };

    OcrFil fil;
    fil.dataavsender = forste.sifretekst(9, 16, QStringLiteral("Dataavsender"));
    fil.forsendelsesnr = forste.sifretekst(17, 23, QStringLiteral("Forsendelsesnummer"));
    fil.mottaker = forste.sifretekst(24, 31, QStringLiteral("Datamottaker"));

    // Running totals over all assignments, compared with the end-of-transmission record.
    qint64 filensTransaksjoner = 0;
    qint64 filensSum = 0;
    qsizetype i = 1;
    bool slutt = false;
    while (i < poster.size()) {
        const Post& p = poster.at(i);
        if (slutt)
            throw Avvisning { p.linje(), QStringLiteral("det står mer etter sluttposten for forsendelsen.") };
        if (p.kode() == "NY000089") {
            sjekkTall(p, 9, 16, QStringLiteral("Antall transaksjoner i forsendelsen"), filensTransaksjoner);
            // i is the end record's index, so i + 1 counts every record including start and end.
            // One assignment with one plain payment gives start, assignment start, items 1 and 2,
            // assignment end and end: 6.
            sjekkTall(p, 17, 24, QStringLiteral("Antall poster i forsendelsen"), i + 1);
            sjekkTall(p, 25, 41, QStringLiteral("Sum beløp i forsendelsen"), filensSum);
            slutt = true;
            ++i;
            continue;
        }
        if (p.kode() != "NY090020")
            throw Avvisning { p.linje(), QStringLiteral("ventet en startpost for oppdrag (NY090020) eller sluttposten for forsendelsen (NY000089), fant \"%1\".").arg(tekst(p.kode())) };

        OcrOppdrag oppdrag;
        oppdrag.linje = p.linje();
        oppdrag.avtaleId = p.sifretekst(9, 17, QStringLiteral("Avtale-ID"));
        oppdrag.oppdragsnr = p.sifretekst(18, 24, QStringLiteral("Oppdragsnummer"));
        oppdrag.oppdragskonto = p.sifretekst(25, 35, QStringLiteral("Oppdragskonto"));
        // The assignment start's index, used for its record count.
        const qsizetype start = i;
        qint64 sum = 0;
        ++i;
        qsizetype ventet = 0;
        // Counts type-30 records up to the next assignment end only to reserve capacity; the loop
        // below validates them.
        for (qsizetype j = i; j < poster.size() && poster.at(j).kode() != "NY090088"; ++j)
            ventet += poster.at(j).postType() == "30" ? 1 : 0;
        oppdrag.betalinger.reserve(ventet);
        for (;;) {
            if (i >= poster.size())
                throw Avvisning { poster.back().linje(), QStringLiteral("oppdraget som begynner på linje %1 mangler sluttpost (NY090088).").arg(oppdrag.linje) };
            const Post& b = poster.at(i);
            if (b.kode() == "NY090088") {
                sjekkTall(b, 9, 16, QStringLiteral("Antall transaksjoner i oppdraget"), oppdrag.betalinger.size());
                // Counts the assignment's records, its start and end included.
                sjekkTall(b, 17, 24, QStringLiteral("Antall poster i oppdraget"), i - start + 1);
                sjekkTall(b, 25, 41, QStringLiteral("Sum beløp i oppdraget"), sum);
                ++i;
                break;
            }
            // tt sits inside the code (NY09tt30), so any tt passes here; its value is checked as a
            // number next.
            if (b.tjeneste() != "09" || !b.kode().startsWith("NY") || b.postType() != "30")
                throw Avvisning { b.linje(), QStringLiteral("ventet en beløpspost 1 (NY09..30) eller sluttposten for oppdraget (NY090088), fant \"%1\".").arg(tekst(b.kode())) };
            OcrBetaling betaling;
            betaling.linje = b.linje();
            betaling.transaksjonstype = static_cast<int>(b.tall(5, 6, QStringLiteral("Transaksjonstype")));
            // Only types 10 to 21 are known.
            if (betaling.transaksjonstype < 10 || betaling.transaksjonstype > 21)
                throw Avvisning { b.linje(), QStringLiteral("transaksjonstype %1 er ukjent.").arg(tekst(b.felt(5, 6))) };
            betaling.oppdragsnr = oppdrag.oppdragsnr;
            betaling.transaksjonsnr = b.sifretekst(9, 15, QStringLiteral("Transaksjonsnummer"));
            betaling.oppgjorsdato = b.dato(16, QStringLiteral("Oppgjørsdato"));
            const qint64 belop = b.tall(33, 49, QStringLiteral("Beløp"));
            // The control sum takes the amount as written, while ore carries the sign: a reversal
            // of 5000 adds 5000 to sum and stores -5000.
            sum += belop;
            betaling.ore = ErTilbakeforing(betaling.transaksjonstype) ? -belop : belop;
            // Right-aligned: blanks, then digits to the end of the field. A payment by text has none.
            const QByteArrayView kidfelt = b.felt(50, 74);
            // Skips the left padding: "   12345" gives "12345", and 25 blanks give an empty KID.
            qsizetype forsteSiffer = 0;
            while (forsteSiffer < kidfelt.size() && kidfelt.at(forsteSiffer) == ' ')
                ++forsteSiffer;
            if (!bareSifre(kidfelt.sliced(forsteSiffer)))
                throw Avvisning { b.linje(), QStringLiteral("KID (posisjon 50-74) er ikke bare sifre etter blanke: \"%1\".").arg(tekst(kidfelt)) };
            betaling.kid = tekst(kidfelt.sliced(forsteSiffer));

            // Amount item 2 (and 3 for the types with text) belong to the same transaction.
            const QByteArrayView tt = b.felt(5, 6);
            // Checks that the next record is item 2 or 3 of this tt with the same transaction
            // number, then moves i onto it. After these calls i stands on the transaction's last
            // record.
            const auto folgepost = [&](char type) -> const Post& {
                const auto ventet = [&](const Post& f) {
                    const QByteArrayView k = f.kode();
                    return k.first(4) == "NY09" && k.sliced(4, 2) == tt && k.at(6) == '3' && k.at(7) == type;
                };
                // Past the end of the file, the error names the item-1 line instead.
                if (i + 1 >= poster.size() || !ventet(poster.at(i + 1)))
                    throw Avvisning { i + 1 < poster.size() ? poster.at(i + 1).linje() : b.linje(),
                                      QStringLiteral("ventet beløpspost %1 (NY09%2%3) for transaksjonen på linje %4.")
                                          .arg(type == '1' ? 2 : 3).arg(tekst(tt), QStringLiteral("3") + QLatin1Char(type)).arg(b.linje()) };
                const Post& f = poster.at(++i);
                // Positions 9-15 are compared as raw bytes.
                if (f.felt(9, 15) != b.felt(9, 15))
                    throw Avvisning { f.linje(), QStringLiteral("transaksjonsnummeret %1 er ikke det samme som på linje %2 (%3).")
                                                     .arg(tekst(f.felt(9, 15))).arg(b.linje()).arg(betaling.transaksjonsnr) };
                return f;
            };
            const Post& to = folgepost('1');
            betaling.blankettnr = to.tekstfelt(16, 25);
            betaling.arkivreferanse = to.tekstfelt(26, 34);
            betaling.bankdato = to.valgfriDato(42, QStringLiteral("Bankdato"));
            betaling.debetkonto = to.tekstfelt(48, 58);
            // Only types 20 and 21 have a third item with free text.
            if (betaling.transaksjonstype == 20 || betaling.transaksjonstype == 21)
                betaling.fritekst = folgepost('2').tekstfelt(16, 55);
            oppdrag.betalinger.append(betaling);
            // Steps past the last record this transaction used.
            ++i;
        }
        filensTransaksjoner += oppdrag.betalinger.size();
        filensSum += sum;
        fil.oppdrag.append(oppdrag);
    }
    // Running out of records without an end record refuses the file, even when the last assignment
    // was complete.
    if (!slutt)
        throw Avvisning { poster.back().linje(), QStringLiteral("filen mangler sluttposten for forsendelsen (NY000089).") };
    return fil;
}

} // namespace

// Payments of all assignments together; zero when there are none.
qsizetype OcrFil::antallBetalinger() const
{
    qsizetype n = 0;
    for (const OcrOppdrag& o : oppdrag)
        n += o.betalinger.size();
    return n;
}

// Only 18 and 20; the neighbouring types 19 and 21 keep their positive amount.
bool ErTilbakeforing(int transaksjonstype)
{
    return transaksjonstype == 18 || transaksjonstype == 20;
}

// Only Avvisning is caught; it becomes ok false with an empty OcrFil and the reason prefixed with
// its line. On success feil stays empty.
OcrLesning LesOcrFil(const QByteArray& innhold)
{
    try {
        return { true, {}, les(innhold) };
    } catch (const Avvisning& a) {
        return { false, QStringLiteral("Linje %1: %2").arg(a.linje).arg(a.grunn), {} };
    }
}
