/*
 * Reads, installs and writes ZIP backups of a flat folder of files, with libzip doing the archive
 * work and Qt file classes doing the disk work. In pakkUt, planlegg checks every member from the
 * central directory before anything is written. pakkUtEn then streams each accepted member through
 * a QSaveFile, and Opprydding removes the earlier outputs if a later member fails. flyttInn stages
 * copies in a temporary folder inside the target and renames them over the old files. pakkInn
 * collects the files, writes them to a fresh temporary archive, reads it back to check it, and
 * renames it into place.
 */
#include "platform/arkiv.h"
#include "platform/lagrefil.h"

#include "platform/filsett.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace Arkiv {
namespace {

// zip_discard frees the archive without writing anything. pakkInn relies on this after a failed
// zip_close, when the archive is still open and this deleter frees it.
struct ZipArkivLukker {
    void operator()(zip_t* arkiv) const { zip_discard(arkiv); }
};
struct ZipFilLukker {
    void operator()(zip_file_t* fil) const { zip_fclose(fil); }
};
struct ZipKildeFrigjorer {
    void operator()(zip_source_t* kilde) const { zip_source_free(kilde); }
};
using ZipArkiv = std::unique_ptr<zip_t, ZipArkivLukker>;
using ZipFil = std::unique_ptr<zip_file_t, ZipFilLukker>;
using ZipKilde = std::unique_ptr<zip_source_t, ZipKildeFrigjorer>;

// A zip_error_t on the stack, finalised on every way out.
class ZipFeil {
public:
    ZipFeil() { zip_error_init(&m_feil); }
    // Wraps the bare int code that zip_open and zip_fclose report, so that zipGrunn can read it
    // like any other libzip error.
    explicit ZipFeil(int kode) { zip_error_init_with_code(&m_feil, kode); }
    ~ZipFeil() { zip_error_fini(&m_feil); }
    ZipFeil(const ZipFeil&) = delete;
    ZipFeil& operator=(const ZipFeil&) = delete;
    zip_error_t* get() { return &m_feil; }

private:
    zip_error_t m_feil;
};

// A ceiling on the number of members: a data folder holds a handful of files, and a huge
// directory of empty members would otherwise pass every size cap.
constexpr zip_int64_t maksAntallFiler = 10000;
// Size of the std::array buffer on the stack that pakkUtEn and kopier copy through.
constexpr qint64 bufferstorrelse = 64 * 1024;

// Only failures are built here; success is returned as `{}`, because Resultat's defaults are ok =
// true with an empty message.
Resultat feil(const QString& tekst)
{
    return Resultat{false, tekst};
}

QString vist(const QString& sti)
{
    return QDir::toNativeSeparators(sti);
}

// Control characters of a hostile name would garble the message that names it.
QString visbartNavn(QString navn)
{
    for (QChar& tegn : navn) {
        if (tegn.category() == QChar::Other_Control)
            tegn = QLatin1Char('?');
    }
    return navn;
}

// Norwegian reason for a libzip error, with the system's own text where the fault lies there.
QString zipGrunn(zip_error_t* zipfeil)
{
    QString grunn;
    // Each known libzip code maps to a fixed Norwegian reason. The default branch returns libzip's
    // own text, wrapped, and does not get the system suffix below.
    switch (zip_error_code_zip(zipfeil)) {
    case ZIP_ER_NOENT: grunn = QStringLiteral("Filen finnes ikke."); break;
    case ZIP_ER_NOZIP: grunn = QStringLiteral("Filen er ikke et ZIP-arkiv."); break;
    case ZIP_ER_INCONS: grunn = QStringLiteral("Arkivet er skadet eller ufullstendig."); break;
    case ZIP_ER_EOF: grunn = QStringLiteral("Arkivet slutter for tidlig."); break;
    case ZIP_ER_CRC: grunn = QStringLiteral("Kontrollsummen stemmer ikke; dataene er skadet."); break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: grunn = QStringLiteral("De komprimerte dataene er skadet."); break;
    case ZIP_ER_COMPNOTSUPP: grunn = QStringLiteral("Komprimeringsmetoden støttes ikke."); break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: grunn = QStringLiteral("Arkivet er kryptert."); break;
    case ZIP_ER_MULTIDISK: grunn = QStringLiteral("Arkiver delt over flere filer støttes ikke."); break;
    case ZIP_ER_EXISTS: grunn = QStringLiteral("Arkivet har to filer med samme navn."); break;
    case ZIP_ER_MEMORY: grunn = QStringLiteral("Det er ikke nok minne."); break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: grunn = QStringLiteral("Filen kan ikke åpnes eller leses."); break;
    case ZIP_ER_TMPOPEN: grunn = QStringLiteral("Kan ikke opprette en midlertidig fil."); break;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE: grunn = QStringLiteral("Kan ikke skrive filen."); break;
    case ZIP_ER_RENAME: grunn = QStringLiteral("Kan ikke gi filen dens endelige navn."); break;
    default:
        return QStringLiteral("Ukjent feil i arkivet (%1).")
            .arg(QString::fromLocal8Bit(zip_error_strerror(zipfeil)));
    }
    // The OS error text is added only when libzip says its second code is an errno-type value and
    // that value is nonzero. For example, ZIP_ER_OPEN carrying a "no such file" errno gets the
    // system's message for that errno in parentheses.
    if (zip_error_system_type(zipfeil) == ZIP_ET_SYS && zip_error_code_system(zipfeil) != 0)
        grunn += QStringLiteral(" (%1)").arg(qt_error_string(zip_error_code_system(zipfeil)));
    return grunn;
}

QString arkivLesefeil(const QString& arkivfil, const QString& grunn)
{
    return QStringLiteral("Kan ikke lese arkiv «%1».\n%2").arg(vist(arkivfil), grunn);
}

QString arkivSkrivefeil(const QString& arkivfil, const QString& grunn)
{
    return QStringLiteral("Kan ikke skrive arkiv «%1».\n%2").arg(vist(arkivfil), grunn);
}

QString filfeil(const QString& filnavn, const QString& grunn)
{
    // Takes a bare member or file name, not a path, so no separator conversion is done here.
    return QStringLiteral("Kan ikke lese fil «%1».\n%2").arg(filnavn, grunn);
}

std::filesystem::path tilSti(const QString& sti)
{
    // Goes through QFile::encodeName so that std::filesystem gets the same byte form of the name
    // that Qt uses to open files.
    return std::filesystem::path(QFile::encodeName(sti).toStdString());
}

// ---- reading ----

struct Medlem {
    // Position in the central directory, passed back to zip_fopen_index.
    zip_uint64_t indeks = 0;
    QString navn;      // as stored, for messages
    QString basisnavn; // what it is written as
    // Uncompressed size as declared by zip_stat; pakkUtEn requires the bytes it reads to add up to
    // exactly this.
    quint64 storrelse = 0;
};

// Why the stored name `navn` may not be extracted, or empty when it may. A name is taken apart
// at both "/" and "\" (archives made on Windows may use either), and only its last part is used.
QString navnefeil(const QString& navn)
{
    // Computed before the checks, so that every message shows control characters as '?'.
    const QString vis = visbartNavn(navn);
    if (navn.isEmpty())
        return QStringLiteral("Arkivet har en fil uten navn.");
    for (const QChar tegn : navn) {
        if (tegn.category() == QChar::Other_Control)
            return QStringLiteral("Filen «%1» i arkivet har kontrolltegn i navnet.").arg(vis);
    }
    // Both separators count, so "\\x" is refused here even though it is only absolute on Windows.
    if (navn.startsWith(QLatin1Char('/')) || navn.startsWith(QLatin1Char('\\')))
        return QStringLiteral("Filen «%1» i arkivet har et absolutt navn.").arg(vis);
    // Only an ASCII letter followed by ':' counts as a drive. "C:data" is refused, while a name
    // starting with a non-ASCII letter and ':' gets through.
    if (navn.size() >= 2 && navn.at(1) == QLatin1Char(':') && navn.at(0).isLetter()
        && navn.at(0).unicode() < 128)
        return QStringLiteral("Filen «%1» i arkivet har en stasjonsbokstav.").arg(vis);
    QString medSkrastrek = navn;
    medSkrastrek.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With "\\" turned into "/" first, "a\\..\\b" splits to ["a", "..", "b"] and is refused at the
    // ".." part.
    const QStringList deler = medSkrastrek.split(QLatin1Char('/'));
    for (const QString& del : deler) {
        if (del == QLatin1String(".."))
            return QStringLiteral("Filen «%1» i arkivet peker ut av katalogen.").arg(vis);
    }
    // "a/." would have "." as its base name, so it is refused. "a/" ends in an empty part; it is
    // not caught here, and planlegg treats it as a directory.
    if (deler.last() == QLatin1String("."))
        return QStringLiteral("Filen «%1» i arkivet har et ugyldig navn.").arg(vis);
    return {};
}

bool erMappenavn(const QString& navn)
{
    // A trailing separator of either kind marks a directory entry.
    return navn.endsWith(QLatin1Char('/')) || navn.endsWith(QLatin1Char('\\'));
}

QString basisnavnAv(const QString& navn)
{
    QString medSkrastrek = navn;
    medSkrastrek.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // section(-1) gives the last part: "data\\kunder.dat" becomes "kunder.dat", and a name with no
    // separator stays as it is.
    return medSkrastrek.section(QLatin1Char('/'), -1);
}

// Removes the files extracted so far unless the extraction completed.
class Opprydding {
public:
    Opprydding() = default;
    Opprydding(const Opprydding&) = delete;
    Opprydding& operator=(const Opprydding&) = delete;
    // pakkUt registers only members whose QSaveFile was committed. A member that fails cancels its
    // own save file, so the folder ends up holding nothing on any failure.
    ~Opprydding()
    {
        if (m_aktiv) {
            for (const QString& sti : m_filer)
                QFile::remove(sti);
        }
    }
    void leggTil(const QString& sti) { m_filer.append(sti); }
    void ferdig() { m_aktiv = false; }

private:
    QStringList m_filer;
    bool m_aktiv = true;
};

// Walks the central directory and decides, before a byte is written, whether every member may
// be extracted. Fills `medlemmer` with the files to extract; returns the reason for refusal.
QString planlegg(zip_t* arkiv, qint64 maksBytePerFil, qint64 maksTotalt, const Velger& velger,
                 std::vector<Medlem>& medlemmer, QStringList& utelatt)
{
    const zip_int64_t antall = zip_get_num_entries(arkiv, 0);
    if (antall < 0)
        return zipGrunn(zip_get_error(arkiv));
    // Checked before the loop, so an oversized directory is refused without a single stat.
    if (antall > maksAntallFiler)
        return QStringLiteral("Arkivet har for mange filer (%1).").arg(antall);

    // Negative caps are clamped to 0. Then any taken member with a nonzero size is refused, though
    // empty members still pass.
    const quint64 grensePerFil = static_cast<quint64>(qMax<qint64>(0, maksBytePerFil));
    const quint64 grenseTotalt = static_cast<quint64>(qMax<qint64>(0, maksTotalt));
    quint64 totalt = 0;
    zip_int64_t antallFiler = 0;
    // Keys are case-folded base names, so "A/Kunde.DAT" and "kunde.dat" collide, because both
    // would be written to the same flat file.
    QHash<QString, QString> sett; // case-folded base name -> stored name
    for (zip_int64_t i = 0; i < antall; ++i) {
        const auto indeks = static_cast<zip_uint64_t>(i);
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(arkiv, indeks, 0, &info) != 0)
            return zipGrunn(zip_get_error(arkiv));
        // libzip turns names it takes for CP437 into UTF-8, and CP437 shows control bytes as
        // symbols; so the stored bytes are checked for control characters first.
        const char* lagret = zip_get_name(arkiv, indeks, ZIP_FL_ENC_RAW);
        // ENC_GUESS gives the name as libzip converts it to UTF-8. ENC_RAW gives the bytes exactly
        // as stored.
        const char* ubehandlet = zip_get_name(arkiv, indeks, ZIP_FL_ENC_GUESS);
        if (!lagret || !ubehandlet)
            return zipGrunn(zip_get_error(arkiv));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString navn = utf8(QByteArrayView(ubehandlet));
        // Invalid UTF-8 in the converted name is refused. The decoder is stateless, so no partial
        // sequence carries over between calls.
        if (utf8.hasError())
            return QStringLiteral("Filen «%1» i arkivet har ugyldige tegn i navnet.")
                .arg(visbartNavn(navn));
        // Every byte below 0x20, and 0x7f, is refused in the stored name. CP437 conversion would
        // have turned these into harmless-looking symbols in `navn`.
        for (const char* tegn = lagret; *tegn; ++tegn) {
            if (static_cast<unsigned char>(*tegn) < 0x20 || *tegn == 0x7f)
                return QStringLiteral("Filen «%1» i arkivet har kontrolltegn i navnet.")
                    .arg(visbartNavn(QString::fromLatin1(lagret)));
        }
        if (const QString grunn = navnefeil(navn); !grunn.isEmpty())
            return grunn;
        const QString vis = visbartNavn(navn);

        zip_uint8_t system = 0;
        zip_uint32_t attributter = 0;
        if (zip_file_get_external_attributes(arkiv, indeks, 0, &system, &attributter) != 0)
            return zipGrunn(zip_get_error(arkiv));
        // Unix tools keep the file mode in the upper half; others leave it zero.
        const auto type = (attributter >> 16) & S_IFMT;
        // The mode type field is (attributter >> 16) & S_IFMT. A type of 0, as written by non-Unix
        // tools, is accepted like a regular file.
        if (type == S_IFLNK)
            return QStringLiteral("Filen «%1» i arkivet er en symbolsk lenke.").arg(vis);
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return QStringLiteral("Filen «%1» i arkivet er ingen vanlig fil.").arg(vis);
        if ((info.valid & ZIP_STAT_ENCRYPTION_METHOD) && info.encryption_method != ZIP_EM_NONE)
            return QStringLiteral("Filen «%1» i arkivet er kryptert.").arg(vis);
        // The size caps below and the length check in pakkUtEn both depend on this size, so a
        // member without one is refused.
        if (!(info.valid & ZIP_STAT_SIZE))
            return QStringLiteral("Størrelsen på filen «%1» i arkivet er ukjent.").arg(vis);

        // Directory entries are skipped without counting toward antallFiler or the name set. One
        // with a nonzero size is refused.
        if (erMappenavn(navn) || type == S_IFDIR) {
            if (info.size != 0)
                return QStringLiteral("Katalogen «%1» i arkivet har innhold.").arg(vis);
            continue;
        }
        const QString basis = basisnavnAv(navn);
        const QString nokkel = basis.toCaseFolded();
        // The collision check also covers members the velger will leave out, so an archive is
        // refused for a clash even between files that are not taken.
        if (const auto funnet = sett.constFind(nokkel); funnet != sett.constEnd())
            return QStringLiteral("Filene «%1» og «%2» i arkivet får samme navn.")
                .arg(visbartNavn(funnet.value()), vis);
        sett.insert(nokkel, navn);
        // Counts every file member, taken or not. A velger that takes none therefore does not
        // trigger the "no files" refusal.
        antallFiler += 1;
        // What is not taken is not read, so no cap concerns it.
        if (velger && !velger(basis)) {
            utelatt.append(basis);
            continue;
        }
        // Uses the declared size. pakkUtEn enforces it while reading, so a member that
        // decompresses to more is stopped at that limit.
        if (info.size > grensePerFil)
            return QStringLiteral("Filen «%1» i arkivet er for stor (%2 byte; grensen er %3 byte).")
                .arg(vis).arg(info.size).arg(grensePerFil);
        totalt += info.size;
        // Example: with the 2 GiB default, five 500 MiB members each pass the per-file cap, but
        // the fifth brings the total to 2500 MiB and is refused. The sum cannot wrap, because
        // totalt stays at or below grenseTotalt before each addition and each addend is at most
        // grensePerFil.
        if (totalt > grenseTotalt)
            return QStringLiteral("Filene i arkivet er til sammen for store (grensen er %1 byte).")
                .arg(grenseTotalt);
        medlemmer.push_back(Medlem{indeks, navn, basis, info.size});
    }
    if (antallFiler == 0)
        return QStringLiteral("Arkivet inneholder ingen filer.");
    return {};
}

