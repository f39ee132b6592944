/*
 * Builds, once per process, two Norwegian Bokmål collators that ignore case. One is a QCollator
 * and the other a raw ICU collator set up with matching attributes. Each lives in a function-local
 * static created on its first call, and the ICU one is closed through LukkKollator at exit.
 */
#include "platform/norskkollator.h"

#include <QCollator>
#include <QLocale>

#include <memory>

namespace {

struct LukkKollator {
    void operator()(UCollator* k) const { ucol_close(k); }
};

} // namespace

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

const UCollator* norskIcuKollator()
{
    static const std::unique_ptr<UCollator, LukkKollator> kollator([]() -> UCollator* {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* k = ucol_open("nb_NO", &status);
        if (U_FAILURE(status))
            return nullptr;
        ucol_setAttribute(k, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        // Secondary strength counts accents but not case, which lies at the tertiary level, so
        // "Ål" and "ål" compare equal.
        ucol_setAttribute(k, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(k, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(k, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        // `status` gathers failures from every call since open, so one failed attribute drops the
        // whole collator.
        if (U_FAILURE(status)) {
            ucol_close(k);
            return nullptr;
        }
        return k;
    }());
    return kollator.get();
}
