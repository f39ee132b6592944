#include "platform/sidelager.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// Millimetres exactly as the layout placed them: the pages read back are the pages laid out.
void skriv(QDataStream& ut, const QRectF& r)
{
    ut << r.x() << r.y() << r.width() << r.height();
}

QRectF lesRect(QDataStream& inn)
{
    double x = 0, y = 0, b = 0, h = 0;
    inn >> x >> y >> b >> h;
    return {x, y, b, h};
}

} // namespace

Sidelager::Sidelager(const Rapportsider& sider)
    : papir(sider.papir)
    , tittel(sider.tittel)
    , kopier(sider.kopier)
    , ferdig(sider.ferdig)
{
    for (const Side& side : sider.sider)
        legg(side);
}

void Sidelager::legg(const Side& side)
{
    QByteArray pakket;
    {
        QDataStream ut(&pakket, QIODevice::WriteOnly);
        ut << quint32(side.elementer.size());
        for (const Sideelement& e : side.elementer) {
            ut << quint8(e.type) << quint8(e.justering);
            skriv(ut, e.rect);
            skriv(ut, e.klipp);
            switch (e.type) {
            case Sideelement::Type::Tekst: {
                auto nr = m_skriftnr.constFind(e.skrift);
                if (nr == m_skriftnr.cend()) {
                    nr = m_skriftnr.insert(e.skrift, static_cast<int>(m_skrifter.size()));
                    m_skrifter.append(e.skrift);
                }
                ut << quint16(*nr) << e.tekst.toUtf8();
                break;
            }
            case Sideelement::Type::Strek:
                ut << double(e.strekbredde);
                break;
            case Sideelement::Type::Bilde: {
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
    m_sider.append(qCompress(pakket, 1));
}

const Side& Sidelager::side(int nr) const
{
    if (const Side* kjent = m_hele.object(nr))
        return *kjent;
    auto side = std::make_unique<Side>();
    const QByteArray pakket = qUncompress(m_sider.at(nr - 1));
    QDataStream inn(pakket);
    quint32 antall = 0;
    inn >> antall;
    side->elementer.reserve(antall);
    for (quint32 i = 0; i < antall; ++i) {
        Sideelement e;
        quint8 type = 0, justering = 0;
        inn >> type >> justering;
        e.type = static_cast<Sideelement::Type>(type);
        e.justering = static_cast<Justering>(justering);
        e.rect = lesRect(inn);
        e.klipp = lesRect(inn);
        switch (e.type) {
        case Sideelement::Type::Tekst: {
            quint16 skrift = 0;
            QByteArray tekst;
            inn >> skrift >> tekst;
            e.skrift = m_skrifter.at(skrift);
            e.tekst = QString::fromUtf8(tekst);
            break;
        }
        case Sideelement::Type::Strek: {
            double bredde = 0;
            inn >> bredde;
            e.strekbredde = bredde;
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
    for (int nr = 1; nr <= antall(); ++nr)
        r.sider.append(side(nr));
    return r;
}

qint64 Sidelager::bytes() const
{
    qint64 n = 0;
    for (const QByteArray& s : m_sider)
        n += s.size();
    return n;
}