// libzip refuses to open an archive that holds one name twice (ZIP_ER_EXISTS) without saying
// which; opened without the consistency check it lists them, and the first repeated name is it.
QString dobbeltNavn(const QString& arkivfil)
{
    int kode = 0;
    // Opened without ZIP_CHECKCONS, which lets an archive with repeated names open at all.
    ZipArkiv arkiv(zip_open(QFile::encodeName(arkivfil).constData(), ZIP_RDONLY, &kode));
    // An empty result tells pakkUt to fall back to the general ZIP_ER_EXISTS reason.
    if (!arkiv)
        return {};
    QSet<QByteArray> sett;
    const zip_int64_t antall = zip_get_num_entries(arkiv.get(), 0);
    // Bounded by maksAntallFiler, so a huge directory is not scanned just to name a duplicate.
    for (zip_int64_t i = 0; i < antall && i <= maksAntallFiler; ++i) {
        const char* navn = zip_get_name(arkiv.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!navn)
            return {};
        const QByteArray ubehandlet(navn);
        // Compares raw bytes, so names that differ only in case or encoding are not reported here.
        if (sett.contains(ubehandlet))
            return QStringLiteral("Arkivet har to filer med navnet %1.")
                .arg(visbartNavn(QString::fromUtf8(ubehandlet)));
        sett.insert(ubehandlet);
    }
    return {};
}

