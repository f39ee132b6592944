#include "mainwindow/kommandolinje.h"

#include "core/datotekst.h"
#include "core/ehfdata.h"
#include "core/ehfdokument.h"
#include "core/ehfxml.h"
#include "core/oppstart.h"
#include "core/ordrelagring.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "core/versjon.h"
#include "orders/fakturaepost.h"
#include "orders/ocrinnlesing.h"
#include "platform/dbfeil.h"
#include "platform/enkeltkopi.h"
#include "platform/lagrefil.h"
#include "platform/nokkelring.h"
#include "platform/rapport.h"
#include "platform/rapportutskrift.h"
#include "platform/sporring.h"
#include "printing/listerapporter.h"
#include "printing/skriveroppsett.h"
#include "printing/skrivfaktura.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

const QString Program = QStringLiteral("kornavik");
// The one list report that asks for a period.
const QString Periodenavn = QStringLiteral("Fakturajournal");
// The payments report asks for one as well.
const QString Innbetalingsnavn = QStringLiteral("Innbetalinger");

// A failure of the task, with the one line the user sees.
class Kommandofeil : public std::runtime_error {
public:
    explicit Kommandofeil(const QString& melding)
        : std::runtime_error(melding.toStdString())
    {
    }
};

Kommandolinje feil(const QString& melding)
{
    Kommandolinje k;
    k.oppgave = Kommandolinje::Oppgave::Feil;
    k.feil = melding;
    return k;
}

// The argument as typed in which the parser met the option `navn` it does not know: "--navn" or
// "--navn=verdi", or a word after a single "-", whose letters it takes for one option each.
QString somSkrevet(const QStringList& argumenter, const QString& navn)
{
    for (const QString& a : argumenter) {
        if (a == QLatin1String("--") + navn || a.startsWith(QLatin1String("--") + navn + QLatin1Char('=')))
            return a;
        if (a.startsWith(QLatin1Char('-')) && !a.startsWith(QLatin1String("--")) && a.mid(1).contains(navn))
            return a;
    }
    return QLatin1String("--") + navn;
}

std::optional<int> positivtTall(const QString& tekst)
{
    bool ok = false;
    const int tall = tekst.trimmed().toInt(&ok);
    if (!ok || tall < 1)
        return std::nullopt;
    return tall;
}

QString enLinje(QString tekst)
{
    tekst.replace(QLatin1String("\r\n"), QLatin1String(" "));
    tekst.replace(QLatin1Char('\n'), QLatin1Char(' '));
    tekst.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return tekst.trimmed();
}

// The order number of invoice (or credit note) `fakturanr`.
int ordreForFaktura(TData& data, int fakturanr)
{
    const int ordrenr = OrdrenrForFaktura(data, fakturanr);
    if (ordrenr == 0)
        throw Kommandofeil(QStringLiteral("Finner ikke faktura nr. %1.").arg(fakturanr));
    return ordrenr;
}

// Order `ordrenr` when it is one still: an invoiced document is printed as what it became.
void sjekkOrdre(TData& data, int ordrenr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select fakturanr from ordre where ordrenr=:ordrenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.open();
    if (q.eof())
        throw Kommandofeil(QStringLiteral("Finner ikke ordre nr. %1.").arg(ordrenr));
    const qint64 fakturanr = q.asInt(QStringLiteral("fakturanr"));
    if (fakturanr >= 1)
        throw Kommandofeil(QStringLiteral("Ordre nr. %1 er fakturert; skriv ut faktura nr. %2 med --faktura %2.")
                               .arg(ordrenr)
                               .arg(fakturanr));
}

// The report the task asks for, filled and ready to be laid out.
std::unique_ptr<Rapport> lagRapport(TData& data, const QString& mappe, const Kommandolinje& k)
{
    Utskriftsvalg valg;
    switch (k.oppgave) {
    case Kommandolinje::Oppgave::Faktura:
        valg.blankett = k.blankett.value_or(Skriveroppsett::les(mappe).blankett);
        return LagFakturablankett(data, ordreForFaktura(data, k.nummer), valg);
    case Kommandolinje::Oppgave::Ordre:
        sjekkOrdre(data, k.nummer);
        valg.ordre = true;
        return LagFakturablankett(data, k.nummer, valg);
    case Kommandolinje::Oppgave::Listerapport:
        if (std::unique_ptr<Rapport> rapport = LagListerapport(data, k.rapport, k.fra, k.til))
            return rapport;
        throw Kommandofeil(QStringLiteral("Ukjent rapport: \"%1\".").arg(k.rapport));
    default:
        throw std::logic_error("Kommandolinjen har ingen rapport å lage");
    }
}

