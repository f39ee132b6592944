/*
 * Tests Arkiv: pakkInn packs the regular files of a folder into a ZIP archive, pakkUt unpacks into
 * an empty folder under per-file and total size limits with an optional name filter, and flyttInn
 * moves files from one folder into another. Test archives are made with Info-ZIP's zip (tests skip
 * when it is absent) or directly with libzip, and some are then patched byte by byte. Every
 * refusal is checked for its message, and the test also checks that the target folder is still
 * empty and that the caller's name list is untouched. The helpers make deterministic file content
 * so that expected bytes can be rebuilt rather than stored.
 */
#include "platform/arkiv.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The fixed path is both what harZip checks and what kjorZip runs.
const QString infoZip = QStringLiteral("/usr/bin/zip");

// Deterministic content: the same name always gives the same bytes, so expected files need
// not be kept beside the test.
QByteArray innhold(const QString& navn, int storrelse)
{
    // The seed is the name's hash, so within a run the same name always yields the same bytes.
    QRandomGenerator tilfeldig(static_cast<quint32>(qHash(navn)));
    QByteArray data(storrelse, Qt::Uninitialized);
    for (char& tegn : data)
        tegn = static_cast<char>(tilfeldig.bounded(256));
    return data;
}

// Compressible text, so that deflate has real work to do.
QByteArray tekst(int linjer)
{
    QByteArray data;
    for (int i = 0; i < linjer; ++i)
        data += "Linje " + QByteArray::number(i) + ": Kunde " + QByteArray::number(i * 7919 % 1000)
                + " har ordre " + QByteArray::number(i * 31) + "\r\n";
    return data;
}

void skriv(const QString& sti, const QByteArray& data)
{
    // Parent folders are created first, so relative paths such as "data/dypere/varedata.dat" can
    // be written.
    QDir().mkpath(QFileInfo(sti).absolutePath());
    QFile fil(sti);
    QVERIFY2(fil.open(QIODevice::WriteOnly), qPrintable(sti));
    QCOMPARE(fil.write(data), data.size());
}

QByteArray les(const QString& sti)
{
    QFile fil(sti);
    if (!fil.open(QIODevice::ReadOnly))
        return QByteArray("<mangler>");
    return fil.readAll();
}

// Every entry of a folder, hidden ones included: what a test sees as "left behind".
QStringList alt(const QString& mappe)
{
    // Hidden and System are included, so dot files, links and leftover temporary files also count.
    // The list is sorted by name so it can be compared directly.
    return QDir(mappe).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                 QDir::Name);
}

bool harZip()
{
    return QFileInfo(infoZip).isExecutable();
}

void kjorZip(const QString& arbeid, const QStringList& argumenter)
{
    QProcess zip;
    zip.setWorkingDirectory(arbeid);
    // -q is always prepended, so that the stderr used as the failure message holds only errors.
    zip.start(infoZip, QStringList{QStringLiteral("-q")} + argumenter);
    QVERIFY(zip.waitForFinished(60000));
    QVERIFY2(zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0,
             zip.readAllStandardError().constData());
}

// One member of an archive written with libzip, for names and attributes that no tool makes.
struct Post {
    QByteArray navn;
    QByteArray data;
    quint32 unixModus = 0; // 0: leave libzip's default
    bool katalog = false;
};

void lagMedLibzip(const QString& sti, const QList<Post>& poster)
{
    int kode = 0;
    // ZIP_TRUNCATE replaces any existing file, so the same path can be rebuilt within one test.
    zip_t* arkiv = zip_open(QFile::encodeName(sti).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kode);
    QVERIFY(arkiv);
    for (const Post& post : poster) {
        zip_int64_t indeks = -1;
        if (post.katalog) {
            indeks = zip_dir_add(arkiv, post.navn.constData(), ZIP_FL_ENC_RAW);
        } else {
            // With a free flag of 0, libzip neither owns nor frees the buffer and reads it when
            // the archive is closed, so the poster list must stay alive until zip_close.
            zip_source_t* kilde = zip_source_buffer(arkiv, post.data.constData(),
                                                    static_cast<zip_uint64_t>(post.data.size()), 0);
            QVERIFY(kilde);
            indeks = zip_file_add(arkiv, post.navn.constData(), kilde, ZIP_FL_ENC_RAW);
            // A source that the archive did not take is still owned here and must be freed.
            if (indeks < 0)
                zip_source_free(kilde);
        }
        if (indeks < 0)
            zip_discard(arkiv);
        QVERIFY2(indeks >= 0, post.navn.constData());
        if (post.unixModus != 0)
            QCOMPARE(zip_file_set_external_attributes(arkiv, static_cast<zip_uint64_t>(indeks), 0,
                                                      ZIP_OPSYS_UNIX, post.unixModus << 16),
                     0);
    }
    QCOMPARE(zip_close(arkiv), 0);
}