QString lengdefeil(const QString& vistNavn)
{
    return QStringLiteral("Filen «%1» i arkivet er skadet: Lengden stemmer ikke.").arg(vistNavn);
}

// Reads one member to its end (only then has libzip checked its CRC) into `mal`.
// Returns a complete message on failure.
QString pakkUtEn(zip_t* arkiv, const Medlem& medlem, const QString& arkivfil, const QString& mal)
{
    const QString vis = visbartNavn(medlem.navn);
    // Opened by index with flags 0, so libzip decompresses the member and checks its CRC as it
    // reads.
    ZipFil inn(zip_fopen_index(arkiv, medlem.indeks, 0));
    if (!inn)
        return arkivLesefeil(arkivfil, QStringLiteral("Filen «%1» i arkivet kan ikke leses: %2")
                                           .arg(vis, zipGrunn(zip_get_error(arkiv))));
    // QSaveFile writes to a hidden temporary file and gives it the name `mal` only on commit.
    // cancelWriting discards it, so a failed member leaves nothing at `mal`.
    QSaveFile ut(mal);
    if (!ut.open(QIODevice::WriteOnly))
        return filfeil(medlem.basisnavn, ut.errorString());

    std::array<char, bufferstorrelse> buffer{};
    quint64 lest = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(inn.get(), buffer.data(), buffer.size());
        if (n < 0) {
            ut.cancelWriting();
            return arkivLesefeil(arkivfil, QStringLiteral("Filen «%1» i arkivet er skadet: %2")
                                               .arg(vis, zipGrunn(zip_file_get_error(inn.get()))));
        }
        // zip_fread returns 0 only at the end of the member's data.
        if (n == 0)
            break;
        lest += static_cast<quint64>(n);
        // Stops as soon as the data exceed the size planlegg accepted, so no more than the
        // declared size is ever written.
        if (lest > medlem.storrelse) {
            ut.cancelWriting();
            return arkivLesefeil(arkivfil, lengdefeil(vis));
        }
        if (ut.write(buffer.data(), n) != n) {
            ut.cancelWriting();
            return filfeil(medlem.basisnavn, ut.errorString());
        }
    }
    // Also catches data that end early: a member declared at 100 bytes that yields 80 is refused.
    if (lest != medlem.storrelse) {
        ut.cancelWriting();
        return arkivLesefeil(arkivfil, lengdefeil(vis));
    }
    // release() hands the handle to zip_fclose directly so the deleter does not close it a second
    // time. zip_fclose's return code carries a late error such as a CRC mismatch.
    if (const int kode = zip_fclose(inn.release()); kode != 0) {
        ut.cancelWriting();
        ZipFeil zipfeil(kode);
        return arkivLesefeil(arkivfil, QStringLiteral("Filen «%1» i arkivet er skadet: %2")
                                           .arg(vis, zipGrunn(zipfeil.get())));
    }
    // Lagrefil::fullfor finishes the save file; when it fails, ut.errorString() gives the reason
    // shown.
    if (!Lagrefil::fullfor(ut))
        return filfeil(medlem.basisnavn, ut.errorString());
    return {};
}

} // namespace

