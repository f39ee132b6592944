#include "setup/datamappe.h"

#include "platform/meldinger.h"
#include "setup/sikkerhetskopi.h"
#include "setup/stiforkorting.h"
#include "setup/systemkommandoer.h"
#include "setup/thentsikkerhetskopiskjerm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <zip.h>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

void leggInnKunde(TData& data, int kontonr, const QString& navn)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into adresser (Kontonr, Navn) values (:nr, :navn)"));
    q.bind(QStringLiteral(":nr"), kontonr);
    q.bind(QStringLiteral(":navn"), navn);
    q.exec();
}

// Every file directly in the folder with its contents.
QMap<QString, QByteArray> filer(const QString& mappe)
{
    QMap<QString, QByteArray> ut;
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.filePath());
        if (fil.open(QIODevice::ReadOnly))
            ut.insert(f.fileName(), fil.readAll());
    }
    return ut;
}

QByteArray lesFil(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void skrivFil(const QString& sti, const QByteArray& data)
{
    QFile f(sti);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

struct Post {
    QByteArray navn;
    QByteArray data;
    quint32 unixModus = 0;
};

void lagMedLibzip(const QString& sti, const QList<Post>& poster)
{
    int kode = 0;
    zip_t* arkiv = zip_open(QFile::encodeName(sti).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kode);
    QVERIFY(arkiv);
    for (const Post& p : poster) {
        zip_source_t* kilde = zip_source_buffer(arkiv, p.data.constData(), static_cast<zip_uint64_t>(p.data.size()), 0);
        const zip_int64_t i = zip_file_add(arkiv, p.navn.constData(), kilde, ZIP_FL_ENC_RAW);
        QVERIFY(i >= 0);
        if (p.unixModus)
            QCOMPARE(zip_file_set_external_attributes(arkiv, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                      p.unixModus << 16),
                     0);
    }
    QCOMPARE(zip_close(arkiv), 0);
}

// Runs the restore command as a user would: Ja to the first question, the file chosen, OK,
// Ja to the second question, then `etter` to the boxes that follow (the result or the error).
// Returns what the command returned.
bool hentTilbake(TData& data, const QString& arkiv, SkriptetSvar& skript, const QList<Svar>& etter = {},
                 const Sikkerhetskopi::Grenser& grenser = {}, Sikkerhetskopi::Resultat* resultat = nullptr,
                 bool* lukket = nullptr)
{
    skript.svar(Svar::Ja);
    skript.svar(Svar::Ja);
    for (Svar svar : etter)
        skript.svar(svar);
    return Systemkommandoer::hentTilbakeSikkerhetskopi(nullptr, data, [&](QDialog& d) {
        auto& s = static_cast<THentSikkerhetskopiSkjerm&>(d);
        s.settGrenser(grenser);
        if (!arkiv.isEmpty()) {
            s.settFilvelger([&](QWidget*) { return arkiv; });
            s.Button1Click();
        }
        s.Button3Click();
        if (resultat)
            *resultat = s.resultat();
        if (lukket)
            *lukket = s.result() == QDialog::Accepted;
        return s.result();
    });
}

// What the start-up procedure does after a restore, as far as the data goes.
void apneIgjen(TData& data)
{
    data.OpenTables();
    LesOppsett(data);
}

} // namespace

// Making backups, restoring them, and refusing archives that would harm the data folder.
class TestSikkerhetskopi : public QObject {
    Q_OBJECT

private slots:
    void standardFilnavn()
    {
        QCOMPARE(Sikkerhetskopi::standardFilnavn(QDate(2024, 3, 5)), QStringLiteral("Kornavik-2024-03-05.bkp"));
    }

    void neiTilForsteSporsmalApnerIngenDialog()
    {
        Datamappe m;
        SkriptetSvar skript;
        skript.svar(Svar::Nei);
        bool vist = false;
        QVERIFY(!Systemkommandoer::hentTilbakeSikkerhetskopi(nullptr, m.data, [&](QDialog&) {
            vist = true;
            return int(QDialog::Accepted);
        }));
        QVERIFY(!vist);
        const Meldinger::Melding& mld = skript.meldinger().front();
        QCOMPARE(mld.tittel, QStringLiteral("Sikkerhetskopi"));
        QCOMPARE(mld.tekst, QStringLiteral("Alle dine data vil bli skrevet over av sikkerhetskopien.\r"
                                           "Er du sikker på at du vil hente tilbake en sikkerhetskopi?"));
        QCOMPARE(mld.ikon, Ikon::Sporsmal);
        QCOMPARE(mld.standard, Svar::Nei);
    }

    void neiTilAndreSporsmalLarDialogenSta()
    {
        Datamappe m;
        THentSikkerhetskopiSkjerm s(m.data);
        SkriptetSvar skript;
        skript.svar(Svar::Nei);
        s.Button3Click();
        QCOMPARE(s.result(), int(QDialog::Rejected));
        QVERIFY(m.data.Adresser.isOpen());
        QVERIFY(s.Button3->isEnabled());
        QCOMPARE(skript.meldinger().front().tekst,
                 QStringLiteral("Alle dine lagrede data vil bli skrevet over av sikkerhetskopien.\r"
                                "Er du helt sikker på at du vil hente tilbake sikkerhetskopien?"));
    }

    void okUtenArkivEndrerIngenting()
    {
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Kunde"));
        const QStringList for_ = m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr"));
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();
        SkriptetSvar skript;
        QVERIFY(hentTilbake(m.data, {}, skript));
        QVERIFY(!m.data.Adresser.isOpen()); // closed, for the start-up procedure to reopen
        QCOMPARE(filer(m.mappe), filerFor);
        QCOMPARE(skript.meldinger().size(), 2); // the two questions, nothing else
        apneIgjen(m.data);
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")), for_);
    }

    void arkivFraInfoZipErstatterFilene()
    {
        // The archive: another data folder with its own customer and settings, packed by zip.
        Datamappe kilde;
        leggInnKunde(kilde.data, 20000, QStringLiteral("Gjenopprettet kunde"));
        kilde.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Gjenopprettet AS\n");
        kilde.data.CloseTables();
        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/kopi.bkp");
        QProcess zip;
        zip.setWorkingDirectory(kilde.katalog.path());
        zip.start(QStringLiteral("zip"), { QStringLiteral("-q"), QStringLiteral("-X"), arkiv, QStringLiteral("adresser.dat"),
                                           QStringLiteral("selgere.dat"), QStringLiteral("oppsett.ini") });
        QVERIFY(zip.waitForFinished());
        QCOMPARE(zip.exitCode(), 0);

        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Original"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        m.skriv(QStringLiteral("egen.txt"), "blir stående\n");
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        // Ok: the message that says where the earlier data went.
        QVERIFY(hentTilbake(m.data, arkiv, skript, { Svar::Ok }, {}, &r));
        QVERIFY(r.ok && r.hentet);
        QCOMPARE(lesFil(m.fil(QStringLiteral("adresser.dat"))), lesFil(kilde.fil(QStringLiteral("adresser.dat"))));
        QCOMPARE(lesFil(m.fil(QStringLiteral("egen.txt"))), QByteArray("blir stående\n"));
        QCOMPARE(lesFil(m.fil(QStringLiteral("ordre.dat"))), filerFor.value(QStringLiteral("ordre.dat")));
        apneIgjen(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Gjenopprettet AS"));
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")).size(), 1);
        QVERIFY(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")).front().contains(
            QStringLiteral("Gjenopprettet kunde")));

        // The copy taken first exists, the user was told where, and it restores the state before.
        QVERIFY(QFile::exists(r.forrigeKopi));
        QVERIFY(r.forrigeKopi.startsWith(m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn) + QLatin1Char('/')));
        const Meldinger::Melding& info = skript.meldinger().last();
        QCOMPARE(info.ikon, Ikon::Informasjon);
        QVERIFY(info.tekst.contains(QDir::toNativeSeparators(r.forrigeKopi)));

        QVERIFY(hentTilbake(m.data, r.forrigeKopi, skript, { Svar::Ok }));
        m.data.CloseTables();
        QCOMPARE(filer(m.mappe), filerFor);
        apneIgjen(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Original AS"));
    }

    void fiendtligeArkivEndrerIngenting_data()
    {
        QTest::addColumn<QString>("type");
        for (const char* t : { "opp og ut", "absolutt", "symlenke", "snudd byte", "avkortet", "for stor", "ikke zip",
                               "ingen data", "tabellfil som ikke er tabell" })
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void fiendtligeArkivEndrerIngenting()
    {
        QFETCH(QString, type);
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Original"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        const QByteArray tabell = lesFil(m.fil(QStringLiteral("adresser.dat")));
        m.data.OpenTables();

        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/ond.bkp");
        const Post god { "adresser.dat", tabell };
        Sikkerhetskopi::Grenser grenser;
        if (type == QLatin1String("opp og ut"))
            lagMedLibzip(arkiv, { god, { "../oppsett.ini", "[Bruker]\nNavn=Ond\n" } });
        else if (type == QLatin1String("absolutt"))
            lagMedLibzip(arkiv, { god, { "/tmp/oppsett.ini", "[Bruker]\nNavn=Ond\n" } });
        else if (type == QLatin1String("symlenke"))
            lagMedLibzip(arkiv, { god, { "oppsett.ini", "/etc/passwd", 0120777 } });
        else if (type == QLatin1String("snudd byte") || type == QLatin1String("avkortet")) {
            lagMedLibzip(arkiv, { { "oppsett.ini", "[Bruker]\nNavn=Ond\n" }, god });
            QByteArray data = lesFil(arkiv);
            if (type == QLatin1String("avkortet"))
                data.truncate(data.size() * 2 / 3);
            else {
                const qsizetype pos = data.indexOf("adresser.dat") + 12 + 100;
                data[pos] = static_cast<char>(data.at(pos) ^ 0x5a);
            }
            skrivFil(arkiv, data);
        } else if (type == QLatin1String("for stor")) {
            lagMedLibzip(arkiv, { { "oppsett.ini", "[Bruker]\nNavn=Ond\n" }, god });
            grenser.maksBytePerFil = tabell.size() - 1;
        } else if (type == QLatin1String("ikke zip"))
            skrivFil(arkiv, "Dette er ingen sikkerhetskopi.\n");
        else if (type == QLatin1String("ingen data"))
            lagMedLibzip(arkiv, { { "bilde.png", "x" } });
        else
            lagMedLibzip(arkiv, { { "oppsett.ini", "[Bruker]\nNavn=Ond\n" }, { "ADRESSER.DAT", "ikke sqlite" } });

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        bool lukket = true;
        // Ok: the error message; the dialog stays open and the test's stand-in returns its result.
        const bool ok = hentTilbake(m.data, arkiv, skript, { Svar::Ok }, grenser, &r, &lukket);
        QVERIFY(!ok);
        QVERIFY(!lukket);
        QVERIFY(!r.ok);
        QVERIFY(m.data.Adresser.isOpen()); // reopened after the failure
        const Meldinger::Melding& feil = skript.meldinger().last();
        QCOMPARE(feil.tittel, QStringLiteral("Sikkerhetskopi"));
        QCOMPARE(feil.ikon, Ikon::Feil);
        // "Kan ikke lese arkiv" for the archive as a whole, "Kan ikke lese fil" for one damaged member.
        QVERIFY2(feil.tekst.startsWith(QStringLiteral("Kan ikke lese ")), qPrintable(feil.tekst));
        m.data.CloseTables();
        QCOMPARE(filer(m.mappe), filerFor);
        QVERIFY(!QFile::exists(m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn)));
        QVERIFY(!QFile::exists(m.katalog.path() + QStringLiteral("/../oppsett.ini")));
    }

    void sikkerhetskopiGjenopprettesIdentisk()
    {
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Ærlig Øyvind Åsen"));
        leggInnKunde(m.data, 10001, QStringLiteral("Bente"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Firma AS\n");
        const QStringList kunder = m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr"));
        const QStringList mva = m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID"));

        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/") + Sikkerhetskopi::standardFilnavn(QDate::currentDate());
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data, [&](QWidget*) { return arkiv; });
        QCOMPARE(skript.meldinger().last().ikon, Ikon::Informasjon);
        QVERIFY(m.data.Adresser.isOpen());
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();

        // The log line: date and time, size, SHA-256, file.
        const std::optional<Sikkerhetskopi::Loggpost> post = Sikkerhetskopi::sisteLoggpost(m.mappe);
        QVERIFY(post.has_value());
        QCOMPARE(post->fil, arkiv);
        QCOMPARE(post->storrelse, QFileInfo(arkiv).size());
        QCOMPARE(post->sha256,
                 QString::fromLatin1(QCryptographicHash::hash(lesFil(arkiv), QCryptographicHash::Sha256).toHex()));
        QVERIFY(qAbs(post->tidspunkt.secsTo(QDateTime::currentDateTime())) < 3600);
        QVERIFY(SisteSikkerhetskopiTekst(m.mappe).contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));

        // Empty the folder (the log stays with the folder), then restore.
        m.data.CloseTables();
        for (const QString& navn : filerFor.keys())
            if (navn != QString::fromUtf8(Sikkerhetskopi::loggfilnavn))
                QVERIFY(QFile::remove(m.fil(navn)));
        Sikkerhetskopi::Resultat r;
        QVERIFY(hentTilbake(m.data, arkiv, skript, { Svar::Ok }, {}, &r));
        QVERIFY(r.hentet);
        QVERIFY(r.forrigeKopi.isEmpty()); // nothing to keep in an empty folder
        QCOMPARE(filer(m.mappe), filerFor);
        apneIgjen(m.data);
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")), kunder);
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), mva);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS"));
    }

    void loggenOgArkiverHoldesUtenforKopien()
    {
        Datamappe m;
        m.skriv(QString::fromUtf8(Sikkerhetskopi::loggfilnavn), "");
        m.skriv(QStringLiteral("gammel.bkp"), "x");
        const QString arkiv = m.fil(QStringLiteral("ny.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        int kode = 0;
        zip_t* z = zip_open(QFile::encodeName(arkiv).constData(), ZIP_RDONLY, &kode);
        QVERIFY(z);
        QStringList navn;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            navn << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        zip_discard(z);
        QVERIFY(navn.contains(QStringLiteral("adresser.dat")));
        QVERIFY(!navn.contains(QString::fromUtf8(Sikkerhetskopi::loggfilnavn)));
        QVERIFY(!navn.contains(QStringLiteral("gammel.bkp")));
        QVERIFY(!navn.contains(QStringLiteral("ny.bkp")));
    }

    void paminnelsestekst()
    {
        QTemporaryDir mappe;
        const QString sti = mappe.path() + QLatin1Char('/');
        QCOMPARE(SisteSikkerhetskopiTekst(sti),
                 QStringLiteral("Det er ikke tatt noen sikkerhetskopi med Kornavik fra denne katalogen ennå."));
        skrivFil(sti + QString::fromUtf8(Sikkerhetskopi::loggfilnavn),
                 "2024-03-05 14:22:33\t100\tabc\t/media/minnepenn/Kornavik-2024-03-05.bkp\n"
                 "2024-04-06 09:05:00\t200\tdef\t/media/minnepenn/med\ttab.bkp\n"
                 "skadet linje\n");
        QCOMPARE(SisteSikkerhetskopiTekst(sti),
                 QStringLiteral("Siste sikkerhetskopi ble tatt 06.04.2024 kl. 09:05 til «/media/minnepenn/med\ttab.bkp»."));
    }

    void kortetSti()
    {
        const QFontMetrics fm(QApplication::font());
        const QString lang = QStringLiteral("/home/bruker/Dokumenter/Kopier/Kornavik/2024/mars/Kornavik-2024-03-05.bkp");
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(lang)), lang);
        const QString forventet = QStringLiteral("/home/.../mars/Kornavik-2024-03-05.bkp");
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(forventet)), forventet);
        const QString bareFil = QStringLiteral(".../Kornavik-2024-03-05.bkp");
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(bareFil)), bareFil);
        const int smal = fm.horizontalAdvance(QStringLiteral("Kornavik"));
        QVERIFY(fm.horizontalAdvance(KortetSti(lang, fm, smal)) <= smal);
    }

    void avbruttLagringGirMelding()
    {
        Datamappe m;
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data,
                                           [](QWidget*) { return QStringLiteral("/finnes/ikke/kopi.bkp"); });
        QCOMPARE(skript.meldinger().last().ikon, Ikon::Feil);
        QVERIFY(!Sikkerhetskopi::sisteLoggpost(m.mappe).has_value());
        QVERIFY(m.data.Adresser.isOpen());
    }
};

QTEST_MAIN(TestSikkerhetskopi)
#include "tst_sikkerhetskopi.moc"
