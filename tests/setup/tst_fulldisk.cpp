/*
 * Tests that saves on a full disk fail without harming what was already there: the ini settings, a
 * PDF report, an EHF file and a backup restore. FullDisk mounts a tmpfs of the given size on a
 * temporary folder, only when running as root, and fyll then takes all of its free space. Each
 * test writes the old content first, fills the disk, tries the save and compares bytes afterwards.
 * init skips every test when not root, so a failed montert() check means the mount itself failed.
 */
#include "common/datafikstur.h"

#include "core/ehfxml.h"
#include "core/klientdata.h"
#include "platform/rapport.h"
#include "platform/rapportutskrift.h"
#include "setup/sikkerhetskopi.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <stdexcept>
#include <unistd.h>

namespace {

// A small file system of its own (tmpfs), mounted for one test and filled to the last byte:
// every write into it fails as on a full disk. Needs root, as CI and the test machine have.
class FullDisk {
public:
    explicit FullDisk(int kilobyte)
    {
        // Without root nothing is mounted and m_montert stays false.
        if (::geteuid() != 0)
            return;
        // The size is given in kilobytes, so 256 gives a 256 KiB file system; the mount counts as
        // done only when mount exits with status 0.
        m_montert = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1k").arg(kilobyte), QStringLiteral("tmpfs"), m_mappe.path()})
            == 0;
    }
    ~FullDisk()
    {
        // The -l option detaches lazily, so the unmount goes through even with a file still open,
        // and it happens before QTemporaryDir removes the folder.
        if (m_montert)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_mappe.path()});
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool montert() const { return m_montert; }
    QString sti(const QString& navn = {}) const { return m_mappe.filePath(navn); }

    // Takes every free byte.
    void fyll() const
    {
        QFile f(sti(QStringLiteral("fyll")));
        // Unbuffered makes each write reach the file system at once, so running out of space shows
        // in the return value of write.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        // Writes 4096-byte blocks until one is short, then single bytes until none fit, so not one
        // free byte is left.
        const QByteArray blokk(4096, 'x');
        while (f.write(blokk) == blokk.size()) {
        }
        const QByteArray byte(1, 'x');
        while (f.write(byte) == 1) {
        }
    }

private:
    QTemporaryDir m_mappe;
    bool m_montert = false;
};

// Returns an empty byte array when the file cannot be opened.
QByteArray les(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void skriv(const QString& sti, const QByteArray& innhold)
{
    QFile f(sti);
    // QVERIFY and QCOMPARE here return only from this helper; a failure is still recorded against
    // the running test.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(innhold), innhold.size());
}

QMap<QString, QByteArray> innhold(const QString& mappe)
{
    QMap<QString, QByteArray> ut;
    // Maps the name of each file, hidden files included and folders left out, to its bytes.
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden))
        ut.insert(f.fileName(), les(f.filePath()));
    return ut;
}

} // namespace

// On a full disk every save fails with a message and leaves the file that was there byte for
// byte as it was: a short file never replaces a whole one.
class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (::geteuid() != 0)
            QSKIP("Trenger root for å montere et lite filsystem (tmpfs)");
    }

    void oppsettetLagresIkkeHalvt()
    {
        FullDisk disk(256);
        QVERIFY(disk.montert());
        RKlientdata k;
        k.navn = QStringLiteral("Kornavik Bakeri AS");
        k.fakturatekst = QStringLiteral("Betaling innen forfall.");
        const QString ini = disk.sti(QStringLiteral("oppsett.ini"));
        QVERIFY(SkrivKlientdata(ini, k));
        const QByteArray for_ = les(ini);
        disk.fyll();
        // The new content is FakturatekstMaks characters plus a 4000-character address, far more
        // than the filled disk can take.
        k.fakturatekst = QString(FakturatekstMaks, QLatin1Char('y'));
        k.adresse = QString(4000, QLatin1Char('z'));
        QVERIFY(!SkrivKlientdata(ini, k));
        QCOMPARE(les(ini), for_);
        // Only fyll and oppsett.ini may remain, so the failed save leaves no temporary file
        // behind.
        QCOMPARE(QDir(disk.sti()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("fyll"), QStringLiteral("oppsett.ini")}));
    }

    void pdfenSkrivesIkkeHalv()
    {
        FullDisk disk(256);
        QVERIFY(disk.montert());
        const QString pdf = disk.sti(QStringLiteral("rapport.pdf"));
        skriv(pdf, QByteArrayLiteral("%PDF den forrige"));
        disk.fyll();
        Rapport rapport;
        rapport.sidehode.hoyde = 20;
        rapport.sidehode.tekst(QStringLiteral("tittel"), 0, 0, Skrift{}, QStringLiteral("Kundeliste"));
        bool feilet = false;
        // skrivPdf reports the failure by throwing.
        try {
            Rapportutskrift::skrivPdf(rapport.generer(), pdf);
        } catch (const std::exception&) {
            feilet = true;
        }
        QVERIFY(feilet);
        QCOMPARE(les(pdf), QByteArrayLiteral("%PDF den forrige"));
    }

    void ehfFilenSkrivesIkkeHalv()
    {
        FullDisk disk(256);
        QVERIFY(disk.montert());
        const QString xml = disk.sti(QStringLiteral("faktura.xml"));
        skriv(xml, QByteArrayLiteral("<Invoice>den forrige</Invoice>"));
        disk.fyll();
        QVERIFY(!SkrivEhfFil(xml, QByteArray(64 * 1024, 'x')));
        QCOMPARE(les(xml), QByteArrayLiteral("<Invoice>den forrige</Invoice>"));
    }

    // The data folder on a disk with no room for the new set: the restore says so and every
    // file is as it was, nothing half-written left.
    void gjenopprettingPaFullDisk()
    {
        Datafikstur ny;
        QTemporaryDir arkivmappe;
        const QString arkiv = arkivmappe.filePath(QStringLiteral("ny.bkp"));
        // The archive is made on the normal disk beforehand; only the data folder lives on the
        // 4096 KB tmpfs.
        QVERIFY(Sikkerhetskopi::lag(ny.data, ny.mappe, arkiv).ok);

        FullDisk disk(4096);
        QVERIFY(disk.montert());
        const QString mappe = disk.sti(QStringLiteral("data/"));
        {
            Datafikstur gammel;
            // The tables are closed before their files are copied onto the tmpfs, and the fixture
            // ends with this block.
            gammel.data.CloseTables();
            QDir().mkpath(mappe);
            for (const QFileInfo& f : QDir(gammel.mappe).entryInfoList(QDir::Files))
                QVERIFY(QFile::copy(f.filePath(), mappe + f.fileName()));
        }
        const QMap<QString, QByteArray> for_ = innhold(mappe);
        disk.fyll();
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(mappe, arkiv);
        QVERIFY(!r.ok);
        QVERIFY(!r.hentet);
        QVERIFY2(!r.melding.isEmpty(), "ingen melding");
        QCOMPARE(innhold(mappe), for_);
        // No entry matching the pattern, hidden ones included, may be left over from the failed
        // restore.
        QCOMPARE(QDir(mappe).entryList({QStringLiteral(".kornavik*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