Resultat pakkUt(const QString& arkivfil, const QString& tommappe, QStringList* filnavn,
                qint64 maksBytePerFil, qint64 maksTotalt, const Velger& velger, QStringList* utelatt)
{
    const QFileInfo mappeInfo(tommappe);
    if (!mappeInfo.isDir())
        return feil(QStringLiteral("Kan ikke pakke ut til «%1»: katalogen finnes ikke.").arg(vist(tommappe)));
    const QDir mappe(tommappe);
    // The folder must be empty, hidden and system entries included. Only then does removing just
    // what was written restore it to empty on failure.
    if (!mappe.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return feil(QStringLiteral("Kan ikke pakke ut til «%1»: katalogen er ikke tom.").arg(vist(tommappe)));

    const QFileInfo arkivInfo(arkivfil);
    if (!arkivInfo.exists())
        return feil(arkivLesefeil(arkivfil, QStringLiteral("Filen finnes ikke.")));
    if (!arkivInfo.isFile())
        return feil(arkivLesefeil(arkivfil, QStringLiteral("Det er ingen vanlig fil.")));
    // libzip takes an empty file for an empty archive; as a backup it is worthless.
    if (arkivInfo.size() == 0)
        return feil(arkivLesefeil(arkivfil, QStringLiteral("Filen er tom.")));

    int kode = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so damage is reported
    // before any member is read.
    ZipArkiv arkiv(zip_open(QFile::encodeName(arkivfil).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kode));
    if (!arkiv) {
        // Only for a duplicate name is the archive reopened, to name the repeated file. If that
        // fails, the general reason below is used.
        if (kode == ZIP_ER_EXISTS) {
            if (const QString grunn = dobbeltNavn(arkivfil); !grunn.isEmpty())
                return feil(arkivLesefeil(arkivfil, grunn));
        }
        ZipFeil zipfeil(kode);
        return feil(arkivLesefeil(arkivfil, zipGrunn(zipfeil.get())));
    }

    std::vector<Medlem> medlemmer;
    QStringList ikkeTatt;
    // Every member is judged before any byte is written, so a refusal leaves `tommappe` untouched.
    if (const QString grunn = planlegg(arkiv.get(), maksBytePerFil, maksTotalt, velger, medlemmer, ikkeTatt);
        !grunn.isEmpty())
        return feil(arkivLesefeil(arkivfil, grunn));

    Opprydding opprydding;
    QStringList utpakket;
    for (const Medlem& medlem : medlemmer) {
        const QString mal = mappe.filePath(medlem.basisnavn);
        // Returning here runs Opprydding's destructor, which removes the members already
        // extracted.
        if (const QString melding = pakkUtEn(arkiv.get(), medlem, arkivfil, mal); !melding.isEmpty())
            return feil(melding);
        opprydding.leggTil(mal);
        utpakket.append(medlem.basisnavn);
    }
    opprydding.ferdig();
    // The output lists are written only on full success, so callers see them unchanged on failure.
    if (filnavn)
        *filnavn = utpakket;
    if (utelatt)
        *utelatt = ikkeTatt;
    return {};
}

// ---- moving into place ----

namespace {

QFileInfoList vanligeFiler(const QString& mappe)
{
    QFileInfoList filer;
    // NoSymLinks and the check below keep links and directories out; entries are sorted by name
    // and hidden files are included.
    const QFileInfoList alle =
        QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& fil : alle) {
        if (fil.isFile() && !fil.isSymLink())
            filer.append(fil);
    }
    return filer;
}

// Copies `fra` to `til` in full and synced, or leaves nothing at `til`.
QString kopier(const QString& fra, const QString& til)
{
    QFile inn(fra);
    if (!inn.open(QIODevice::ReadOnly))
        return inn.errorString();
    // Writes through QSaveFile, so a copy that fails partway never appears under `til`.
    QSaveFile ut(til);
    if (!ut.open(QIODevice::WriteOnly))
        return ut.errorString();
    std::array<char, bufferstorrelse> buffer{};
    for (;;) {
        const qint64 n = inn.read(buffer.data(), buffer.size());
        if (n < 0) {
            ut.cancelWriting();
            return inn.errorString();
        }
        if (n == 0)
            break;
        if (ut.write(buffer.data(), n) != n) {
            ut.cancelWriting();
            return ut.errorString();
        }
    }
    if (!Lagrefil::fullfor(ut))
        return ut.errorString();
    return {};
}

} // namespace

