#include "platform/sideprove.h"

#include "platform/sqlitesetning.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <sqlite3.h>

namespace Tabellfiler {

namespace {

quint32 stort(const QByteArray& side, qsizetype pos, int bytes)
{
    quint32 verdi = 0;
    for (int i = 0; i < bytes; ++i)
        verdi = (verdi << 8) | static_cast<quint8>(side.at(pos + i));
    return verdi;
}

struct Sidefil {
    sqlite3_file* fil = nullptr;
    qint64 sidestorrelse = 0;
    qint64 brukbar = 0; // the page minus the bytes an extension keeps at its end
    quint32 sider = 0;

    int les(quint32 nr, QByteArray& side) const
    {
        side.resize(sidestorrelse);
        return fil->pMethods->xRead(fil, side.data(), static_cast<int>(sidestorrelse), (nr - 1) * sidestorrelse);
    }
};

constexpr char IndeksIndre = 2;
constexpr char TabellIndre = 5;
constexpr char IndeksBlad = 10;
constexpr char TabellBlad = 13;

// What is wrong with b-tree page `nr` as read into `side`, or an empty text; `forventet` is the
// kind its parent makes it (0: any). The children of an interior page go into `barn`.
QString sjekkSide(const Sidefil& f, quint32 nr, const QByteArray& side, char forventet, QList<quint32>* barn)
{
    const qsizetype hode = nr == 1 ? 100 : 0;
    const char type = side.at(hode);
    if (type != IndeksIndre && type != TabellIndre && type != IndeksBlad && type != TabellBlad)
        return QStringLiteral("side %1 er ingen side i et tre (type %2)").arg(nr).arg(int(type));
    if (forventet != 0 && type != forventet)
        return QStringLiteral("side %1 er av type %2, men treet peker på den som type %3")
            .arg(nr)
            .arg(int(type))
            .arg(int(forventet));
    const bool indre = type == IndeksIndre || type == TabellIndre;
    const qsizetype pekere = hode + (indre ? 12 : 8);
    const qsizetype celler = stort(side, hode + 3, 2);
    qint64 innhold = stort(side, hode + 5, 2);
    if (innhold == 0)
        innhold = 65536;
    if (pekere + 2 * celler > f.brukbar || innhold < pekere + 2 * celler || innhold > f.brukbar)
        return QStringLiteral("side %1 har et ødelagt hode").arg(nr);
    for (qsizetype i = 0; i < celler; ++i) {
        const qint64 celle = stort(side, pekere + 2 * i, 2);
        if (celle < innhold || celle + (indre ? 4 : 1) > f.brukbar)
            return QStringLiteral("side %1 har en celle utenfor siden").arg(nr);
        if (indre)
            *barn << stort(side, celle, 4);
    }
    if (indre)
        *barn << stort(side, hode + 8, 4);
    return {};
}

} // namespace

QString provSider(sqlite3* db, int blader, int& rc)
{
    rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return {};
    // A read transaction for the whole walk: no other program commits while pages are read.
    struct Avslutt {
        sqlite3* db;
        ~Avslutt() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } avslutt { db };
    QList<quint32> rotsider { 1 };
    {
        const SqliteSetning rotter = forberedSqlite(db, "SELECT rootpage FROM sqlite_master WHERE rootpage > 0", rc);
        if (!rotter)
            return {};
        while ((rc = sqlite3_step(rotter.get())) == SQLITE_ROW)
            rotsider << static_cast<quint32>(sqlite3_column_int64(rotter.get(), 0));
        if (rc != SQLITE_DONE)
            return {};
        rc = SQLITE_OK;
    }
    Sidefil f;
    rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f.fil);
    if (rc != SQLITE_OK || !f.fil || !f.fil->pMethods)
        return {};
    QByteArray side;
    f.sidestorrelse = 512;
    if ((rc = f.les(1, side)) != SQLITE_OK)
        return {};
    f.sidestorrelse = stort(side, 16, 2) == 1 ? 65536 : stort(side, 16, 2);
    f.brukbar = f.sidestorrelse - static_cast<quint8>(side.at(20));
    if (f.sidestorrelse < 512 || f.brukbar < 480)
        return QStringLiteral("hodet oppgir en ugyldig sidestørrelse");
    sqlite3_int64 lengde = 0;
    if ((rc = f.fil->pMethods->xFileSize(f.fil, &lengde)) != SQLITE_OK)
        return {};
    f.sider = static_cast<quint32>(lengde / f.sidestorrelse);

    QSet<quint32> sett;
    QList<QPair<quint32, char>> bladsider; // the leaves no page has been read of, with their kind
    const auto les = [&](quint32 nr, char forventet, QList<quint32>* barn) -> QString {
        if (nr < 1 || nr > f.sider || sett.contains(nr))
            return QStringLiteral("treet peker på side %1, som ikke kan være en del av det").arg(nr);
        sett.insert(nr);
        if ((rc = f.les(nr, side)) != SQLITE_OK)
            return {};
        return sjekkSide(f, nr, side, forventet, barn);
    };
    for (const quint32 rot : std::as_const(rotsider)) {
        QList<quint32> niva;
        QString feil = les(rot, 0, &niva);
        if (!feil.isEmpty() || rc != SQLITE_OK)
            return feil;
        const char rottype = side.at(rot == 1 ? 100 : 0);
        if (rottype != IndeksIndre && rottype != TabellIndre)
            continue;
        const char blad = rottype == TabellIndre ? TabellBlad : IndeksBlad;
        // Every leaf lies at the same depth: when the first page of a level is a leaf, the whole
        // level is, and only a sample of it is read below.
        while (!niva.isEmpty()) {
            QList<quint32> neste;
            const quint32 forste = niva.first();
            if (forste < 1 || forste > f.sider)
                return QStringLiteral("treet peker på side %1, som ikke finnes").arg(forste);
            if ((rc = f.les(forste, side)) != SQLITE_OK)
                return {};
            if (side.at(0) == blad) {
                for (const quint32 nr : std::as_const(niva))
                    bladsider.append({ nr, blad });
                break;
            }
            for (const quint32 nr : std::as_const(niva)) {
                feil = les(nr, rottype, &neste);
                if (!feil.isEmpty() || rc != SQLITE_OK)
                    return feil;
            }
            niva = neste;
        }
    }
    // The sample: leaves spread evenly over the file, from its start to its end.
    std::sort(bladsider.begin(), bladsider.end());
    const qsizetype antall = std::min<qsizetype>(blader, bladsider.size());
    for (qsizetype i = 0; i < antall; ++i) {
        const auto [nr, blad] = bladsider.at(antall == 1 ? 0 : i * (bladsider.size() - 1) / (antall - 1));
        const QString feil = les(nr, blad, nullptr);
        if (!feil.isEmpty() || rc != SQLITE_OK)
            return feil;
    }
    return QStringLiteral("ok");
}

} // namespace Tabellfiler