// The electronic invoice of invoice (or credit note) `fakturanr`, written whole or not at all.
void skrivEhf(TData& data, int fakturanr, const QString& fil)
{
    const std::optional<Ordredokument> dokument = LesOrdre(data, ordreForFaktura(data, fakturanr));
    if (!dokument)
        throw Kommandofeil(QStringLiteral("Finner ikke faktura nr. %1.").arg(fakturanr));
    const RKlientdata& firma = data.tilstand().Rklientdata;
    const EhfTillegg tillegg = LesEhfTillegg(data, *dokument);
    const QStringList mangler = EhfMangler(*dokument, firma, tillegg);
    if (!mangler.isEmpty())
        throw Kommandofeil(QStringLiteral("Faktura nr. %1 kan ikke lagres som EHF: %2")
                               .arg(fakturanr)
                               .arg(mangler.join(QLatin1Char(' '))));
    const QByteArray xml = EhfXml(LagEhfDokument(*dokument, firma, tillegg));
    if (!SkrivEhfFil(fil, xml))
        throw Kommandofeil(
            QStringLiteral("Kan ikke skrive filen %1: %2.").arg(QDir::toNativeSeparators(fil), Lagrefil::grunn(fil)));
}

// Invoice `k.nummer` sent by e-mail and the sending recorded; nothing is sent that could not be
// recorded afterwards.
void sendEpost(TData& data, const Kommandolinje& k, QTextStream* ut)
{
    if (data.db().bareLesing())
        throw Kommandofeil(QStringLiteral("Datakatalogen kan ikke skrives, så sendingen kunne ikke registreres; ingenting er sendt."));
    if (!data.db().erTilkoblet(QStringLiteral("utsendelse")))
        throw Kommandofeil(QStringLiteral("Datakatalogen er laget av en eldre versjon av Kornavik. Start programmet med vinduet "
                                          "én gang først; ingenting er sendt."));
    Fakturaepost e = LagFakturaepost(data, k.nummer);
    if (!k.adresse.isEmpty())
        e.melding.til = k.adresse;
    if (e.melding.til.isEmpty())
        throw Kommandofeil(QStringLiteral("Kunden har ingen e-postadresse i kunderegisteret; oppgi en med --til ADRESSE."));
    if (const QString feil = EpostadresseFeil(e.melding.til); !feil.isEmpty())
        throw Kommandofeil(feil);
    if (!k.igjen)
        if (const std::optional<Utsendelse> sendt = SisteUtsendelse(data, k.nummer))
            throw Kommandofeil(UtsendtTekst(*sendt, e.kreditnota) + QStringLiteral(" Bruk --igjen for å sende den på nytt."));
    const EpostOppsett oppsett = LesEpostOppsett(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"));
    QString passord;
    if (!oppsett.brukernavn.trimmed().isEmpty()) {
        const Nokkelring::Lest lest = Nokkelring::les(oppsett.passordnokkel());
        if (lest.utfall == Nokkelring::Utfall::Mangler)
            throw Kommandofeil(QStringLiteral("Passordet til e-postkontoen er ikke lagret i nøkkelringen. Lagre det under Oppsett, "
                                              "siden E-post; ingenting er sendt."));
        if (lest.utfall == Nokkelring::Utfall::IngenNokkelring)
            throw Kommandofeil(QStringLiteral("Finner ingen nøkkelring å hente passordet til e-postkontoen fra (%1). Send fakturaen "
                                              "fra vinduet, som spør etter passordet; ingenting er sendt.")
                                   .arg(lest.feil));
        passord = lest.hemmelighet;
    }
    const SmtpResultat resultat = SendEpost(oppsett.smtpServer(passord), e.melding);
    if (!resultat.ok())
        throw Kommandofeil(resultat.melding + QStringLiteral(" Fakturaen er ikke registrert som sendt."));
    const Utsendelse utsendelse = UtsendelseFor(e, resultat);
    try {
        RegistrerUtsendelse(data, utsendelse);
    } catch (const DbFeil& feil) {
        throw Kommandofeil(QStringLiteral("Fakturaen ble sendt, men sendingen kunne ikke registreres: %1").arg(feil.melding()));
    }
    if (ut)
        *ut << UtsendtTekst(utsendelse, e.kreditnota) << Qt::endl;
}

// An error of the table engine as one line in Norwegian: what it means for the task, with the
// engine's own text after a colon only where the Norwegian cannot say more. Damage met while
// reading is traced to its file as the window traces it.
QString tabellfeil(TData& data, const DbFeil& feil, const QString& mappe)
{
    const QString visningsmappe = QDir::toNativeSeparators(mappe);
    if (feil.erOpptatt() && !feil.fil().isEmpty())
        return QStringLiteral("Tabellfilen %1 er i bruk av et annet program. Lukk det andre programmet og prøv igjen.")
            .arg(feil.fil());
    if (feil.erOpptatt())
        return QStringLiteral("Tabellene i datakatalogen %1 er i bruk av et annet program. Lukk det andre programmet "
                              "og prøv igjen.")
            .arg(visningsmappe);
    if (feil.erSkrivebeskyttet())
        return QStringLiteral("Tabellene i datakatalogen %1 må oppgraderes før de kan leses, men katalogen er "
                              "skrivebeskyttet.")
            .arg(visningsmappe);
    if (feil.erSkadet())
        return SkadetUnderveis(data, feil).melding;
    if (!feil.fil().isEmpty())
        return QStringLiteral("Kan ikke åpne tabellfilen %1 i datakatalogen %2: %3").arg(feil.fil(), visningsmappe, feil.melding());
    return QStringLiteral("Kan ikke lese datakatalogen %1: %2").arg(visningsmappe, feil.melding());
}

// Qt's own diagnostics (a missing XDG_RUNTIME_DIR under cron, an offscreen platform that cannot
// raise windows) are not the program's to report: a script gets only our one line, or nothing.
void bareAlvorligeMeldinger(QtMsgType type, const QMessageLogContext&, const QString& melding)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(melding));
}

} // namespace