// Offset of the data of the member named `navn`, found through its local header (which comes
// before the central directory, so the first hit of the name is the local one).
qsizetype dataStart(const QByteArray& arkiv, const QByteArray& navn)
{
    // The local header has 30 fixed bytes before the name, so a name found earlier than offset 30
    // cannot be one and gives -1.
    const qsizetype navnPos = arkiv.indexOf(navn);
    if (navnPos < 30)
        return -1;
    // Reads a little-endian 16-bit field.
    const auto u16 = [&](qsizetype pos) {
        return static_cast<quint8>(arkiv.at(pos)) | (static_cast<quint8>(arkiv.at(pos + 1)) << 8);
    };
    // The name length sits 4 bytes before the name and the extra-field length 2 bytes before it,
    // and the data follows the name and the extra field. With a 5-byte name and no extra field,
    // the data starts 5 bytes after navnPos.
    return navnPos + u16(navnPos - 4) + u16(navnPos - 2);
}

// One value for each kind of archive that pakkUt must refuse; lagFiendtlig builds each one and
// fiendtligeArkiv_data pairs it with part of the expected message.
enum class Fiende {
    OppOgUt,
    Absolutt,
    Stasjonsbokstav,
    Bakstrek,
    Kontrolltegn,
    TomtNavn,
    SymlenkeInfoZip,
    SymlenkeAttributt,
    Fifo,
    LikeNavn,
    LikeNavnUlikStorBokstav,
    SammeNavnToGanger,
    SnuddByteKomprimert,
    SnuddByteLagret,
    Avkortet,
    ForStor,
    ForStortTotalt,
    Kryptert,
    IkkeZip,
    Mangler,
    TomFil,
    BareKataloger,
    LokaltNavnEndret,
    MappeMedInnhold,
};

// Builds the hostile archive `arkiv` for `type`, using `arbeid` for source files.
void lagFiendtlig(Fiende type, const QString& arkiv, const QString& arbeid)
{
    // Most archives hold this ordinary member next to the bad one, so the refusal has to come from
    // the bad member.
    const Post god{"god.txt", "ufarlig innhold\n"};
    switch (type) {
    case Fiende::OppOgUt:
        lagMedLibzip(arkiv, {god, {"../evil", "ond\n"}});
        break;
    case Fiende::Absolutt:
        lagMedLibzip(arkiv, {god, {"/tmp/x", "ond\n"}});
        break;
    case Fiende::Stasjonsbokstav:
        lagMedLibzip(arkiv, {god, {"C:evil.dat", "ond\n"}});
        break;
    case Fiende::Bakstrek:
        lagMedLibzip(arkiv, {god, {"data\\..\\..\\evil", "ond\n"}});
        break;
    case Fiende::Kontrolltegn:
        lagMedLibzip(arkiv, {god, {"ond\x01navn.txt", "ond\n"}});
        break;
    case Fiende::TomtNavn:
        lagMedLibzip(arkiv, {god, {"", "ond\n"}});
        break;
    case Fiende::SymlenkeInfoZip:
        skriv(arbeid + "/god.txt", god.data);
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), arbeid + "/lenke"));
        // -y stores the link itself instead of the file it points to.
        kjorZip(arbeid, {QStringLiteral("-y"), arkiv, QStringLiteral("god.txt"), QStringLiteral("lenke")});
        break;
    case Fiende::SymlenkeAttributt:
        // The member's content is the link target, and only its attributes make it a link.
        lagMedLibzip(arkiv, {god, {"lenke", "/etc/passwd", S_IFLNK | 0777}});
        break;
    case Fiende::Fifo:
        lagMedLibzip(arkiv, {god, {"ror", "", S_IFIFO | 0644}});
        break;
    case Fiende::LikeNavn:
        lagMedLibzip(arkiv, {{"a/x.dat", "en\n"}, {"b/x.dat", "to\n"}});
        break;
    case Fiende::LikeNavnUlikStorBokstav:
        lagMedLibzip(arkiv, {{"x.dat", "en\n"}, {"sub/X.DAT", "to\n"}});
        break;
    case Fiende::SammeNavnToGanger: {
        // No tool writes one name twice; the second name is made the first in every header.
        lagMedLibzip(arkiv, {god, {"ordre.dat", "en\n"}, {"ordre.da2", "to\n"}});
        QByteArray data = les(arkiv);
        // Both names have the same length, so every offset in the file stays valid.
        // QByteArray::replace changes every occurrence, which covers the local and the central
        // headers.
        data.replace("ordre.da2", "ordre.dat");
        skriv(arkiv, data);
        break;
    }
    case Fiende::SnuddByteKomprimert:
    case Fiende::SnuddByteLagret: {
        // A sound member first, so that the failure comes after a file has been written.
        skriv(arbeid + "/a.txt", tekst(200));
        skriv(arbeid + "/b.txt", tekst(2000));
        QStringList argumenter;
        if (type == Fiende::SnuddByteLagret)
            argumenter << QStringLiteral("-0");
        kjorZip(arbeid, argumenter + QStringList{arkiv, QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QByteArray data = les(arkiv);
        const qsizetype start = dataStart(data, "b.txt");
        QVERIFY(start > 0);
        // XOR with 0x5a always changes the byte, 200 bytes into b.txt's data, which is well inside
        // its 2000 lines.
        data[start + 200] = static_cast<char>(data.at(start + 200) ^ 0x5a);
        skriv(arkiv, data);
        break;
    }
    case Fiende::Avkortet: {
        lagMedLibzip(arkiv, {god, {"b.dat", innhold("b.dat", 4000)}});
        const QByteArray data = les(arkiv);
        // Keeping only the first half cuts off the central directory at the end, so the file is no
        // longer read as ZIP.
        skriv(arkiv, data.left(data.size() / 2));
        break;
    }
    case Fiende::ForStor:
        // 1001 bytes, one over the per-file limit of 1000 that the matching data row passes.
        lagMedLibzip(arkiv, {god, {"stor.dat", innhold("stor.dat", 1001)}});
        break;
    case Fiende::ForStortTotalt:
        // Each 600-byte member is within the per-file limit of 1000, but together they make 1200,
        // over the total of 1000.
        lagMedLibzip(arkiv, {{"a.dat", innhold("a.dat", 600)}, {"b.dat", innhold("b.dat", 600)}});
        break;
    case Fiende::Kryptert:
        skriv(arbeid + "/hemmelig.txt", "hemmelig\n");
        // -P encrypts the member with the password "pw".
        kjorZip(arbeid, {QStringLiteral("-P"), QStringLiteral("pw"), arkiv, QStringLiteral("hemmelig.txt")});
        break;
    case Fiende::IkkeZip:
        skriv(arkiv, "Dette er ingen sikkerhetskopi, bare tekst.\n");
        break;
    case Fiende::Mangler:
        // No file is created: pakkUt is given a path that does not exist.
        break;
    case Fiende::TomFil:
        skriv(arkiv, QByteArray());
        break;
    case Fiende::BareKataloger:
        // Only directory entries, no file to unpack.
        lagMedLibzip(arkiv, {{"data", {}, 0, true}, {"data/under", {}, 0, true}});
        break;
    case Fiende::LokaltNavnEndret: {
        lagMedLibzip(arkiv, {god, {"bra.txt", "innhold\n"}});
        QByteArray data = les(arkiv);
        const qsizetype pos = data.indexOf("bra.txt");
        QVERIFY(pos > 0);
        // Only the first occurrence, in the local header, is changed (7 bytes, the length of both
        // names), so the local header and the central directory disagree.
        data.replace(pos, 7, "ond.txt");
        skriv(arkiv, data);
        break;
    }
    case Fiende::MappeMedInnhold: {
        // A directory mode on a member that has data.
        lagMedLibzip(arkiv, {god, {"skjult", "ond\n", S_IFDIR | 0755}});
        break;
    }
    }
}

} // namespace

