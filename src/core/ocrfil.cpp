#include "core/ocrfil.h"

#include <algorithm>

namespace {

constexpr qsizetype postlengde = 80;

bool bareSifre(const QString& tekst)
{
    return std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A refusal of the file at one line.
struct Avvisning {
    int linje;
    QString grunn;
};

class Post {
public:
    Post(QString tekst, int linje) : m_tekst(std::move(tekst)), m_linje(linje) {}

    int linje() const { return m_linje; }
    // Positions as the bank's description gives them: 1-based, both ends included.
    QString felt(int fra, int til) const { return m_tekst.mid(fra - 1, til - fra + 1); }
    QString kode() const { return m_tekst.left(8); }
    QString postType() const { return m_tekst.mid(6, 2); }
    QString tjeneste() const { return m_tekst.mid(2, 2); }

    // A field of digits only; a blank or a letter refuses the file.
    QString sifre(int fra, int til, const QString& navn) const
    {
        const QString f = felt(fra, til);
        if (f.isEmpty() || !bareSifre(f))
            throw Avvisning { m_linje, QStringLiteral("%1 (posisjon %2-%3) er ikke bare sifre: \"%4\".").arg(navn).arg(fra).arg(til).arg(f) };
        return f;
    }
    qint64 tall(int fra, int til, const QString& navn) const { return sifre(fra, til, navn).toLongLong(); }

    QDate dato(int fra, const QString& navn) const
    {
        const QString f = sifre(fra, fra + 5, navn);
        const QDate d(2000 + f.mid(4, 2).toInt(), f.mid(2, 2).toInt(), f.left(2).toInt());
        if (!d.isValid())
            throw Avvisning { m_linje, QStringLiteral("%1 (posisjon %2-%3) er ingen dato: \"%4\".").arg(navn).arg(fra).arg(fra + 5).arg(f) };
        return d;
    }
    // Fields the bank may leave as zeros (a bank date, say): a date when there is one.
    QDate valgfriDato(int fra, const QString& navn) const
    {
        const QString f = felt(fra, fra + 5);
        if (f == QStringLiteral("000000") || f.trimmed().isEmpty())
            return {};
        return dato(fra, navn);
    }

private:
    QString m_tekst;
    int m_linje;
};

QList<Post> deltIPoster(const QByteArray& innhold)
{
    // ISO-8859-1 maps every byte to a character, so the positions are byte positions.
    const QString tekst = QString::fromLatin1(innhold);
    QList<Post> poster;
    const QStringList linjer = tekst.split(u'\n');
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        QString linje = linjer.at(i);
        if (linje.endsWith(u'\r'))
            linje.chop(1);
        const int nr = static_cast<int>(i + 1);
        if (linje.isEmpty() && i == linjer.size() - 1)
            break; // the line end after the last record
        if (linje.size() != postlengde)
            throw Avvisning { nr, QStringLiteral("posten har %1 tegn, men skal ha 80.").arg(linje.size()) };
        poster.append(Post(linje, nr));
    }
    return poster;
}

void sjekkTall(const Post& p, int fra, int til, const QString& navn, qint64 forventet)
{
    const qint64 oppgitt = p.tall(fra, til, navn);
    if (oppgitt != forventet)
        throw Avvisning { p.linje(), QStringLiteral("%1 er oppgitt som %2, men filen har %3.").arg(navn).arg(oppgitt).arg(forventet) };
}

OcrFil les(const QByteArray& innhold)
{
    const QList<Post> poster = deltIPoster(innhold);
    if (poster.isEmpty())
        throw Avvisning { 1, QStringLiteral("filen er tom.") };
    const Post& forste = poster.front();
    if (forste.kode() != QStringLiteral("NY000010"))
        throw Avvisning { 1, QStringLiteral("filen begynner ikke med en startpost for forsendelse (NY000010); den er ikke en OCR-fil.") };

    OcrFil fil;
    fil.dataavsender = forste.sifre(9, 16, QStringLiteral("Dataavsender"));
    fil.forsendelsesnr = forste.sifre(17, 23, QStringLiteral("Forsendelsesnummer"));
    fil.mottaker = forste.sifre(24, 31, QStringLiteral("Datamottaker"));

    qint64 filensTransaksjoner = 0;
    qint64 filensSum = 0;
    qsizetype i = 1;
    bool slutt = false;
    while (i < poster.size()) {
        const Post& p = poster.at(i);
        if (slutt)
            throw Avvisning { p.linje(), QStringLiteral("det står mer etter sluttposten for forsendelsen.") };
        if (p.kode() == QStringLiteral("NY000089")) {
            sjekkTall(p, 9, 16, QStringLiteral("Antall transaksjoner i forsendelsen"), filensTransaksjoner);
            sjekkTall(p, 17, 24, QStringLiteral("Antall poster i forsendelsen"), i + 1);
            sjekkTall(p, 25, 41, QStringLiteral("Sum beløp i forsendelsen"), filensSum);
            slutt = true;
            ++i;
            continue;
        }
        if (p.kode() != QStringLiteral("NY090020"))
            throw Avvisning { p.linje(), QStringLiteral("ventet en startpost for oppdrag (NY090020) eller sluttposten for forsendelsen (NY000089), fant \"%1\".").arg(p.kode()) };

        OcrOppdrag oppdrag;
        oppdrag.linje = p.linje();
        oppdrag.avtaleId = p.sifre(9, 17, QStringLiteral("Avtale-ID"));
        oppdrag.oppdragsnr = p.sifre(18, 24, QStringLiteral("Oppdragsnummer"));
        oppdrag.oppdragskonto = p.sifre(25, 35, QStringLiteral("Oppdragskonto"));
        const qsizetype start = i;
        qint64 sum = 0;
        ++i;
        for (;;) {
            if (i >= poster.size())
                throw Avvisning { poster.back().linje(), QStringLiteral("oppdraget som begynner på linje %1 mangler sluttpost (NY090088).").arg(oppdrag.linje) };
            const Post& b = poster.at(i);
            if (b.kode() == QStringLiteral("NY090088")) {
                sjekkTall(b, 9, 16, QStringLiteral("Antall transaksjoner i oppdraget"), oppdrag.betalinger.size());
                sjekkTall(b, 17, 24, QStringLiteral("Antall poster i oppdraget"), i - start + 1);
                sjekkTall(b, 25, 41, QStringLiteral("Sum beløp i oppdraget"), sum);
                ++i;
                break;
            }
            if (b.tjeneste() != QStringLiteral("09") || !b.kode().startsWith(QStringLiteral("NY")) || b.postType() != QStringLiteral("30"))
                throw Avvisning { b.linje(), QStringLiteral("ventet en beløpspost 1 (NY09..30) eller sluttposten for oppdraget (NY090088), fant \"%1\".").arg(b.kode()) };
            OcrBetaling betaling;
            betaling.linje = b.linje();
            betaling.transaksjonstype = static_cast<int>(b.tall(5, 6, QStringLiteral("Transaksjonstype")));
            if (betaling.transaksjonstype < 10 || betaling.transaksjonstype > 21)
                throw Avvisning { b.linje(), QStringLiteral("transaksjonstype %1 er ukjent.").arg(b.felt(5, 6)) };
            betaling.oppdragsnr = oppdrag.oppdragsnr;
            betaling.transaksjonsnr = b.sifre(9, 15, QStringLiteral("Transaksjonsnummer"));
            betaling.oppgjorsdato = b.dato(16, QStringLiteral("Oppgjørsdato"));
            const qint64 belop = b.tall(33, 49, QStringLiteral("Beløp"));
            sum += belop;
            betaling.ore = ErTilbakeforing(betaling.transaksjonstype) ? -belop : belop;
            // Right-aligned: blanks, then digits to the end of the field. A payment by text has none.
            const QString kidfelt = b.felt(50, 74);
            qsizetype forsteSiffer = 0;
            while (forsteSiffer < kidfelt.size() && kidfelt.at(forsteSiffer) == u' ')
                ++forsteSiffer;
            betaling.kid = kidfelt.mid(forsteSiffer);
            if (!bareSifre(betaling.kid))
                throw Avvisning { b.linje(), QStringLiteral("KID (posisjon 50-74) er ikke bare sifre etter blanke: \"%1\".").arg(kidfelt) };

            // Amount item 2 (and 3 for the types with text) belong to the same transaction.
            const QString tt = b.felt(5, 6);
            const auto folgepost = [&](const QString& type) -> const Post& {
                if (i + 1 >= poster.size() || poster.at(i + 1).kode() != QStringLiteral("NY09") + tt + type)
                    throw Avvisning { i + 1 < poster.size() ? poster.at(i + 1).linje() : b.linje(),
                                      QStringLiteral("ventet beløpspost %1 (NY09%2%3) for transaksjonen på linje %4.")
                                          .arg(type == QStringLiteral("31") ? 2 : 3).arg(tt, type).arg(b.linje()) };
                const Post& f = poster.at(++i);
                if (f.felt(9, 15) != betaling.transaksjonsnr)
                    throw Avvisning { f.linje(), QStringLiteral("transaksjonsnummeret %1 er ikke det samme som på linje %2 (%3).")
                                                     .arg(f.felt(9, 15)).arg(b.linje()).arg(betaling.transaksjonsnr) };
                return f;
            };
            const Post& to = folgepost(QStringLiteral("31"));
            betaling.blankettnr = to.felt(16, 25).trimmed();
            betaling.arkivreferanse = to.felt(26, 34).trimmed();
            betaling.bankdato = to.valgfriDato(42, QStringLiteral("Bankdato"));
            betaling.debetkonto = to.felt(48, 58).trimmed();
            if (betaling.transaksjonstype == 20 || betaling.transaksjonstype == 21)
                betaling.fritekst = folgepost(QStringLiteral("32")).felt(16, 55).trimmed();
            oppdrag.betalinger.append(betaling);
            ++i;
        }
        filensTransaksjoner += oppdrag.betalinger.size();
        filensSum += sum;
        fil.oppdrag.append(oppdrag);
    }
    if (!slutt)
        throw Avvisning { poster.back().linje(), QStringLiteral("filen mangler sluttposten for forsendelsen (NY000089).") };
    return fil;
}

} // namespace

qsizetype OcrFil::antallBetalinger() const
{
    qsizetype n = 0;
    for (const OcrOppdrag& o : oppdrag)
        n += o.betalinger.size();
    return n;
}

bool ErTilbakeforing(int transaksjonstype)
{
    return transaksjonstype == 18 || transaksjonstype == 20;
}

OcrLesning LesOcrFil(const QByteArray& innhold)
{
    try {
        return { true, {}, les(innhold) };
    } catch (const Avvisning& a) {
        return { false, QStringLiteral("Linje %1: %2").arg(a.linje).arg(a.grunn), {} };
    }
}
