/*
 * Shows the hits of the document search in eight fixed columns, reading the order rows lazily. sok
 * fills m_ordrenumre with the order numbers only. Blokkmodell then asks lesRader for blocks of
 * rows, which fetches them with LesDokumenter and stores each one as a QVariant holding a
 * Dokumenttreff, or as an invalid QVariant when the document is no longer stored. data turns such
 * a variant into text, alignment or the mark icon in column 0. The day given to sok is kept, so
 * rows read later are marked against that same day.
 */
#include "orders/dokumentmodell.h"

#include "core/datotekst.h"
#include "platform/beloptekst.h"

#include <QPixmap>

#include <span>

namespace {

struct Kolonne {
    const char* tittel;
    bool hoyre;
};

// Both the headers and the alignments come from this table, so its order must match the cases of
// tekst. The amount columns are right-aligned.
constexpr Kolonne Kolonner[] = {
    { "Faktura", false }, { "Dato", false }, { "Kundenr.", false }, { "Kunde", false },
    { "Ordre", false },   { "Netto", true }, { "Mva", true },       { "Totalt", true },
};
constexpr int AntallKolonner = static_cast<int>(std::size(Kolonner));

QStringList overskrifter()
{
    QStringList titler;
    for (const Kolonne& k : Kolonner)
        titler << QString::fromUtf8(k.tittel);
    return titler;
}

QVector<Qt::Alignment> justeringer()
{
    QVector<Qt::Alignment> justering;
    for (const Kolonne& k : Kolonner)
        justering << (k.hoyre ? Qt::AlignRight : Qt::AlignLeft);
    return justering;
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
    : Blokkmodell(overskrifter(), justeringer(), forelder)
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
    // The list is emptied before the search, so a search that fails leaves no stale hits behind.
    m_ordrenumre.clear();
    settAntall(0);
    m_idag = idag;
    try {
        m_ordrenumre = SokDokumentnumre(m_data, tekst);
        settAntall(antallTreff());
        rad(0);
    } catch (...) {
        m_ordrenumre.clear();
        settAntall(0);
        endResetModel();
        throw;
    }
    endResetModel();
}

void Dokumentmodell::tom()
{
    beginResetModel();
    m_ordrenumre.clear();
    settAntall(0);
    endResetModel();
}

QVector<QVariant> Dokumentmodell::lesRader(int forste, int antall) const
{
    QVector<QVariant> rader;
    rader.reserve(antall);
    // LesDokumenter returns its results in the order of the numbers it is given, so entry i
    // belongs to row forste + i.
    for (const std::optional<Dokumenttreff>& t :
         LesDokumenter(m_data, std::span<const qint64>(m_ordrenumre).subspan(forste, antall), m_idag))
        rader.append(t ? QVariant::fromValue(*t) : QVariant());
    return rader;
}

std::optional<Dokumenttreff> Dokumentmodell::treff(int rad) const
{
    const QVariant t = this->rad(rad);
    if (!t.isValid())
        return std::nullopt;
    return t.value<Dokumenttreff>();
}

QVariant Dokumentmodell::data(const QModelIndex& index, int role) const
{
    // Rows past the hit count and columns past the table give nothing, for every role.
    if (!index.isValid() || index.row() >= antallTreff() || index.column() >= AntallKolonner)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant t = radForVisning(index.row());
        return t.isValid() ? tekst(t.value<Dokumenttreff>(), index.column()) : QString();
    }
    case Qt::TextAlignmentRole:
        return justering(index.column());
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const QVariant t = radForVisning(index.row());
        // A row that cannot be read gets the empty picture, just like an unmarked row.
        const Dokumentmerke merke = t.isValid() ? t.value<Dokumenttreff>().merke : Dokumentmerke::Ingen;
        if (merke == Dokumentmerke::Betalt)
            return m_betalt;
        if (merke == Dokumentmerke::Forfalt)
            return m_forfalt;
        return m_umerket;
    }
    default:
        return {};
    }
}
