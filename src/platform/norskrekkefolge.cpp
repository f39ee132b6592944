#include "platform/norskrekkefolge.h"

#include "platform/norskkollator.h"
#include "platform/unicodefunksjoner.h"

#include <QString>
#include <unicode/uiter.h>

#include <algorithm>
#include <array>

namespace {

// Asking the collator at every comparison costs most of a sort of many names. Each text instead
// gets the first eight bytes of its sort key once, which settle most comparisons as one number
// against another; only texts whose keys begin alike are compared in full. A key's bytes compare
// as the texts do, so a difference in the first eight is the answer.
struct Post {
    quint64 prefiks = 0;
    int gruppe = 0; // 0 NULL, 1 the empty text, 2 any other
    int indeks = 0;
};

quint64 nokkelprefiks(const UCollator* k, QStringView tekst, bool& ok)
{
    UCharIterator it;
    uiter_setString(&it, reinterpret_cast<const UChar*>(tekst.utf16()), static_cast<int32_t>(tekst.size()));
    std::array<uint32_t, 2> tilstand {};
    std::array<uint8_t, 8> byte {}; // a key shorter than eight bytes is followed by zeros, as it ends
    UErrorCode status = U_ZERO_ERROR;
    ucol_nextSortKeyPart(k, &it, tilstand.data(), byte.data(), static_cast<int32_t>(byte.size()), &status);
    if (U_FAILURE(status)) {
        ok = false;
        return 0;
    }
    quint64 verdi = 0;
    for (const uint8_t b : byte)
        verdi = verdi << 8 | b;
    return verdi;
}

// The comparison of the collation "nb", for texts that are neither NULL nor empty.
int sammenlign(const UCollator* k, QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    if (k) {
        const UCollationResult r = ucol_strcoll(k, reinterpret_cast<const UChar*>(a.utf16()),
                                                static_cast<int32_t>(a.size()),
                                                reinterpret_cast<const UChar*>(b.utf16()),
                                                static_cast<int32_t>(b.size()));
        if (r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
        return a.compare(b);
    }
    return sammenlignNorsk(a.toString(), b.toString());
}

} // namespace

QVector<int> norskRekkefolge(const QVector<Ordningstekst>& tekster)
{
    const UCollator* k = norskIcuKollator();
    std::vector<Post> poster(static_cast<size_t>(tekster.size()));
    bool prefiksOk = k != nullptr;
    for (int i = 0; i < tekster.size(); ++i) {
        const Ordningstekst& t = tekster.at(i);
        Post& p = poster[static_cast<size_t>(i)];
        p.indeks = i;
        p.gruppe = t.null ? 0 : t.tekst.isEmpty() ? 1 : 2;
        if (p.gruppe == 2 && prefiksOk)
            p.prefiks = nokkelprefiks(k, t.tekst, prefiksOk);
    }
    // A text without its prefix would be put wrongly against those with one: all or none.
    if (!prefiksOk) {
        for (Post& p : poster)
            p.prefiks = 0;
    }
    std::sort(poster.begin(), poster.end(), [&](const Post& a, const Post& b) {
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        if (a.prefiks != b.prefiks)
            return a.prefiks < b.prefiks;
        const Ordningstekst& ta = tekster.at(a.indeks);
        const Ordningstekst& tb = tekster.at(b.indeks);
        if (a.gruppe == 2) {
            if (const int r = sammenlign(k, ta.tekst, tb.tekst); r != 0)
                return r < 0;
        }
        if (ta.nummer != tb.nummer)
            return ta.nummer < tb.nummer;
        return a.indeks < b.indeks;
    });
    QVector<int> rekkefolge;
    rekkefolge.reserve(tekster.size());
    for (const Post& p : poster)
        rekkefolge.append(p.indeks);
    return rekkefolge;
}
