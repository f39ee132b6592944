#include "core/innbetaling.h"

#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "core/tdata.h"
#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr qint64 titusendelerPerOre = 100;

// An invoice is paid when its payments reach its sum as printed, in whole øre: a sum stored with
// finer fractions must not leave a rest nobody can pay.
qint64 somVist(qint64 titusendeler)
{
    return Belop(titusendeler).avrundet(2, Avrunding::HalvtBortFraNull).titusendeler();
}

struct Faktura {
    int ordrenr = 0;
    int fakturanr = 0;
    int kundenr = 0;
    QString kundenavn;
    qint64 brutto = 0;
    bool betalt = false;
    bool kreditert = false;
    bool kreditnota = false;
    qint64 innbetalt = 0;
};

QString sifreAv(const QString& tekst)
{
    QString s;
    for (QChar c : tekst)
        if (c.isDigit())
            s += c;
    return s;
}

const QString fakturaSql = QStringLiteral("Select ordrenr, kundenr, kundenavn, brutto, betalt, kreditert, kreditnota "
                                          "from ordre where fakturanr = ?");

// The invoice `fakturanr` through `q` (fakturaSql), its payments not yet added; nullopt when
// there is none.
std::optional<Faktura> lesFaktura(Setning& q, int fakturanr)
{
    sqlite3_reset(q.stmt());
    sqlite3_bind_int64(q.stmt(), 1, fakturanr);
    if (fakturanr < 1 || !q.steg())
        return std::nullopt;
    Faktura f;
    f.ordrenr = static_cast<int>(q.heltall(0));
    f.fakturanr = fakturanr;
    f.kundenr = static_cast<int>(q.heltall(1));
    f.kundenavn = q.tekst(2);
    f.brutto = somVist(q.heltall(3));
    f.betalt = q.heltall(4) != 0;
    f.kreditert = q.heltall(5) != 0;
    f.kreditnota = q.heltall(6) != 0 || f.brutto < 0;
    return f;
}

// The invoice with what has been paid on it; an empty one (number 0) when there is none.
Faktura lesFakturaMedInnbetalt(TData& data, int fakturanr)
{
    Setning q(data.db(), fakturaSql);
    std::optional<Faktura> f = lesFaktura(q, fakturanr);
    if (!f)
        return {};
    Setning s(data.db(), QStringLiteral("Select coalesce(sum(kroner), 0) from betaling where fakturanr = ?"));
    sqlite3_bind_int64(s.stmt(), 1, fakturanr);
    s.steg();
    f->innbetalt = s.heltall(0);
    return *f;
}

// The bank's references of the payments booked from OCR files. A file's reference is
// "oppdragsnr-transaksjonsnr", seven digits each: held as one number, so that a hundred thousand
// of them are compared without text; any other text is held as it is.
class Serienumre {
public:
    explicit Serienumre(qsizetype antall) { m_tall.reserve(antall); }
    bool inneholder(const QString& serienr) const
    {
        const std::optional<qint64> n = tall(serienr);
        return n ? m_tall.contains(*n) : m_tekst.contains(serienr);
    }
    void legg(const QString& serienr)
    {
        if (const std::optional<qint64> n = tall(serienr))
            m_tall.insert(*n);
        else
            m_tekst.insert(serienr);
    }

private:
    static std::optional<qint64> tall(QStringView serienr)
    {
        constexpr qsizetype sifre = 7;
        if (serienr.size() != 2 * sifre + 1 || serienr.at(sifre) != u'-')
            return std::nullopt;
        qint64 n = 0;
        for (qsizetype i = 0; i < serienr.size(); ++i) {
            if (i == sifre)
                continue;
            const char16_t c = serienr.at(i).unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c - u'0');
        }
        return n;
    }
    QSet<qint64> m_tall;
    QSet<QString> m_tekst;
};

// Why no payment may be booked on `f`, or empty when one may.
QString innbetalingFeil(const Faktura& f, int fakturanr, qint64 titusendeler)
{
    if (f.fakturanr == 0)
        return QStringLiteral("Finner ikke faktura %1.").arg(fakturanr);
    if (f.kreditnota)
        return QStringLiteral("Faktura %1 er en kreditnota; en innbetaling kan ikke føres på den.").arg(fakturanr);
    if (f.kreditert)
        return QStringLiteral("Faktura %1 er kreditert; en innbetaling kan ikke føres på den.").arg(fakturanr);
    if (titusendeler <= 0)
        return QStringLiteral("Beløpet må være større enn null.");
    return {};
}

void leggInn(TData& data, int fakturanr, const QDate& dato, qint64 titusendeler, Betalingsmate mate, const QString& serienr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into betaling (fakturanr, dato, kroner, betaltpr, serienr) "
                            "values (:fakturanr, :dato, :kroner, :betaltpr, :serienr)"));
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.bind(QStringLiteral(":dato"), dato.toString(Qt::ISODate));
    q.bind(QStringLiteral(":kroner"), titusendeler);
    q.bind(QStringLiteral(":betaltpr"), static_cast<int>(mate));
    q.bind(QStringLiteral(":serienr"), serienr.isEmpty() ? QVariant() : QVariant(serienr));
    q.exec();
}