// Needed so that Fiende can be a QTest data column.
Q_DECLARE_METATYPE(Fiende)

class TestArkiv : public QObject {
    Q_OBJECT

private slots:
    void pakkUtInfoZip_data();
    void pakkUtInfoZip();
    void rundtur();
    void pakkInnUtelaterArkivetSelv();
    void bareValgteFilerLesesUt();
    void fiendtligeArkiv_data();
    void fiendtligeArkiv();
    void grenser_data();
    void grenser();
    void pakkUtKreverTomMappe();
    void flyttInnErstatterOgBeholder();
    void flyttInnStopperUtenAtNoeErstattes();
    void flyttInnTilSegSelv();
    void flyttInnOppretterMappe();
    void pakkInnFeiler_data();
    void pakkInnFeiler();
    void pakkInnMelderFremdriftOgKanAvbrytes();
};

// The writing reports its progress up to 100 %, and a request to stop leaves no archive and no
// temporary file behind it.
void TestArkiv::pakkInnMelderFremdriftOgKanAvbrytes()
{
    QTemporaryDir mappe;
    // 4 MiB of patterned bytes, so the packing takes long enough to report progress several times.
    QByteArray stor(4 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < stor.size(); ++i)
        stor[i] = char((i * 7919) ^ (i >> 7));
    skriv(mappe.filePath("ordre.dat"), stor);
    skriv(mappe.filePath("adresser.dat"), innhold("adresser.dat", 5000));
    const QString arkiv = mappe.filePath("kopi.bkp");

    QList<int> meldt;
    Fremdrift fremdrift;
    // Every reported percentage is collected, to check that the values never go down and that the
    // last one is 100.
    fremdrift.meld = [&](int p) { meldt << p; };
    const Arkiv::Resultat inn = Arkiv::pakkInn(mappe.path(), arkiv, {}, {}, fremdrift);
    QVERIFY2(inn.ok, qPrintable(inn.feilmelding));
    QVERIFY(meldt.size() > 2);
    QVERIFY(std::is_sorted(meldt.cbegin(), meldt.cend()));
    QCOMPARE(meldt.last(), 100);
    // The finished archive is removed, so the stopped run below starts from a folder that holds
    // only the two source files.
    QVERIFY(QFile::remove(arkiv));

    std::atomic_bool avbryt(false);
    fremdrift.meld = [&](int p) {
        // Stops the run once 10 % or more has been reported; pakkInn must then notice the flag
        // through fremdrift.avbryt.
        if (p >= 10)
            avbryt = true;
    };
    fremdrift.avbryt = &avbryt;
    const Arkiv::Resultat stoppet = Arkiv::pakkInn(mappe.path(), arkiv, {}, {}, fremdrift);
    QVERIFY(!stoppet.ok);
    QVERIFY(stoppet.avbrutt);
    QCOMPARE(stoppet.feilmelding, QStringLiteral("Sikkerhetskopieringen ble avbrutt; ingen fil er laget."));
    // Neither kopi.bkp nor any temporary file is left, only the two source files.
    QCOMPARE(alt(mappe.path()), (QStringList{"adresser.dat", "ordre.dat"}));
}

