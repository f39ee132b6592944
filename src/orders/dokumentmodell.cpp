#include "orders/dokumentmodell.h"

#include "core/datotekst.h"
#include "platform/beloptekst.h"

#include <QPixmap>

#include <algorithm>
#include <span>

namespace {

struct Kolonne {
    const char* tittel;
    bool hoyre;
};

constexpr Kolonne Kolonner[] = {
    { "Faktura", false }, { "Dato", false }, { "Kundenr.", false }, { "Kunde", false },
    { "Ordre", false },   { "Netto", true }, { "Mva", true },       { "Totalt", true },
};
constexpr int AntallKolonner = static_cast<int>(std::size(Kolonner));

QVariant justering(int kolonne)
{
    return QVariant::fromValue((Kolonner[kolonne].hoyre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QString tekst(const Dokumenttreff& t, int kolonne)
{
    switch (kolonne) {
    case 0:
        return QString::number(t.fakturanr);
    case 1:
        return DatoTilTekst(t.fakturadato);
    case 2:
        return QString::number(t.kundenr);
    case 3:
        return t.kundenavn;
    case 4:
        return QString::number(t.ordrenr);
    case 5:
        return BelopTilTekst(t.netto, 2);
    case 6:
        return BelopTilTekst(t.mva, 2);
    case 7:
        return BelopTilTekst(t.brutto, 2);
    default:
        return {};
    }
}

} // namespace

Dokumentmodell::Dokumentmodell(TData& data, QObject* forelder)
    : QAbstractTableModel(forelder)
    , m_data(data)
    , m_betalt(QStringLiteral(":/icons/dot-gronn.png"))
    , m_forfalt(QStringLiteral(":/icons/dot-rod.png"))
{
    // An empty picture of the same size, so the numbers of unmarked rows line up with the others.
    QPixmap tom(16, 16);
    tom.fill(Qt::transparent);
    m_umerket = QIcon(tom);
}

void Dokumentmodell::sok(const QString& tekst, const QDate& idag)
{
    beginResetModel();
    m_ordrenumre.clear();
    m_blokker.tom();
    m_sisteFeil = nullptr;
    m_idag = idag;
    try {
        m_ordrenumre = SokDokumentnumre(m_data, tekst);
        if (!m_ordrenumre.empty())
            rad(0);
    } catch (...) {
        m_ordrenumre.clear();
        m_blokker.tom();
        endResetModel();
        throw;
    }
    endResetModel();
}

void Dokumentmodell::tom()
{
    beginResetModel();
    m_ordrenumre.clear();
    m_blokker.tom();
    m_sisteFeil = nullptr;
    endResetModel();
}

const Dokumenttreff* Dokumentmodell::rad(int nr) const
{
    if (nr < 0 || nr >= antallTreff())
        return nullptr;
    const int blokknr = nr / RaderPerBlokk;
    const Blokk* blokk = m_blokker.finn(blokknr);
    if (!blokk) {
        const int forste = blokknr * RaderPerBlokk;
        const int antall = std::min(RaderPerBlokk, antallTreff() - forste);
        blokk = &m_blokker.legg(
            blokknr, LesDokumenter(m_data, std::span<const qint64>(m_ordrenumre).subspan(forste, antall), m_idag));
    }
    const std::optional<Dokumenttreff>& treff = (*blokk)[nr % RaderPerBlokk];
    return treff ? &*treff : nullptr;
}

const Dokumenttreff* Dokumentmodell::radForVisning(int nr) const
{
    try {
        return rad(nr);
    } catch (...) {
        // Painting cannot stop for an error: the block's rows show empty, and the window shows
        // the error once the painting is done.
        const int blokknr = nr / RaderPerBlokk;
        const int antall = std::min(RaderPerBlokk, antallTreff() - blokknr * RaderPerBlokk);
        m_blokker.legg(blokknr, Blokk(static_cast<size_t>(antall)));
        m_sisteFeil = std::current_exception();
        emit const_cast<Dokumentmodell*>(this)->lesefeil();
        return nullptr;
    }
}

std::optional<Dokumenttreff> Dokumentmodell::treff(int rad) const
{
    const Dokumenttreff* t = this->rad(rad);
    if (!t)
        return std::nullopt;
    return *t;
}

int Dokumentmodell::lesteRader() const
{
    int antall = 0;
    m_blokker.forHver([&antall](const Blokk& blokk) { antall += static_cast<int>(blokk.size()); });
    return antall;
}

int Dokumentmodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : antallTreff();
}

int Dokumentmodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Dokumentmodell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= antallTreff() || index.column() >= AntallKolonner)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const Dokumenttreff* t = radForVisning(index.row());
        return t ? tekst(*t, index.column()) : QString();
    }
    case Qt::TextAlignmentRole:
        return justering(index.column());
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const Dokumenttreff* t = radForVisning(index.row());
        if (t && t->merke == Dokumentmerke::Betalt)
            return m_betalt;
        if (t && t->merke == Dokumentmerke::Forfalt)
            return m_forfalt;
        return m_umerket;
    }
    default:
        return {};
    }
}

QVariant Dokumentmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= AntallKolonner)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Kolonner[section].tittel);
    if (role == Qt::TextAlignmentRole)
        return justering(section);
    return {};
}

Qt::ItemFlags Dokumentmodell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