// The paid mark follows the payments once there are any: reached sum, paid; a reversal that
// takes it below again, unpaid. An invoice without payments keeps the mark the user gave it.
void settBetalt(TData& data, int ordrenr, bool betalt)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Update ordre set betalt = :betalt where ordrenr = :ordrenr"));
    q.bind(QStringLiteral(":betalt"), betalt ? 1 : 0);
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.exec();
}

Betalingsstatus status(const Faktura& f)
{
    return { f.fakturanr, f.brutto, f.innbetalt, f.betalt, f.kundenavn };
}

} // namespace

Betalingsstatus LesBetalingsstatus(TData& data, int fakturanr)
{
    return status(lesFakturaMedInnbetalt(data, fakturanr));
}

QList<Innbetaling> LesInnbetalinger(TData& data, int fakturanr)
{
    QList<Innbetaling> liste;
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select betalingnr, fakturanr, dato, kroner, betaltpr, serienr from betaling "
                            "where fakturanr = :fakturanr order by dato, betalingnr"));
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.open();
    for (; !q.eof(); q.next()) {
        Innbetaling b;
        b.betalingnr = static_cast<int>(q.asInt(QStringLiteral("betalingnr")));
        b.fakturanr = fakturanr;
        b.dato = QDate::fromString(q.asString(QStringLiteral("dato")), Qt::ISODate);
        b.titusendeler = q.asTitusendeler(QStringLiteral("kroner"));
        b.mate = q.asInt(QStringLiteral("betaltpr")) == 2 ? Betalingsmate::OcrFil : Betalingsmate::Registrert;
        b.serienr = q.asString(QStringLiteral("serienr"));
        liste.append(b);
    }
    return liste;
}

QString InnbetalingFeil(TData& data, int fakturanr, qint64 titusendeler)
{
    return innbetalingFeil(lesFakturaMedInnbetalt(data, fakturanr), fakturanr, titusendeler);
}

Betalingsstatus RegistrerInnbetaling(TData& data, int fakturanr, const QDate& dato, qint64 titusendeler)
{
    Transaksjon transaksjon(data.db());
    Faktura f = lesFakturaMedInnbetalt(data, fakturanr);
    if (const QString feil = innbetalingFeil(f, fakturanr, titusendeler); !feil.isEmpty())
        throw std::invalid_argument(feil.toStdString());
    if (!dato.isValid())
        throw std::invalid_argument(QStringLiteral("Ugyldig dato.").toStdString());
    leggInn(data, fakturanr, dato, titusendeler, Betalingsmate::Registrert, {});
    f.innbetalt += titusendeler;
    if (f.innbetalt >= f.brutto && !f.betalt) {
        settBetalt(data, f.ordrenr, true);
        f.betalt = true;
    }
    transaksjon.commit();
    return status(f);
}

QString OcrSerienr(const OcrBetaling& betaling)
{
    return betaling.oppdragsnr + QLatin1Char('-') + betaling.transaksjonsnr;
}