void TestArkiv::pakkUtInfoZip_data()
{
    QTest::addColumn<QStringList>("kilder");     // files to create, relative paths
    QTest::addColumn<QStringList>("zipvalg");    // options for zip before the archive name
    QTest::addColumn<QStringList>("forventet");  // names expected out

    QTest::newRow("flate filer")
        << QStringList{"adresser.dat", "oppsett.ini"} << QStringList{}
        << QStringList{"adresser.dat", "oppsett.ini"};
    QTest::newRow("med underkatalog")
        << QStringList{"oppsett.ini", "data/ordre.dat", "data/dypere/varedata.dat"}
        << QStringList{"-r"} << QStringList{"oppsett.ini", "ordre.dat", "varedata.dat"};
    QTest::newRow("lagret uten komprimering")
        << QStringList{"selgere.dat"} << QStringList{"-0"} << QStringList{"selgere.dat"};
    QTest::newRow("norske tegn i navnet")
        << QStringList{"kunder_æøå.dat"} << QStringList{} << QStringList{"kunder_æøå.dat"};
    QTest::newRow("tom fil")
        << QStringList{"tom.dat", "ordre.dat"} << QStringList{} << QStringList{"tom.dat", "ordre.dat"};
}

void TestArkiv::pakkUtInfoZip()
{
    QFETCH(QStringList, kilder);
    QFETCH(QStringList, zipvalg);
    QFETCH(QStringList, forventet);
    if (!harZip())
        QSKIP("Info-ZIP zip er ikke installert");

    QTemporaryDir arbeid, ut;
    const auto data = [](const QString& sti) {
        // tom.dat is empty; every other file is 70000 bytes keyed by its base name, which is what
        // it is unpacked as.
        return sti.endsWith(QLatin1String("tom.dat")) ? QByteArray()
                                                      : innhold(QFileInfo(sti).fileName(), 70000);
    };
    QStringList topp;
    for (const QString& kilde : kilder) {
        skriv(arbeid.filePath(kilde), data(kilde));
        // zip gets each top-level entry once. "data/ordre.dat" and "data/dypere/varedata.dat" both
        // give "data", which -r then walks.
        const QString forste = kilde.section(QLatin1Char('/'), 0, 0);
        if (!topp.contains(forste))
            topp << forste;
    }
    const QString arkiv = arbeid.filePath("kopi.bkp");
    kjorZip(arbeid.path(), zipvalg + QStringList{arkiv} + topp);
    // skriv and kjorZip fail through QVERIFY, which only returns from the helper, so the test
    // itself has to stop here.
    if (QTest::currentTestFailed())
        return;

    QStringList navn;
    const Arkiv::Resultat resultat = Arkiv::pakkUt(arkiv, ut.path(), &navn);
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    // A success leaves no warning text either.
    QVERIFY(resultat.feilmelding.isEmpty());
    // zip -r takes a folder's files in the order the file system lists them.
    navn.sort();
    forventet.sort();
    QCOMPARE(navn, forventet);
    // Files from subfolders come out flat under their base names, with nothing else in the folder.
    QCOMPARE(alt(ut.path()), forventet);
    for (const QString& fil : forventet)
        QCOMPARE(les(ut.filePath(fil)), data(fil));
}