Resultat flyttInn(const QString& fraMappe, const QString& tilMappe)
{
    const QFileInfo fraInfo(fraMappe);
    if (!fraInfo.isDir())
        return feil(QStringLiteral("Kan ikke lese katalogen «%1»: den finnes ikke.").arg(vist(fraMappe)));
    // The target is created when it does not exist yet; mkpath also creates any missing parents.
    if (!QFileInfo(tilMappe).isDir() && !QDir().mkpath(tilMappe))
        return feil(QStringLiteral("Kan ikke opprette katalogen «%1».").arg(vist(tilMappe)));
    const QDir til(tilMappe);
    // Moving a folder into itself must not remove what it holds.
    if (fraInfo.canonicalFilePath() == QFileInfo(tilMappe).canonicalFilePath())
        return {};

    // The file list is taken before the staging folder is created inside the target, so staging
    // files are never part of it.
    const QFileInfoList filer = vanligeFiler(fraMappe);
    for (const QFileInfo& fil : filer) {
        // All targets are checked before any copying, so a directory in the way fails the move
        // with `tilMappe` untouched.
        const QFileInfo mal(til.filePath(fil.fileName()));
        if (mal.isDir() && !mal.isSymLink())
            return feil(filfeil(fil.fileName(),
                                QStringLiteral("«%1» er en katalog.").arg(vist(mal.filePath()))));
    }

    // Staged inside the target, so that the renames stay on one file system and are atomic.
    QTemporaryDir mellomlager(til.filePath(QStringLiteral(".kornavik-XXXXXX")));
    // QTemporaryDir removes itself and its contents when it goes out of scope, so every early
    // return below also clears the staged copies.
    if (!mellomlager.isValid())
        return feil(QStringLiteral("Kan ikke skrive i katalogen «%1»: %2")
                        .arg(vist(tilMappe), mellomlager.errorString()));
    for (const QFileInfo& fil : filer) {
        const QString stadiet = mellomlager.filePath(fil.fileName());
        if (const QString grunn = kopier(fil.filePath(), stadiet); !grunn.isEmpty())
            return feil(filfeil(fil.fileName(), grunn));
        const QString mal = til.filePath(fil.fileName());
        // A file being replaced keeps its permissions. A new file keeps those its QSaveFile copy
        // was created with.
        if (QFileInfo(mal).isFile())
            QFile::setPermissions(stadiet, QFile::permissions(mal));
    }
    // Renames start only after every copy has succeeded. A failure here leaves earlier files
    // already replaced and the sources untouched.
    for (const QFileInfo& fil : filer) {
        std::error_code ec;
        std::filesystem::rename(tilSti(mellomlager.filePath(fil.fileName())),
                                tilSti(til.filePath(fil.fileName())), ec);
        if (ec)
            return feil(filfeil(fil.fileName(), QString::fromLocal8Bit(ec.message())));
    }
    // Sources are removed only after all renames; a failed removal is ignored.
    for (const QFileInfo& fil : filer)
        QFile::remove(fil.filePath());
    return {};
}