OcrBokforing BokforOcrFil(TData& data, const OcrFil& fil, const KidOppsett& kid, const QString& firmakonto)
{
    OcrBokforing resultat;
    Transaksjon transaksjon(data.db());
    // A file may hold a hundred thousand payments: the statements are prepared once and bound by
    // position, the rows read straight from the engine.
    //
    // What the file points at is read first, each invoice by a lookup on its number and the
    // payments in one pass: the cost follows the file, not the size of the folder.
    QHash<int, Faktura> fakturaer;
    fakturaer.reserve(fil.antallBetalinger());
    std::vector<std::optional<KidDeler>> kider; // each payment's, in the file's order
    kider.reserve(static_cast<size_t>(fil.antallBetalinger()));
    {
        Setning q(data.db(), fakturaSql);
        for (const OcrOppdrag& oppdrag : fil.oppdrag)
            for (const OcrBetaling& b : oppdrag.betalinger) {
                const auto& deler = kider.emplace_back(TolkKid(kid, b.kid));
                if (!deler || deler->fakturanr < 1 || deler->fakturanr > std::numeric_limits<int>::max()
                    || fakturaer.contains(static_cast<int>(deler->fakturanr)))
                    continue;
                const int nr = static_cast<int>(deler->fakturanr);
                if (std::optional<Faktura> f = lesFaktura(q, nr))
                    fakturaer.insert(nr, std::move(*f));
            }
    }
    Serienumre bokforte(fil.antallBetalinger());
    {
        Setning q(data.db(), QStringLiteral("Select fakturanr, kroner, betaltpr, serienr from betaling"));
        while (q.steg()) {
            const auto f = fakturaer.find(static_cast<int>(q.heltall(0)));
            if (f != fakturaer.end())
                f->innbetalt += q.heltall(1);
            if (q.heltall(2) == static_cast<int>(Betalingsmate::OcrFil))
                bokforte.legg(q.tekst(3));
        }
    }

    const QString egenKonto = sifreAv(firmakonto);
    QSet<int> endret; // invoices whose paid mark may change
    Setning inn(data.db(), QStringLiteral("Insert into betaling (fakturanr, dato, kroner, betaltpr, serienr) values (?, ?, ?, 2, ?)"));
    resultat.poster.reserve(fil.antallBetalinger());
    auto neste = kider.cbegin();
    QDate sistDato; // a file's payments mostly share their settlement date: its text is made once
    QByteArray datotekst;
    for (const OcrOppdrag& oppdrag : fil.oppdrag) {
        if (oppdrag.oppdragskonto != egenKonto && !resultat.fremmedeKontoer.contains(oppdrag.oppdragskonto))
            resultat.fremmedeKontoer.append(oppdrag.oppdragskonto);
        for (const OcrBetaling& b : oppdrag.betalinger) {
            OcrPost post;
            post.betaling = b;
            const QString serienr = OcrSerienr(b);
            const std::optional<KidDeler>& deler = *neste++;
            auto f = deler ? fakturaer.find(static_cast<int>(deler->fakturanr)) : fakturaer.end();
            if (f != fakturaer.end() && deler->kundenr && *deler->kundenr != f->kundenr)
                f = fakturaer.end(); // the customer part points elsewhere: not this invoice
            if (f != fakturaer.end()) {
                post.fakturanr = f->fakturanr;
                post.kundenr = f->kundenr;
                post.kundenavn = f->kundenavn;
                post.rest = f->brutto - f->innbetalt;
            }
            if (bokforte.inneholder(serienr)) {
                post.utfall = OcrUtfall::AlleredeBokfort;
            } else if (f == fakturaer.end()) {
                post.utfall = OcrUtfall::UkjentKid;
            } else if (f->kreditert || f->kreditnota) {
                post.utfall = OcrUtfall::Kreditnota;
            } else {
                const qint64 belop = b.ore * titusendelerPerOre;
                if (b.oppgjorsdato != sistDato) {
                    sistDato = b.oppgjorsdato;
                    datotekst = sistDato.toString(Qt::ISODate).toLatin1();
                }
                const QByteArray ref = serienr.toLatin1();
                sqlite3_reset(inn.stmt());
                sqlite3_bind_int64(inn.stmt(), 1, f->fakturanr);
                sqlite3_bind_text(inn.stmt(), 2, datotekst.constData(), static_cast<int>(datotekst.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(inn.stmt(), 3, belop);
                sqlite3_bind_text(inn.stmt(), 4, ref.constData(), static_cast<int>(ref.size()), SQLITE_TRANSIENT);
                inn.steg();
                bokforte.legg(serienr);
                f->innbetalt += belop;
                endret.insert(f->fakturanr);
                post.rest = f->brutto - f->innbetalt;
                post.utfall = post.rest < 0 ? OcrUtfall::Overbetalt : OcrUtfall::Bokfort;
                ++resultat.antallBokfort;
                resultat.bokfortOre += b.ore;
            }
            resultat.poster.append(std::move(post));
        }
    }
    // In the order of the rows, so that each page of the table is changed (and copied to the
    // journal) once while it is in the cache, not again and again at random.
    QList<const Faktura*> merkes;
    for (const int nr : std::as_const(endret)) {
        const Faktura& f = *fakturaer.constFind(nr);
        if ((f.innbetalt >= f.brutto) != f.betalt)
            merkes.append(&f);
    }
    std::sort(merkes.begin(), merkes.end(), [](const Faktura* a, const Faktura* b) { return a->ordrenr < b->ordrenr; });
    Setning merk(data.db(), QStringLiteral("Update ordre set betalt = ? where ordrenr = ?"));
    for (const Faktura* faktura : std::as_const(merkes)) {
        const Faktura& f = *faktura;
        const bool betalt = f.innbetalt >= f.brutto;
        sqlite3_reset(merk.stmt());
        sqlite3_bind_int(merk.stmt(), 1, betalt ? 1 : 0);
        sqlite3_bind_int64(merk.stmt(), 2, f.ordrenr);
        merk.steg();
    }
    transaksjon.commit();
    return resultat;
}

QString OcrSammendrag(const OcrBokforing& bokforing)
{
    return QStringLiteral("%1 innbetalinger bokført, til sammen kr %2; %3 ikke bokført.")
        .arg(bokforing.antallBokfort)
        .arg(BelopTilTekst(Belop(bokforing.bokfortOre * titusendelerPerOre), 2))
        .arg(bokforing.antallIkkeBokfort());
}