void TestArkiv::rundtur()
{
    QTemporaryDir kilde, arkivmappe, ut;
    // The names include a hidden file, a space, a non-ASCII letter and an empty file.
    const QMap<QString, QByteArray> filer{
        {"adresser.dat", innhold("adresser.dat", 300000)},
        {"oppsett.ini", "[Bruker]\r\nFirma=Ærlig Øl & Ål AS\r\n"},
        {"tom.dat", {}},
        {".skjult", "skjult fil\n"},
        {"med mellomrom æ.txt", tekst(500)},
    };
    for (auto it = filer.cbegin(); it != filer.cend(); ++it)
        skriv(kilde.filePath(it.key()), it.value());
    // A subfolder, a file excluded by name and a symbolic link are present, and none of them may
    // end up in the archive.
    skriv(kilde.filePath("under/ikke.med"), "underkatalog\n");
    skriv(kilde.filePath("hopp.over"), "unntatt\n");
    QVERIFY(QFile::link(kilde.filePath("adresser.dat"), kilde.filePath("lenke.dat")));

    const QString arkiv = arkivmappe.filePath("kopi.bkp");
    // An existing archive at the target path must be replaced, and no temporary file may remain
    // next to it.
    skriv(arkiv, "et gammelt arkiv som skal erstattes");
    const Arkiv::Resultat inn = Arkiv::pakkInn(kilde.path(), arkiv, {"hopp.over"});
    QVERIFY2(inn.ok, qPrintable(inn.feilmelding));
    QCOMPARE(alt(arkivmappe.path()), QStringList{"kopi.bkp"});

    // Other tools must read it too, and every member must be deflated.
    QProcess unzip;
    // unzip -tq checks every member of the archive.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), arkiv});
    QVERIFY(unzip.waitForFinished(60000));
    QCOMPARE(unzip.exitCode(), 0);
    int kode = 0;
    zip_t* z = zip_open(QFile::encodeName(arkiv).constData(), ZIP_RDONLY, &kode);
    QVERIFY(z);
    // Exactly the five files from filer, and every one of them deflated, the empty one included.
    QCOMPARE(zip_get_num_entries(z, 0), filer.size());
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(filer.size()); ++i) {
        zip_stat_t info;
        QCOMPARE(zip_stat_index(z, i, 0, &info), 0);
        QCOMPARE(info.comp_method, ZIP_CM_DEFLATE);
    }
    zip_discard(z);

    QStringList navn;
    const Arkiv::Resultat resultat = Arkiv::pakkUt(arkiv, ut.path(), &navn);
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    navn.sort();
    QStringList forventet = filer.keys();
    forventet.sort();
    QCOMPARE(navn, forventet);
    QCOMPARE(alt(ut.path()), forventet);
    for (auto it = filer.cbegin(); it != filer.cend(); ++it)
        QCOMPARE(les(ut.filePath(it.key())), it.value());
}

void TestArkiv::pakkInnUtelaterArkivetSelv()
{
    QTemporaryDir mappe, ut1, ut2;
    skriv(mappe.filePath("ordre.dat"), innhold("ordre.dat", 5000));
    const QString arkiv = mappe.filePath("kopi.bkp");
    for (QTemporaryDir* ut : {&ut1, &ut2}) {
        // The second round finds the first archive in the folder and must leave it out.
        const Arkiv::Resultat inn = Arkiv::pakkInn(mappe.path(), arkiv);
        QVERIFY2(inn.ok, qPrintable(inn.feilmelding));
        QCOMPARE(alt(mappe.path()), (QStringList{"kopi.bkp", "ordre.dat"}));
        QStringList navn;
        QVERIFY(Arkiv::pakkUt(arkiv, ut->path(), &navn).ok);
        QCOMPARE(navn, QStringList{"ordre.dat"});
    }
}

void TestArkiv::bareValgteFilerLesesUt()
{
    // What is not taken is not read: neither its size nor a damaged CRC stops the others.
    QTemporaryDir arbeid, ut;
    const QString arkiv = arbeid.filePath("kopi.bkp");
    // pakkUt gets a 1000-byte limit for each file and in total, and a filter on base names that
    // rejects ".bin".
    lagMedLibzip(arkiv, {{"ordre.dat", innhold("ordre.dat", 500)},
                         {"stor.bin", innhold("stor.bin", 5000)},
                         {"under/skadet.bin", innhold("skadet.bin", 3000)},
                         {"oppsett.ini", "[Bruker]\n"}});
    QByteArray data = les(arkiv);
    const qsizetype start = dataStart(data, "under/skadet.bin");
    QVERIFY(start > 0);
    // Damages skadet.bin, which the filter leaves out, so the bad CRC must never be checked.
    data[start + 100] = static_cast<char>(data.at(start + 100) ^ 0x5a);
    skriv(arkiv, data);

    QStringList navn;
    QStringList utelatt;
    const Arkiv::Resultat resultat = Arkiv::pakkUt(
        arkiv, ut.path(), &navn, 1000, 1000, [](const QString& basis) { return !basis.endsWith(".bin"); }, &utelatt);
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    // Names taken come in archive order; names left out come as base names, so "under/skadet.bin"
    // shows as "skadet.bin".
    QCOMPARE(navn, (QStringList{"ordre.dat", "oppsett.ini"}));
    QCOMPARE(utelatt, (QStringList{"stor.bin", "skadet.bin"}));
    QCOMPARE(alt(ut.path()), (QStringList{"oppsett.ini", "ordre.dat"}));
    QCOMPARE(les(ut.filePath("ordre.dat")), innhold("ordre.dat", 500));

    // A hostile name is refused even where its file would not be taken.
    lagMedLibzip(arkiv, {{"ordre.dat", "x"}, {"../ond.bin", "y"}});
    QTemporaryDir ut2;
    const Arkiv::Resultat ond = Arkiv::pakkUt(
        arkiv, ut2.path(), nullptr, 1000, 1000, [](const QString& basis) { return !basis.endsWith(".bin"); }, &utelatt);
    QVERIFY(!ond.ok);
    QCOMPARE(alt(ut2.path()), QStringList{});
}

