#include "core/innbetaling.h"

#include "core/tdata.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

namespace {

constexpr qint64 titusendelerPerOre = 100;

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

Faktura lesFaktura(TData& data, int fakturanr)
{
    Faktura f;
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select ordrenr, fakturanr, kundenr, kundenavn, brutto, betalt, kreditert, kreditnota "
                            "from ordre where fakturanr = :fakturanr"));
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.open();
    if (q.eof() || fakturanr < 1)
        return f;
    f.ordrenr = static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
    f.fakturanr = fakturanr;
    f.kundenr = static_cast<int>(q.asInt(QStringLiteral("kundenr")));
    f.kundenavn = q.asString(QStringLiteral("kundenavn"));
    f.brutto = q.asTitusendeler(QStringLiteral("brutto"));
    f.betalt = q.asInt(QStringLiteral("betalt")) != 0;
    f.kreditert = q.asInt(QStringLiteral("kreditert")) != 0;
    f.kreditnota = q.asInt(QStringLiteral("kreditnota")) != 0 || f.brutto < 0;
    q.close();
    Sporring s(data.db());
    s.setSql(QStringLiteral("Select coalesce(sum(kroner), 0) as sum from betaling where fakturanr = :fakturanr"));
    s.bind(QStringLiteral(":fakturanr"), fakturanr);
    s.open();
    f.innbetalt = s.asInt(QStringLiteral("sum"));
    return f;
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
    return { f.fakturanr, f.brutto, f.innbetalt, f.betalt };
}

} // namespace

Betalingsstatus LesBetalingsstatus(TData& data, int fakturanr)
{
    return status(lesFaktura(data, fakturanr));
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
    const Faktura f = lesFaktura(data, fakturanr);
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

Betalingsstatus RegistrerInnbetaling(TData& data, int fakturanr, const QDate& dato, qint64 titusendeler)
{
    Transaksjon transaksjon(data.db());
    if (const QString feil = InnbetalingFeil(data, fakturanr, titusendeler); !feil.isEmpty())
        throw std::invalid_argument(feil.toStdString());
    if (!dato.isValid())
        throw std::invalid_argument(QStringLiteral("Ugyldig dato.").toStdString());
    leggInn(data, fakturanr, dato, titusendeler, Betalingsmate::Registrert, {});
    Faktura f = lesFaktura(data, fakturanr);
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

    // Everything the file may need is read once: the invoices by number and the references
    // already booked. A file of a hundred thousand payments then costs one pass over each table
    // instead of a lookup per payment.
    QHash<int, Faktura> fakturaer;
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("Select ordrenr, fakturanr, kundenr, kundenavn, brutto, betalt, kreditert, kreditnota "
                                "from ordre where fakturanr > 0"));
        q.open();
        for (; !q.eof(); q.next()) {
            Faktura f;
            f.ordrenr = static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
            f.fakturanr = static_cast<int>(q.asInt(QStringLiteral("fakturanr")));
            f.kundenr = static_cast<int>(q.asInt(QStringLiteral("kundenr")));
            f.kundenavn = q.asString(QStringLiteral("kundenavn"));
            f.brutto = q.asTitusendeler(QStringLiteral("brutto"));
            f.betalt = q.asInt(QStringLiteral("betalt")) != 0;
            f.kreditert = q.asInt(QStringLiteral("kreditert")) != 0;
            f.kreditnota = q.asInt(QStringLiteral("kreditnota")) != 0 || f.brutto < 0;
            fakturaer.insert(f.fakturanr, f);
        }
    }
    QSet<QString> bokforte;
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("Select fakturanr, kroner, betaltpr, serienr from betaling"));
        q.open();
        for (; !q.eof(); q.next()) {
            const auto f = fakturaer.find(static_cast<int>(q.asInt(QStringLiteral("fakturanr"))));
            if (f != fakturaer.end())
                f->innbetalt += q.asTitusendeler(QStringLiteral("kroner"));
            if (q.asInt(QStringLiteral("betaltpr")) == static_cast<int>(Betalingsmate::OcrFil))
                bokforte.insert(q.asString(QStringLiteral("serienr")));
        }
    }

    const QString egenKonto = sifreAv(firmakonto);
    QSet<int> endret; // invoices whose paid mark may change
    Sporring inn(data.db());
    inn.setSql(QStringLiteral("Insert into betaling (fakturanr, dato, kroner, betaltpr, serienr) "
                              "values (:fakturanr, :dato, :kroner, 2, :serienr)"));
    for (const OcrOppdrag& oppdrag : fil.oppdrag) {
        if (oppdrag.oppdragskonto != egenKonto && !resultat.fremmedeKontoer.contains(oppdrag.oppdragskonto))
            resultat.fremmedeKontoer.append(oppdrag.oppdragskonto);
        for (const OcrBetaling& b : oppdrag.betalinger) {
            OcrPost post;
            post.betaling = b;
            const QString serienr = OcrSerienr(b);
            const auto deler = TolkKid(kid, b.kid);
            auto f = deler ? fakturaer.find(static_cast<int>(deler->fakturanr)) : fakturaer.end();
            if (f != fakturaer.end() && deler->kundenr && *deler->kundenr != f->kundenr)
                f = fakturaer.end(); // the customer part points elsewhere: not this invoice
            if (f != fakturaer.end()) {
                post.fakturanr = f->fakturanr;
                post.kundenr = f->kundenr;
                post.kundenavn = f->kundenavn;
                post.rest = f->brutto - f->innbetalt;
            }
            if (bokforte.contains(serienr)) {
                post.utfall = OcrUtfall::AlleredeBokfort;
            } else if (f == fakturaer.end()) {
                post.utfall = OcrUtfall::UkjentKid;
            } else if (f->kreditert || f->kreditnota) {
                post.utfall = OcrUtfall::Kreditnota;
            } else {
                const qint64 belop = b.ore * titusendelerPerOre;
                inn.bind(QStringLiteral(":fakturanr"), f->fakturanr);
                inn.bind(QStringLiteral(":dato"), b.oppgjorsdato.toString(Qt::ISODate));
                inn.bind(QStringLiteral(":kroner"), belop);
                inn.bind(QStringLiteral(":serienr"), serienr);
                inn.exec();
                bokforte.insert(serienr);
                f->innbetalt += belop;
                endret.insert(f->fakturanr);
                post.rest = f->brutto - f->innbetalt;
                post.utfall = post.rest < 0 ? OcrUtfall::Overbetalt : OcrUtfall::Bokfort;
                ++resultat.antallBokfort;
                resultat.bokfortOre += b.ore;
            }
            resultat.poster.append(post);
        }
    }
    for (const int nr : std::as_const(endret)) {
        const Faktura& f = fakturaer.value(nr);
        const bool betalt = f.innbetalt >= f.brutto;
        if (betalt != f.betalt)
            settBetalt(data, f.ordrenr, betalt);
    }
    transaksjon.commit();
    return resultat;
}

QString OcrSammendrag(const OcrBokforing& bokforing)
{
    const qint64 ore = bokforing.bokfortOre;
    const QString kroner = QStringLiteral("%1%2,%3")
                               .arg(ore < 0 ? QStringLiteral("-") : QString())
                               .arg(qAbs(ore) / 100)
                               .arg(qAbs(ore) % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 innbetalinger bokført, til sammen kr %2; %3 ikke bokført.")
        .arg(bokforing.antallBokfort)
        .arg(kroner)
        .arg(bokforing.antallIkkeBokfort());
}