Kommandolinje TolkKommandolinje(const QStringList& argumenter)
{
    Kommandolinje k;
    // Asking for help is answered whatever else the line holds, and so is asking for the
    // version: before the parser, which would take either for the value of an option before it.
    if (argumenter.contains(QLatin1String("-h")) || argumenter.contains(QLatin1String("--help"))) {
        k.oppgave = Kommandolinje::Oppgave::Hjelp;
        return k;
    }
    if (argumenter.contains(QLatin1String("--version"))) {
        k.oppgave = Kommandolinje::Oppgave::Versjon;
        return k;
    }

    // Every option takes a value, "--valg verdi" or "--valg=verdi". The parser's own messages are
    // English and name no argument as typed: what it found is turned into ours below.
    // --epost and --igjen alone take none; with --epost, --til is the address, not a date.
    QCommandLineParser tolker;
    for (const char* navn : {"pdf", "ehf", "faktura", "ordre", "blankett", "rapport", "fra", "til", "ocr"})
        tolker.addOption(QCommandLineOption(QString::fromLatin1(navn), QString(), QStringLiteral("verdi")));
    tolker.addOption(QCommandLineOption(QStringLiteral("epost")));
    tolker.addOption(QCommandLineOption(QStringLiteral("igjen")));
    tolker.parse(QStringList(Program) + argumenter);
    const bool epost = tolker.isSet(QStringLiteral("epost"));

    if (!tolker.unknownOptionNames().isEmpty())
        return feil(QStringLiteral("Ukjent valg: %1.").arg(somSkrevet(argumenter, tolker.unknownOptionNames().first())));
    if (!tolker.positionalArguments().isEmpty())
        return feil(QStringLiteral("Ukjent valg: %1.").arg(tolker.positionalArguments().first()));

    // The options in the order given, each checked as it comes, so that the first fault on the
    // line is the one named.
    QString dokument; // the option that says what is written
    QStringList sett;
    for (const QString& valgnavn : tolker.optionNames()) {
        const QString valg = QStringLiteral("--") + valgnavn;
        if (sett.contains(valg))
            return feil(QStringLiteral("Valget %1 er gitt to ganger.").arg(valg));
        sett << valg;
        if (valg == QLatin1String("--epost") || valg == QLatin1String("--igjen")) {
            k.igjen = k.igjen || valg == QLatin1String("--igjen");
            continue;
        }
        // Only the last option of the line can lack its value.
        if (tolker.values(valgnavn).isEmpty())
            return feil(QStringLiteral("Valget %1 mangler en verdi.").arg(valg));
        const QString verdi = tolker.value(valgnavn);
        if (epost && valg == QLatin1String("--til")) {
            k.adresse = verdi.trimmed();
        } else if (valg == QLatin1String("--pdf")) {
            if (verdi.isEmpty())
                return feil(QStringLiteral("Valget --pdf mangler et filnavn."));
            k.pdf = verdi;
        } else if (valg == QLatin1String("--ehf")) {
            if (verdi.isEmpty())
                return feil(QStringLiteral("Valget --ehf mangler et filnavn."));
            k.ehf = verdi;
        } else if (valg == QLatin1String("--ocr")) {
            if (verdi.isEmpty())
                return feil(QStringLiteral("Valget --ocr mangler et filnavn."));
            k.ocr = verdi;
        } else if (valg == QLatin1String("--blankett")) {
            const QString t = verdi.trimmed();
            if (t != QLatin1String("0") && t != QLatin1String("1") && t != QLatin1String("2"))
                return feil(QStringLiteral("Blankett må være 0, 1 eller 2, ikke %1.").arg(verdi));
            k.blankett = t.toInt();
        } else if (valg == QLatin1String("--fra") || valg == QLatin1String("--til")) {
            const QDate dato = TekstTilDato(verdi);
            if (!dato.isValid())
                return feil(QStringLiteral("%1 er ingen gyldig dato for %2; skriv DD.MM.ÅÅÅÅ.").arg(verdi, valg));
            (valg == QLatin1String("--fra") ? k.fra : k.til) = dato;
        } else {
            if (!dokument.isEmpty()) {
                if (dokument != QLatin1String("--rapport") && valg != QLatin1String("--rapport"))
                    return feil(QStringLiteral("Bruk enten --faktura eller --ordre, ikke begge."));
                return feil(QStringLiteral("Bruk bare én av --faktura, --ordre og --rapport."));
            }
            dokument = valg;
            if (valg == QLatin1String("--rapport")) {
                const QStringList navn = Listerapportnavn();
                if (!navn.contains(verdi))
                    return feil(QStringLiteral("Ukjent rapport: \"%1\". Rapportene er \"%2\" og \"%3\".")
                                    .arg(verdi, navn.mid(0, navn.size() - 1).join(QStringLiteral("\", \"")),
                                         navn.last()));
                k.rapport = verdi;
                k.oppgave = Kommandolinje::Oppgave::Listerapport;
                continue;
            }
            const std::optional<int> nummer = positivtTall(verdi);
            if (!nummer)
                return feil(QStringLiteral("%1 er ikke et gyldig nummer for %2.").arg(verdi, valg));
            k.nummer = *nummer;
            k.oppgave = valg == QLatin1String("--faktura") ? Kommandolinje::Oppgave::Faktura
                                                            : Kommandolinje::Oppgave::Ordre;
        }
    }
    if (sett.isEmpty())
        return k;
    if (!k.ocr.isEmpty()) {
        if (sett.size() > 1)
            return feil(QStringLiteral("--ocr FIL står alene; den skriver ingen PDF."));
        k.oppgave = Kommandolinje::Oppgave::Ocr;
        return k;
    }
    if (k.igjen && !epost)
        return feil(QStringLiteral("--igjen gjelder bare --epost."));
    if (epost) {
        if (dokument != QLatin1String("--faktura"))
            return feil(QStringLiteral("--epost trenger fakturaen som skal sendes: --faktura NR."));
        if (!k.pdf.isEmpty() || !k.ehf.isEmpty() || k.blankett || k.fra.isValid())
            return feil(QStringLiteral("--epost sender fakturaen og skriver ingen fil; bruk bare --faktura, --til og --igjen."));
        k.oppgave = Kommandolinje::Oppgave::Epost;
        return k;
    }
    if (dokument.isEmpty())
        return feil(QStringLiteral("Oppgi hva som skal skrives: --faktura NR, --ordre NR eller --rapport NAVN."));
    if (!k.pdf.isEmpty() && !k.ehf.isEmpty())
        return feil(QStringLiteral("Bruk enten --pdf eller --ehf, ikke begge."));
    if (!k.ehf.isEmpty() && k.oppgave != Kommandolinje::Oppgave::Faktura)
        return feil(QStringLiteral("--ehf gjelder bare --faktura."));
    if (!k.ehf.isEmpty() && k.blankett)
        return feil(QStringLiteral("--blankett gjelder bare --pdf; en EHF-faktura har ingen blankett."));
    if (k.pdf.isEmpty() && k.ehf.isEmpty())
        return feil(QStringLiteral("Oppgi filen som skal skrives med --pdf FIL.pdf."));
    if (k.blankett && k.oppgave == Kommandolinje::Oppgave::Ordre)
        return feil(QStringLiteral("--blankett gjelder bare --faktura; en ordre skrives alltid som ordre."));
    if (k.blankett && k.oppgave != Kommandolinje::Oppgave::Faktura)
        return feil(QStringLiteral("--blankett gjelder bare --faktura."));
    const bool periode = k.oppgave == Kommandolinje::Oppgave::Listerapport
        && (k.rapport == Periodenavn || k.rapport == Innbetalingsnavn);
    if ((k.fra.isValid() || k.til.isValid()) && !periode)
        return feil(QStringLiteral("--fra og --til gjelder bare --rapport %1 og --rapport %2.").arg(Periodenavn, Innbetalingsnavn));
    if (periode && (!k.fra.isValid() || !k.til.isValid()))
        return feil(QStringLiteral("%1 trenger perioden: --fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ.").arg(k.rapport));
    if (periode && k.fra > k.til)
        return feil(QStringLiteral("Perioden begynner etter at den slutter: --fra %1 er etter --til %2.")
                        .arg(DatoTilTekst(k.fra), DatoTilTekst(k.til)));
    return k;
}