void TestArkiv::fiendtligeArkiv_data()
{
    QTest::addColumn<Fiende>("type");
    QTest::addColumn<qint64>("maksPerFil");
    QTest::addColumn<qint64>("maksTotalt");
    QTest::addColumn<QString>("grunn"); // part of the message that tells why

    // 1 GiB limits, so the size rules do not decide the rows that are not about size.
    const qint64 stor = 1LL << 30;
    QTest::newRow("../evil") << Fiende::OppOgUt << stor << stor << "«../evil» i arkivet peker ut av katalogen";
    QTest::newRow("/tmp/x") << Fiende::Absolutt << stor << stor << "«/tmp/x» i arkivet har et absolutt navn";
    QTest::newRow("stasjonsbokstav") << Fiende::Stasjonsbokstav << stor << stor << "«C:evil.dat» i arkivet har en stasjonsbokstav";
    QTest::newRow("bakstrek ut") << Fiende::Bakstrek << stor << stor << "peker ut av katalogen";
    // The control character appears as "?" in the message.
    QTest::newRow("kontrolltegn") << Fiende::Kontrolltegn << stor << stor << "«ond?navn.txt» i arkivet har kontrolltegn";
    QTest::newRow("tomt navn") << Fiende::TomtNavn << stor << stor << "en fil uten navn";
    QTest::newRow("symlenke fra zip -y") << Fiende::SymlenkeInfoZip << stor << stor << "«lenke» i arkivet er en symbolsk lenke";
    QTest::newRow("symlenke i attributter") << Fiende::SymlenkeAttributt << stor << stor << "«lenke» i arkivet er en symbolsk lenke";
    QTest::newRow("fifo") << Fiende::Fifo << stor << stor << "«ror» i arkivet er ingen vanlig fil";
    QTest::newRow("samme basisnavn") << Fiende::LikeNavn << stor << stor << "«a/x.dat» og «b/x.dat» i arkivet får samme navn";
    QTest::newRow("samme navn, ulik stor bokstav") << Fiende::LikeNavnUlikStorBokstav << stor << stor << "får samme navn";
    QTest::newRow("samme navn to ganger") << Fiende::SammeNavnToGanger << stor << stor << "Arkivet har to filer med navnet ordre.dat.";
    QTest::newRow("snudd byte, komprimert") << Fiende::SnuddByteKomprimert << stor << stor << "«b.txt» i arkivet er skadet";
    QTest::newRow("snudd byte, lagret") << Fiende::SnuddByteLagret << stor << stor << "Kontrollsummen stemmer ikke";
    QTest::newRow("avkortet") << Fiende::Avkortet << stor << stor << "ikke et ZIP-arkiv";
    QTest::newRow("for stor fil") << Fiende::ForStor << qint64(1000) << stor << "«stor.dat» i arkivet er for stor (1001 byte; grensen er 1000 byte)";
    QTest::newRow("for stort totalt") << Fiende::ForStortTotalt << qint64(1000) << qint64(1000) << "til sammen for store";
    QTest::newRow("kryptert") << Fiende::Kryptert << stor << stor << "«hemmelig.txt» i arkivet er kryptert";
    QTest::newRow("ikke zip") << Fiende::IkkeZip << stor << stor << "ikke et ZIP-arkiv";
    QTest::newRow("mangler") << Fiende::Mangler << stor << stor << "Filen finnes ikke";
    QTest::newRow("tom fil") << Fiende::TomFil << stor << stor << "Filen er tom";
    QTest::newRow("bare kataloger") << Fiende::BareKataloger << stor << stor << "ingen filer";
    QTest::newRow("lokalt navn endret") << Fiende::LokaltNavnEndret << stor << stor << "skadet eller ufullstendig";
    QTest::newRow("katalog med innhold") << Fiende::MappeMedInnhold << stor << stor << "«skjult» i arkivet har innhold";
}

