/*
 * Installs SQL functions on a connection: upper() through QString, and the "nb" collation. The
 * collation uses the ICU collator when one is available and otherwise falls back on
 * sammenlignNorsk. Both paths break collator ties with a plain comparison, so texts with different
 * bytes never compare equal.
 */
#include "platform/unicodefunksjoner.h"

#include "platform/dbfeil.h"
#include "platform/norskkollator.h"

#include <QCollator>
#include <QString>
#include <sqlite3.h>

#include <cstring>

namespace {

void unicodeUpper(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv)
{
    // A NULL argument gives NULL, as the built-in upper() does.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is read after sqlite3_value_text so it measures the UTF-8 form.
    const int lengde = sqlite3_value_bytes(argv[0]);
    const QByteArray stor = QString::fromUtf8(tekst, lengde).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the result, since stor is freed on return.
    sqlite3_result_text(ctx, stor.constData(), static_cast<int>(stor.size()), SQLITE_TRANSIENT);
}

int norskSammenligning(void* /*arg*/, int lenA, const void* a, int lenB, const void* b)
{
    const auto* ta = static_cast<const char*>(a);
    const auto* tb = static_cast<const char*>(b);
    // QCollator puts an empty text before any other without asking ICU.
    if (lenA == 0 || lenB == 0)
        return (lenA != 0) - (lenB != 0);
    if (const UCollator* k = norskIcuKollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = ucol_strcollUTF8(k, ta, lenA, tb, lenB, &status);
        if (U_SUCCESS(status)) {
            if (r != UCOL_EQUAL)
                return r == UCOL_LESS ? -1 : 1;
            if (lenA == lenB && std::memcmp(ta, tb, static_cast<size_t>(lenA)) == 0)
                return 0;
            // Equal but for case: the rare tie is broken on the texts themselves.
            return QString::fromUtf8(ta, lenA).compare(QString::fromUtf8(tb, lenB));
        }
    }
    // This path runs when there is no ICU collator or ICU reports an error.
    return sammenlignNorsk(QString::fromUtf8(ta, lenA), QString::fromUtf8(tb, lenB));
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
    // The collation is registered only after upper() succeeded; either failure throws with the
    // connection's message.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, "nb", SQLITE_UTF8, nullptr, norskSammenligning, nullptr);
    if (rc != SQLITE_OK)
        throw DbFeil(QString::fromUtf8(sqlite3_errmsg(db)));
}