bool ErKommandolinje(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a.startsWith("--"))
            return true;
    }
    return false;
}

QString Hjelpetekst()
{
    return QStringLiteral(
        "Bruk: kornavik [valg]\n"
        "\n"
        "Uten valg starter Kornavik med vinduet som vanlig.\n"
        "\n"
        "  --pdf FIL.pdf --faktura NR [--blankett 0|1|2]\n"
        "      Skriver faktura (eller kreditnota) nummer NR som PDF til FIL.pdf.\n"
        "      Blankett 0 er \"Standard gul giro\", 1 \"Faktura, blankt ark\" og\n"
        "      2 \"Kvittering, blankt ark\". Uten --blankett brukes blanketten som\n"
        "      sist ble valgt ved utskrift (\"Blankett\" i Faktura.ini), ellers 1.\n"
        "  --ehf FIL.xml --faktura NR\n"
        "      Skriver faktura (eller kreditnota) nummer NR som EHF-faktura til\n"
        "      FIL.xml. Mangler noe som EHF krever (for eksempel kundens\n"
        "      organisasjonsnummer), skrives ingen fil.\n"
        "  --pdf FIL.pdf --ordre NR\n"
        "      Skriver ordre nummer NR (ikke fakturert) som ordre til FIL.pdf.\n"
        "  --pdf FIL.pdf --rapport NAVN [--fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ]\n"
        "      Skriver listerapporten NAVN som PDF til FIL.pdf. NAVN er et av\n"
        "      \"Fakturajournal\" (fakturaene og kreditnotaene datert fra og med\n"
        "      --fra til og med --til; bare den trenger datoene),\n"
        "      \"Ordrejournal\", \"Utestående fordringer, alle\",\n"
        "      \"Utestående fordringer, forfalte\" (forfall før i dag),\n"
        "      \"Kundeliste\", \"Prisliste\" og \"Innbetalinger\" (innbetalingene\n"
        "      datert fra og med --fra til og med --til). Sett navnet i anførselstegn.\n"
        "  --ocr FIL\n"
        "      Leser OCR-filen FIL fra banken og fører innbetalingene på fakturaene\n"
        "      etter KID. Hele filen føres, eller ingenting; en fil som er lest før,\n"
        "      føres ikke på nytt. Skriver én linje med hva som ble ført.\n"
        "  --epost --faktura NR [--til ADRESSE] [--igjen]\n"
        "      Sender faktura (eller kreditnota) nummer NR på e-post gjennom serveren\n"
        "      i oppsettet, med fakturaen som PDF og EHF-filen når kunden har\n"
        "      organisasjonsnummer. Uten --til går den til kundens e-postadresse.\n"
        "      Passordet hentes fra nøkkelringen. En faktura som er sendt før,\n"
        "      sendes bare med --igjen. Skriver én linje om hva som ble sendt.\n"
        "  -h, --help\n"
        "      Viser denne hjelpen.\n"
        "  --version\n"
        "      Viser programmets navn og versjon.\n"
        "\n"
        "Dataene leses fra samme datakatalog som programmet ellers bruker: data/ i\n"
        "arbeidskatalogen når den finnes, ellers Hovan Software/Kornavik/ i\n"
        "dokumentmappen. Trenger ingen skjerm. Filen skrives hel eller ikke i det hele\n"
        "tatt. Ved suksess skrives ingenting (--ocr og --epost: én linje på\n"
        "standard ut) og avslutningskoden er 0; ved feil skrives én linje på\n"
        "standard feil og avslutningskoden er 1.\n");
}