void TestArkiv::fiendtligeArkiv()
{
    QFETCH(Fiende, type);
    QFETCH(qint64, maksPerFil);
    QFETCH(qint64, maksTotalt);
    QFETCH(QString, grunn);

    const bool trengerZip = type == Fiende::SymlenkeInfoZip || type == Fiende::Kryptert
                            || type == Fiende::SnuddByteKomprimert || type == Fiende::SnuddByteLagret;
    if (trengerZip && !harZip())
        QSKIP("Info-ZIP zip er ikke installert");

    QTemporaryDir arbeid, ut;
    const QString arkiv = arbeid.filePath("fiende.bkp");
    lagFiendtlig(type, arkiv, arbeid.path());
    if (QTest::currentTestFailed())
        return;

    // The list is preset, so the test can see that a refusal leaves it as it was.
    QStringList navn{"uendret"};
    const Arkiv::Resultat resultat = Arkiv::pakkUt(arkiv, ut.path(), &navn, maksPerFil, maksTotalt);
    QVERIFY(!resultat.ok);
    // Every refusal starts with the same sentence naming the archive path; the reason follows it.
    QVERIFY2(resultat.feilmelding.startsWith(QStringLiteral("Kan ikke lese arkiv «") + arkiv + "»."),
             qPrintable(resultat.feilmelding));
    QVERIFY2(resultat.feilmelding.contains(grunn), qPrintable(resultat.feilmelding));
    QCOMPARE(alt(ut.path()), QStringList{});
    QCOMPARE(navn, QStringList{"uendret"});
}

void TestArkiv::grenser_data()
{
    QTest::addColumn<int>("storrelse");     // of each of two members
    QTest::addColumn<qint64>("maksPerFil");
    QTest::addColumn<qint64>("maksTotalt");
    QTest::addColumn<bool>("ok");

    // The limits are inclusive: 100 bytes pass a limit of 100 and 101 fail. Two 100-byte members
    // make 200, which passes a total of 200 and fails a total of 199. A negative limit refuses
    // even a 1-byte file.
    QTest::newRow("akkurat på grensen per fil") << 100 << qint64(100) << qint64(1000) << true;
    QTest::newRow("én byte over per fil") << 101 << qint64(100) << qint64(1000) << false;
    QTest::newRow("akkurat på grensen totalt") << 100 << qint64(100) << qint64(200) << true;
    QTest::newRow("én byte over totalt") << 100 << qint64(100) << qint64(199) << false;
    QTest::newRow("negativ grense") << 1 << qint64(-1) << qint64(1000) << false;
}

void TestArkiv::grenser()
{
    QFETCH(int, storrelse);
    QFETCH(qint64, maksPerFil);
    QFETCH(qint64, maksTotalt);
    QFETCH(bool, ok);

    QTemporaryDir arbeid, ut;
    const QString arkiv = arbeid.filePath("kopi.bkp");
    lagMedLibzip(arkiv, {{"a.dat", innhold("a", storrelse)}, {"b.dat", innhold("b", storrelse)}});
    const Arkiv::Resultat resultat = Arkiv::pakkUt(arkiv, ut.path(), nullptr, maksPerFil, maksTotalt);
    QCOMPARE(resultat.ok, ok);
    // Unpacking is all or nothing: both files on success, none on failure.
    QCOMPARE(alt(ut.path()).size(), ok ? 2 : 0);
}

void TestArkiv::pakkUtKreverTomMappe()
{
    QTemporaryDir arbeid, ut;
    const QString arkiv = arbeid.filePath("kopi.bkp");
    lagMedLibzip(arkiv, {{"a.dat", "nytt\n"}});
    // A target that is not empty is refused, and the file already there keeps its old content.
    skriv(ut.filePath("a.dat"), "gammelt\n");

    const Arkiv::Resultat ikkeTom = Arkiv::pakkUt(arkiv, ut.path());
    QVERIFY(!ikkeTom.ok);
    QVERIFY2(ikkeTom.feilmelding.contains("katalogen er ikke tom"), qPrintable(ikkeTom.feilmelding));
    QCOMPARE(les(ut.filePath("a.dat")), QByteArray("gammelt\n"));

    // A target folder that does not exist is also refused, with its own message.
    const Arkiv::Resultat mangler = Arkiv::pakkUt(arkiv, ut.filePath("finnes-ikke"));
    QVERIFY(!mangler.ok);
    QVERIFY2(mangler.feilmelding.contains("katalogen finnes ikke"), qPrintable(mangler.feilmelding));
}

