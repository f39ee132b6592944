/*
 * Packs laid-out pages into compressed byte arrays and unpacks them on demand. legg writes each of
 * a page's numbers once into a per-page Talltabell and stores the elements as indices into it.
 * Fonts and images become indices into tables shared by the whole store. The number table goes
 * ahead of the elements and the whole is compressed. side reads a page back in exactly the order
 * legg wrote it and keeps up to 16 unpacked pages in a cache, and a packed page can only be read
 * with the font and image tables of the store that packed it.
 */
#include "platform/sidelager.h"

#include <QDataStream>
#include <QIODevice>

#include <bit>

namespace {

// The millimetres of a page, each written once: a list's items stand on a few columns and one
// line per row, so an item refers to its numbers by their place in the page's table. The
// numbers are kept exactly (by their bits): the pages read back are the pages laid out.
class Talltabell {
public:
    quint16 nr(double tall)
    {
        // Keyed by the bits, so equal values share one index while 0.0 and -0.0 get separate ones.
        // Indices follow the order of first use: 0, 1, 2, and so on.
        const quint64 bits = std::bit_cast<quint64>(tall);
        auto funnet = m_nr.constFind(bits);
        if (funnet == m_nr.cend()) {
            funnet = m_nr.insert(bits, static_cast<quint16>(m_tall.size()));
            m_tall.append(tall);
        }
        return *funnet;
    }
    const QList<double>& tall() const { return m_tall; }

private:
    QHash<quint64, quint16> m_nr;
    QList<double> m_tall;
};

void skriv(QDataStream& ut, Talltabell& tabell, const QRectF& r)
{
    // Four indices in the order x, y, width, height, which is the order lesRect reads them back.
    ut << tabell.nr(r.x()) << tabell.nr(r.y()) << tabell.nr(r.width()) << tabell.nr(r.height());
}

QRectF lesRect(QDataStream& inn, const QList<double>& tall)
{
    quint16 x = 0, y = 0, b = 0, h = 0;
    inn >> x >> y >> b >> h;
    // QList::value gives 0 for an index outside the table.
    return { tall.value(x), tall.value(y), tall.value(b), tall.value(h) };
}

} // namespace

Sidelager::Sidelager(const Rapportsider& sider)
    : papir(sider.papir)
    , tittel(sider.tittel)
    , kopier(sider.kopier)
    , ferdig(sider.ferdig)
{
    // Pages are added in order, so page n of sider becomes side(n).
    for (const Side& side : sider.sider)
        legg(side);
}

void Sidelager::legg(const Side& side)
{
    QByteArray elementer;
    Talltabell tabell;
    {
        QDataStream ut(&elementer, QIODevice::WriteOnly);
        ut << quint32(side.elementer.size());
        for (const Sideelement& e : side.elementer) {
            // Each element starts with its type and alignment as one byte each, then its box;
            // side() reads these fields back in exactly this order.
            ut << quint8(e.type) << quint8(e.justering);
            skriv(ut, tabell, e.rect);
            // Most items are not clipped: an empty box takes one byte.
            ut << quint8(e.klipp.isNull() ? 0 : 1);
            if (!e.klipp.isNull())
                skriv(ut, tabell, e.klipp);
            switch (e.type) {
            case Sideelement::Type::Tekst: {
                // Fonts are numbered across the whole store, not per page, so a font used on many
                // pages is kept only once.
                auto nr = m_skriftnr.constFind(e.skrift);
                if (nr == m_skriftnr.cend()) {
                    nr = m_skriftnr.insert(e.skrift, static_cast<int>(m_skrifter.size()));
                    m_skrifter.append(e.skrift);
                }
                ut << quint16(*nr) << e.tekst.toUtf8();
                break;
            }
            case Sideelement::Type::Strek:
                ut << tabell.nr(e.strekbredde);
                break;
            case Sideelement::Type::Bilde: {
                // Images are matched by cacheKey, so copies sharing one QImage's data are stored
                // once; a modified copy gets a new key and a new entry.
                auto nr = m_bildenr.constFind(e.bilde.cacheKey());
                if (nr == m_bildenr.cend()) {
                    nr = m_bildenr.insert(e.bilde.cacheKey(), static_cast<int>(m_bilder.size()));
                    m_bilder.append(e.bilde);
                }
                ut << quint32(*nr);
                break;
            }
            }
        }
    }
    QByteArray pakket;
    {
        QDataStream ut(&pakket, QIODevice::WriteOnly);
        // The number table is written ahead of the elements so that the reader has it before it
        // meets the first index.
        ut << tabell.tall();
        pakket.append(elementer);
    }
    // qCompress leaves room for the page as it was before packing; only the packed bytes stay.
    QByteArray komprimert = qCompress(pakket, 6);
    komprimert.squeeze();
    m_sider.append(std::move(komprimert));
}

const Side& Sidelager::side(int nr) const
{
    // A page unpacked recently is returned from the cache without decompressing it again.
    if (const Side* kjent = m_hele.object(nr))
        return *kjent;
    auto side = std::make_unique<Side>();
    // nr counts from 1 while the list counts from 0.
    const QByteArray pakket = qUncompress(m_sider.at(nr - 1));
    QDataStream inn(pakket);
    QList<double> tall;
    quint32 antall = 0;
    // Same order as legg wrote: the number table first, then the element count.
    inn >> tall >> antall;
    side->elementer.reserve(antall);
    for (quint32 i = 0; i < antall; ++i) {
        Sideelement e;
        quint8 type = 0, justering = 0;
        inn >> type >> justering;
        e.type = static_cast<Sideelement::Type>(type);
        e.justering = static_cast<Justering>(justering);
        e.rect = lesRect(inn, tall);
        quint8 klippes = 0;
        inn >> klippes;
        if (klippes)
            e.klipp = lesRect(inn, tall);
        switch (e.type) {
        case Sideelement::Type::Tekst: {
            quint16 skrift = 0;
            QByteArray tekst;
            inn >> skrift >> tekst;
            // The index refers to this store's font table, which legg filled.
            e.skrift = m_skrifter.at(skrift);
            e.tekst = QString::fromUtf8(tekst);
            break;
        }
        case Sideelement::Type::Strek: {
            quint16 bredde = 0;
            inn >> bredde;
            e.strekbredde = tall.value(bredde);
            break;
        }
        case Sideelement::Type::Bilde: {
            quint32 bilde = 0;
            inn >> bilde;
            e.bilde = m_bilder.at(bilde);
            break;
        }
        }
        side->elementer.append(std::move(e));
    }
    Side* ut = side.get();
    // The cache takes ownership of the page and frees it when the page is evicted.
    m_hele.insert(nr, side.release());
    return *ut;
}

Rapportsider Sidelager::alle() const
{
    Rapportsider r;
    r.papir = papir;
    r.tittel = tittel;
    r.kopier = kopier;
    r.ferdig = ferdig;
    // Each page goes through side(), so afterwards the cache holds the last pages read; each page
    // is copied into the list.
    for (int nr = 1; nr <= antall(); ++nr)
        r.sider.append(side(nr));
    return r;
}

qint64 Sidelager::bytes() const
{
    qint64 n = 0;
    // Only the packed pages are counted; the shared fonts and images are left out.
    for (const QByteArray& s : m_sider)
        n += s.size();
    return n;
}