QString Versjonstekst()
{
    return QLatin1String(Versjon::Programnavn) + QLatin1Char(' ') + QLatin1String(Versjon::Nummer) + QLatin1Char('\n');
}

int KjorKommandolinje(const Kommandolinje& kommando, QTextStream& feilstrom, QTextStream* ut)
{
    // A restore that a killed process cut off is finished or undone first, as the window does:
    // a PDF is never made from a half-replaced set of tables.
    bool opptatt = false;
    const QString gjenoppretting = FullforAvbruttGjenoppretting(&opptatt);
    if (!gjenoppretting.isEmpty())
        feilstrom << gjenoppretting << Qt::endl;
    if (opptatt)
        return 1;
    const QString mappe = ForventetDatakatalog();
    const QString visningsmappe = QDir::toNativeSeparators(mappe);
    try {
        // Booking writes: only while no window holds the folder, and no second booking either.
        std::unique_ptr<Enkeltkopi> las;
        if (kommando.oppgave == Kommandolinje::Oppgave::Ocr) {
            las = std::make_unique<Enkeltkopi>(mappe);
            if (!las->ta())
                throw Kommandofeil(las->opptattMelding());
        }
        TData data;
        try {
            // The checks start-up makes: a missing table file is named, never made afresh.
            const Tabellkontroll kontroll = KontrollerTabellfiler(mappe);
            if (kontroll.forsteKjoring)
                throw Kommandofeil(QStringLiteral("Finner ingen Kornavik-data i %1.").arg(visningsmappe));
            if (!kontroll.ok())
                throw Kommandofeil(kontroll.melding);
            // Opened without making any file: our own tables that a folder kept by an older
            // version lacks are made for this run only, in memory.
            data.db().settBareLesing(ErSkrivebeskyttet(mappe));
            data.db().settUtenNyeFiler(true);
            data.SetTablePaths(mappe);
            data.tilstand().Datakatalog = mappe;
            OppgraderTabeller(data);
            OpprettEgneTabeller(data);
            LagIndekser(data);
            LesOppsett(data);
            if (!kommando.ehf.isEmpty()) {
                skrivEhf(data, kommando.nummer, kommando.ehf);
                return 0;
            }
            if (kommando.oppgave == Kommandolinje::Oppgave::Epost) {
                sendEpost(data, kommando, ut);
                return 0;
            }
            if (kommando.oppgave == Kommandolinje::Oppgave::Ocr) {
                const OcrBokforing bokforing = LesOgBokforOcrFil(data, kommando.ocr);
                if (ut)
                    *ut << OcrSammendrag(bokforing) << Qt::endl;
                return 0;
            }
            // A list report reads its rows while it is laid out, and each page goes to the file
            // as soon as it is: a journal of many years is written in the memory of a page.
            Rapportutskrift::skrivPdf(*lagRapport(data, mappe, kommando), kommando.pdf);
        } catch (const DbFeil& e) {
            throw Kommandofeil(tabellfeil(data, e, mappe));
        }
        return 0;
    } catch (const std::exception& e) {
        feilstrom << Program << ": " << enLinje(QString::fromUtf8(e.what())) << Qt::endl;
        return 1;
    }
}

int KommandolinjeMain(int argc, char* argv[])
{
    // A script has no display to offer, and a PDF needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(bareAlvorligeMeldinger);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kornavik"));
    QGuiApplication::setApplicationVersion(QLatin1String(Versjon::Nummer));
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));

    QTextStream ut(stdout);
    QTextStream feilstrom(stderr);
    const Kommandolinje k = TolkKommandolinje(QCoreApplication::arguments().mid(1));
    switch (k.oppgave) {
    case Kommandolinje::Oppgave::Hjelp:
        ut << Hjelpetekst();
        return 0;
    case Kommandolinje::Oppgave::Versjon:
        ut << Versjonstekst();
        return 0;
    case Kommandolinje::Oppgave::Feil:
        feilstrom << Program << ": " << k.feil << QStringLiteral(" Se kornavik --help.") << Qt::endl;
        return 1;
    case Kommandolinje::Oppgave::Vindu:
        return 0;
    default:
        return KjorKommandolinje(k, feilstrom, &ut);
    }
}
