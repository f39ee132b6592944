#include "platform/tekstboks.h"

#include "platform/tegntelling.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace Tekstboks {

namespace {

// QLineEdit's own limit counts UTF-16 units and would cut an emoji in half before the
// validator sees it; the validator keeps the limit instead.
constexpr int qtsEgenGrense = 32767;

class EnLinjeDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& verdi, const QLocale& sprak) const override
    {
        return paEnLinje(QStyledItemDelegate::displayText(verdi, sprak));
    }
};

} // namespace

namespace {

// Invisible characters that change how the text around them shows: a right-to-left override
// makes "Acme \u202eSA" print as "Acme AS". Joiners stay: some scripts and emoji need them.
bool erUsynligFormat(char32_t tegn)
{
    return QChar::category(tegn) == QChar::Other_Format && tegn != 0x200C && tegn != 0x200D;
}

} // namespace

bool erKontrolltegn(QChar tegn)
{
    switch (tegn.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return tegn.isSurrogate() || erUsynligFormat(tegn.unicode());
    }
}

namespace {

bool erLinjeskille(QChar tegn)
{
    switch (tegn.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// paEnLinje, also telling where the character at `markor` of `tekst` ends up.
QString enLinje(const QString& tekst, int markor, int* nyMarkor)
{
    QString linje;
    linje.reserve(tekst.size());
    bool iSkille = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (i == markor && nyMarkor)
            *nyMarkor = static_cast<int>(linje.size());
        const QChar tegn = tekst.at(i);
        if (tegn.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            const QChar lav = tekst.at(++i);
            if (!erUsynligFormat(QChar::surrogateToUcs4(tegn, lav))) {
                linje += tegn;
                linje += lav;
                iSkille = false;
            }
        } else if (erLinjeskille(tegn)) {
            if (!iSkille)
                linje += QLatin1Char(' ');
            iSkille = true;
        } else if (!erKontrolltegn(tegn)) {
            linje += tegn;
            iSkille = false;
        }
    }
    if (markor >= tekst.size() && nyMarkor)
        *nyMarkor = static_cast<int>(linje.size());
    return linje;
}

} // namespace

QString paEnLinje(const QString& tekst)
{
    return enLinje(tekst, 0, nullptr);
}

EnLinjeValidator::EnLinjeValidator(int maksTegn, const QString& tekstNa, QObject* forelder)
    : QValidator(forelder)
    , m_maks(qMax(0, maksTegn))
    , m_forrige(tekstNa)
{
}

QValidator::State EnLinjeValidator::validate(QString& tekst, int& markor) const
{
    int nyMarkor = markor;
    QString ren = enLinje(tekst, markor, &nyMarkor);

    if (m_maks > 0 && Tegntelling::antall(ren) > m_maks) {
        // What came in lies between the part in front that is unchanged and the part behind.
        qsizetype foran = 0;
        const qsizetype kortest = qMin(ren.size(), m_forrige.size());
        while (foran < kortest && ren.at(foran) == m_forrige.at(foran))
            ++foran;
        qsizetype bak = 0;
        while (bak < kortest - foran && ren.at(ren.size() - 1 - bak) == m_forrige.at(m_forrige.size() - 1 - bak))
            ++bak;
        // Never split a surrogate pair between the parts.
        if (foran > 0 && ren.at(foran - 1).isHighSurrogate())
            --foran;
        if (bak > 0 && ren.at(ren.size() - bak).isLowSurrogate())
            --bak;
        const QString forran = ren.left(foran);
        const QString bakerst = ren.right(bak);
        const qsizetype plass = m_maks - Tegntelling::antall(forran) - Tegntelling::antall(bakerst);
        if (plass < 0) {
            // Already too long before this change (a text set from elsewhere): keep its start.
            ren = Tegntelling::forste(ren, m_maks);
            nyMarkor = static_cast<int>(ren.size());
        } else {
            const QString inn = Tegntelling::forste(ren.mid(foran, ren.size() - foran - bak), plass);
            ren = forran + inn + bakerst;
            nyMarkor = static_cast<int>(foran + inn.size());
        }
    }
    tekst = ren;
    markor = qBound(0, nyMarkor, static_cast<int>(ren.size()));
    m_forrige = ren;
    return Acceptable;
}

void gjorEnLinje(QLineEdit* boks, int maksTegn)
{
    boks->setMaxLength(qtsEgenGrense);
    if (auto* var = qobject_cast<EnLinjeValidator*>(const_cast<QValidator*>(boks->validator())); var && var->parent() == boks)
        var->settMaksTegn(maksTegn);
    else
        boks->setValidator(new EnLinjeValidator(maksTegn, boks->text(), boks));
    // A text already there is held to the new limit too.
    const QString tekst = boks->text();
    QString holdt = paEnLinje(tekst);
    if (maksTegn > 0)
        holdt = Tegntelling::forste(holdt, maksTegn);
    if (holdt != tekst)
        boks->setText(holdt);
}

QLineEdit* ny(QWidget* forelder, int maksTegn)
{
    auto* boks = new QLineEdit(forelder);
    gjorEnLinje(boks, maksTegn);
    return boks;
}

int grense(const QLineEdit* boks)
{
    const auto* validator = qobject_cast<const EnLinjeValidator*>(boks->validator());
    return validator ? validator->maksTegn() : 0;
}

void visPaEnLinje(QAbstractItemView* liste)
{
    liste->setItemDelegate(new EnLinjeDelegat(liste));
}

} // namespace Tekstboks