void TestArkiv::flyttInnErstatterOgBeholder()
{
    QTemporaryDir fra, til;
    skriv(til.filePath("a.dat"), "gammel a\n");
    skriv(til.filePath("behold.txt"), "behold\n");
    // The old a.dat has owner read/write and group read, and the replacement must keep that mode.
    QVERIFY(QFile::setPermissions(til.filePath("a.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    skriv(fra.filePath("a.dat"), "ny a\n");
    skriv(fra.filePath("b.dat"), innhold("b.dat", 200000));

    const Arkiv::Resultat resultat = Arkiv::flyttInn(fra.path(), til.path());
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    QCOMPARE(alt(til.path()), (QStringList{"a.dat", "b.dat", "behold.txt"}));
    QCOMPARE(les(til.filePath("a.dat")), QByteArray("ny a\n"));
    QCOMPARE(les(til.filePath("b.dat")), innhold("b.dat", 200000));
    QCOMPARE(les(til.filePath("behold.txt")), QByteArray("behold\n"));
    // The mask keeps only the owner, group and other bits for the comparison.
    const QFile::Permissions modus = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                     | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                     | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(til.filePath("a.dat")) & modus,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The source folder is emptied, while behold.txt, which has no counterpart in the source,
    // stays in the target.
    QCOMPARE(alt(fra.path()), QStringList{});
}

void TestArkiv::flyttInnStopperUtenAtNoeErstattes()
{
    QTemporaryDir fra, til;
    skriv(til.filePath("a.dat"), "gammel a\n");
    // A folder named b.dat in the target blocks one of the two moves.
    QVERIFY(QDir(til.path()).mkdir("b.dat"));
    skriv(fra.filePath("a.dat"), "ny a\n");
    skriv(fra.filePath("b.dat"), "ny b\n");

    const Arkiv::Resultat resultat = Arkiv::flyttInn(fra.path(), til.path());
    QVERIFY(!resultat.ok);
    QVERIFY2(resultat.feilmelding.startsWith("Kan ikke lese fil «b.dat»."), qPrintable(resultat.feilmelding));
    QCOMPARE(alt(til.path()), (QStringList{"a.dat", "b.dat"}));
    // a.dat keeps its old content even though it could have been moved, and the source keeps both
    // files, so nothing is replaced until every file can be.
    QCOMPARE(les(til.filePath("a.dat")), QByteArray("gammel a\n"));
    QCOMPARE(alt(fra.path()), (QStringList{"a.dat", "b.dat"}));
}

void TestArkiv::flyttInnTilSegSelv()
{
    QTemporaryDir mappe;
    skriv(mappe.filePath("a.dat"), "a\n");
    // The target is the same folder written with "/.", and the file must survive unchanged.
    const Arkiv::Resultat resultat = Arkiv::flyttInn(mappe.path(), mappe.path() + "/.");
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    QCOMPARE(alt(mappe.path()), QStringList{"a.dat"});
    QCOMPARE(les(mappe.filePath("a.dat")), QByteArray("a\n"));
}

void TestArkiv::flyttInnOppretterMappe()
{
    QTemporaryDir fra, rot;
    skriv(fra.filePath("a.dat"), "a\n");
    // Neither "ny" nor "ny/data" exists yet, and flyttInn must create both.
    const QString til = rot.filePath("ny/data");
    const Arkiv::Resultat resultat = Arkiv::flyttInn(fra.path(), til);
    QVERIFY2(resultat.ok, qPrintable(resultat.feilmelding));
    QCOMPARE(les(til + "/a.dat"), QByteArray("a\n"));
}

void TestArkiv::pakkInnFeiler_data()
{
    // The rows cover an unusable archive path and an unusable source folder.
    QTest::addColumn<QString>("mappe");   // relative to the test's root, "" for a filled folder
    QTest::addColumn<QString>("arkiv");   // relative to the test's root
    QTest::addColumn<QString>("grunn");

    QTest::newRow("foreldre er en fil") << "" << "fil.txt/kopi.bkp" << "Kan ikke skrive arkiv";
    QTest::newRow("foreldre finnes ikke") << "" << "mangler/kopi.bkp" << "Kan ikke skrive arkiv";
    QTest::newRow("arkivet er en katalog") << "" << "katalog" << "en katalog med dette navnet";
    QTest::newRow("kildemappe finnes ikke") << "borte" << "kopi.bkp" << "finnes ikke";
    QTest::newRow("kildemappe uten filer") << "katalog" << "kopi.bkp" << "ingen filer å pakke inn";
}

void TestArkiv::pakkInnFeiler()
{
    QFETCH(QString, mappe);
    QFETCH(QString, arkiv);
    QFETCH(QString, grunn);

    QTemporaryDir rot, kilde;
    skriv(kilde.filePath("ordre.dat"), innhold("ordre.dat", 1000));
    skriv(rot.filePath("fil.txt"), "bare en fil\n");
    QVERIFY(QDir(rot.path()).mkdir("katalog"));
    // Snapshot of the root, to show that a failed pack leaves nothing behind.
    const QStringList for_ = alt(rot.path());

    const QString kildemappe = mappe.isEmpty() ? kilde.path() : rot.filePath(mappe);
    const Arkiv::Resultat resultat = Arkiv::pakkInn(kildemappe, rot.filePath(arkiv));
    QVERIFY(!resultat.ok);
    QVERIFY2(resultat.feilmelding.startsWith("Kan ikke skrive arkiv «"), qPrintable(resultat.feilmelding));
    QVERIFY2(resultat.feilmelding.contains(grunn), qPrintable(resultat.feilmelding));
    QCOMPARE(alt(rot.path()), for_);
    // The empty folder "katalog" used as a path must still be empty, with no archive or temporary
    // file in it.
    QCOMPARE(alt(rot.filePath("katalog")), QStringList{});
    QCOMPARE(les(rot.filePath("fil.txt")), QByteArray("bare en fil\n"));
}

// No GUI is needed, so the tests run under a QCoreApplication.
QTEST_GUILESS_MAIN(TestArkiv)
#include "tst_arkiv.moc"