// ---- writing ----

namespace {

// What the archive at `sti` lacks of `pakrevde` (each by its name and the size of the file in
// `mappe`), or an empty text.
QString manglerIArkivet(const QString& sti, const QString& mappe, const QStringList& pakrevde)
{
    int kode = 0;
    // Reopened with ZIP_CHECKCONS, so an archive that libzip itself finds inconsistent fails the
    // check too.
    ZipArkiv arkiv(zip_open(QFile::encodeName(sti).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kode));
    if (!arkiv) {
        ZipFeil zipfeil(kode);
        return zipGrunn(zipfeil.get());
    }
    QStringList mangler;
    for (const QString& navn : pakrevde) {
        zip_stat_t info;
        zip_stat_init(&info);
        // A required file counts as missing when it is absent, has no known size, or has a size
        // that differs from the file's current size on disk.
        if (zip_stat(arkiv.get(), navn.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &info) != 0
            || !(info.valid & ZIP_STAT_SIZE)
            || static_cast<qint64>(info.size) != QFileInfo(QDir(mappe).filePath(navn)).size())
            mangler << navn;
    }
    if (mangler.isEmpty())
        return {};
    return QStringLiteral("Arkivet fikk ikke med seg hele %1.").arg(mangler.join(QStringLiteral(", ")));
}

} // namespace

