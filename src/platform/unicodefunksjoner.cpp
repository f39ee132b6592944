#include "platform/unicodefunksjoner.h"

#include "platform/dbfeil.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace {

const QCollator& norskKollator()
{
    static const QCollator kollator = [] {
        QCollator k(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        return k;
    }();
    return kollator;
}

void unicodeUpper(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int lengde = sqlite3_value_bytes(argv[0]);
    const QByteArray stor = QString::fromUtf8(tekst, lengde).toUpper().toUtf8();
    sqlite3_result_text(ctx, stor.constData(), static_cast<int>(stor.size()), SQLITE_TRANSIENT);
}

int norskSammenligning(void* /*arg*/, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    const int r = norskKollator().compare(sa, sb);
    if (r != 0)
        return r;
    // Names that differ only in case still get one stable order.
    return sa.compare(sb);
}

} // namespace

int sammenlignNorsk(const QString& a, const QString& b)
{
    const int r = norskKollator().compare(a, b);
    return r != 0 ? r : a.compare(b);
}

void registrerUnicodeFunksjoner(sqlite3* db)
{
    int rc = sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        unicodeUpper, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, "nb", SQLITE_UTF8, nullptr, norskSammenligning, nullptr);
    if (rc != SQLITE_OK)
        throw DbFeil(QString::fromUtf8(sqlite3_errmsg(db)));
}