// Order: collect files, create a fresh temporary archive, add sources, write in zip_close, verify
// by reading back, then rename. No step touches `arkivfil` until the last one.
Resultat pakkInn(const QString& mappe, const QString& arkivfil, const QStringList& unntatt, const QStringList& pakrevde,
                 const Fremdrift& fremdrift)
{
    if (!QFileInfo(mappe).isDir())
        return feil(arkivSkrivefeil(arkivfil,
                                    QStringLiteral("Katalogen «%1» finnes ikke.").arg(vist(mappe))));
    const QFileInfo arkivInfo(arkivfil);
    // The absolute path is used both to skip the archive when it lies inside `mappe` and as the
    // final rename target.
    const QString arkivSti = arkivInfo.absoluteFilePath();
    if (arkivInfo.isDir())
        return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Det finnes en katalog med dette navnet.")));

    QFileInfoList filer;
    for (const QFileInfo& fil : vanligeFiler(mappe)) {
        if (unntatt.contains(fil.fileName()))
            continue;
        // Compared by absolute path, and by canonical path when the archive exists, so that a link
        // to it is skipped too.
        if (fil.absoluteFilePath() == arkivSti
            || (arkivInfo.exists() && fil.canonicalFilePath() == arkivInfo.canonicalFilePath()))
            continue;
        filer.append(fil);
    }
    // A required name can be missing from `filer` because it is a symbolic link or because it is
    // listed in `unntatt`. A required name therefore goes in even when it is also excepted.
    for (const QString& navn : pakrevde) {
        const QFileInfo fil(QDir(mappe).filePath(navn));
        if (std::any_of(filer.cbegin(), filer.cend(), [&](const QFileInfo& f) { return f.fileName() == navn; }))
            continue;
        if (fil.isSymLink() && !fil.isFile())
            return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Filen «%1» er en lenke til «%2», som ikke er en fil "
                                                                  "som kan leses.")
                                                      .arg(navn, vist(fil.symLinkTarget()))));
        if (!fil.isFile())
            return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Filen «%1» finnes ikke i «%2».").arg(navn, vist(mappe))));
        // A link to a regular file is added under the link's own name; libzip opens it by path,
        // which reads the target's contents.
        filer.append(fil);
    }
    if (filer.isEmpty())
        return feil(arkivSkrivefeil(arkivfil,
                                    QStringLiteral("Katalogen «%1» har ingen filer å pakke inn.").arg(vist(mappe))));

    // A fresh name beside the target; ZIP_EXCL guarantees nothing existing is touched.
    ZipArkiv arkiv;
    QString midlertidig;
    // Up to ten fresh names are tried. Only ZIP_ER_EXISTS (the name is taken) leads to a retry;
    // any other open error fails at once.
    for (int forsok = 0; !arkiv && forsok < 10; ++forsok) {
        // Named as this process's, so that one a killed process left is recognised and removed.
        midlertidig = Filsett::midlertidigNavn(arkivSti);
        int kode = 0;
        arkiv.reset(zip_open(QFile::encodeName(midlertidig).constData(),
                             ZIP_CREATE | ZIP_EXCL, &kode));
        if (!arkiv && kode != ZIP_ER_EXISTS) {
            ZipFeil zipfeil(kode);
            return feil(arkivSkrivefeil(arkivfil, zipGrunn(zipfeil.get())));
        }
    }
    if (!arkiv)
        return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Kan ikke opprette en midlertidig fil.")));

    for (const QFileInfo& fil : filer) {
        ZipFeil zipfeil;
        // Start 0 and length -1 take the whole file. Its contents are read at zip_close, not here.
        ZipKilde kilde(zip_source_file_create(QFile::encodeName(fil.absoluteFilePath()).constData(),
                                              0, -1, zipfeil.get()));
        if (!kilde)
            return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Filen «%1» kan ikke leses: %2")
                                                      .arg(fil.fileName(), zipGrunn(zipfeil.get()))));
        // Stored under the bare file name in UTF-8, so the archive is as flat as the folder.
        const zip_int64_t indeks = zip_file_add(arkiv.get(), fil.fileName().toUtf8().constData(),
                                                kilde.get(), ZIP_FL_ENC_UTF_8);
        if (indeks < 0)
            return feil(arkivSkrivefeil(arkivfil, QStringLiteral("Filen «%1» kan ikke legges til: %2")
                                                      .arg(fil.fileName(), zipGrunn(zip_get_error(arkiv.get())))));
        // On a failed zip_file_add the source stays owned by `kilde` and is freed; on success the
        // archive owns it.
        kilde.release(); // the archive owns it now
        // Level 6 deflate for each member, as the header describes.
        if (zip_set_file_compression(arkiv.get(), static_cast<zip_uint64_t>(indeks), ZIP_CM_DEFLATE, 6) != 0)
            return feil(arkivSkrivefeil(arkivfil, zipGrunn(zip_get_error(arkiv.get()))));
    }

    // The writing happens in zip_close: it reports how far it has come and asks whether to stop.
    zip_register_progress_callback_with_state(
        arkiv.get(), 0.01,
        [](zip_t*, double andel, void* tilstand) { (*static_cast<const Fremdrift*>(tilstand))(static_cast<int>(andel * 100)); },
        nullptr, const_cast<Fremdrift*>(&fremdrift));
    // `fremdrift` is a reference parameter, so it outlives zip_close, which is the only time these
    // callbacks run. The progress callback above turns a fraction into a whole percentage (0.257
    // gives 25) and is called on each change of at least 0.01. Here a nonzero return asks libzip
    // to stop.
    zip_register_cancel_callback_with_state(
        arkiv.get(), [](zip_t*, void* tilstand) { return static_cast<const Fremdrift*>(tilstand)->skalStoppe() ? 1 : 0; },
        nullptr, const_cast<Fremdrift*>(&fremdrift));

    // libzip writes to a temporary file of its own and renames it to `midlertidig` only when
    // everything is written; on failure it removes it.
    if (zip_close(arkiv.get()) != 0) {
        // A stop requested through the cancel callback shows up as ZIP_ER_CANCELLED; it is
        // reported with avbrutt set rather than as a write error.
        if (zip_error_code_zip(zip_get_error(arkiv.get())) == ZIP_ER_CANCELLED) {
            Resultat r = feil(QStringLiteral("Sikkerhetskopieringen ble avbrutt; ingen fil er laget."));
            r.avbrutt = true;
            return r;
        }
        return feil(arkivSkrivefeil(arkivfil, zipGrunn(zip_get_error(arkiv.get()))));
    }
    // zip_close freed the archive on success, so the pointer is dropped without calling the
    // deleter.
    arkiv.release(); // closed and freed by zip_close

    // The finished temporary archive is removed if it fails the read-back, so no half-checked
    // archive remains.
    if (const QString mangler = manglerIArkivet(midlertidig, mappe, pakrevde); !mangler.isEmpty()) {
        QFile::remove(midlertidig);
        return feil(arkivSkrivefeil(arkivfil, mangler));
    }
    std::error_code ec;
    // The rename replaces any earlier `arkivfil` in one step. On error the temporary archive is
    // removed and the earlier file stays as it was.
    std::filesystem::rename(tilSti(midlertidig), tilSti(arkivSti), ec);
    if (ec) {
        QFile::remove(midlertidig);
        return feil(arkivSkrivefeil(arkivfil, QString::fromLocal8Bit(ec.message())));
    }
    return {};
}

} // namespace Arkiv
