#include "platform/tnumedit.h"

#include "platform/talltekst.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QValidator>

#include <cmath>

namespace {

// Only what a number can be typed with; letters never reach the box.
class Talltegn : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& tekst, int&) const override
    {
        for (const QChar tegn : tekst) {
            const bool lovlig = tegn.isDigit() || tegn.isSpace() || tegn == QLatin1Char(',')
                                || tegn == QLatin1Char('.') || tegn == QLatin1Char('-')
                                || tegn == QLatin1Char('+') || tegn == QLatin1Char('%')
                                || tegn == QChar(0x2212);
            if (!lovlig)
                return Invalid;
        }
        return Acceptable;
    }
};

// QLineEdit's own limit when none is set.
constexpr int ingenGrense = 32767;

} // namespace

TNumEdit::TNumEdit(QWidget* forelder)
    : QLineEdit(forelder)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Talltegn(this));
    visTekst();
}

double TNumEdit::value() const
{
    return m_verdi;
}

void TNumEdit::setValue(double verdi)
{
    if (!std::isfinite(verdi))
        verdi = 0.0;
    settVerdi(verdi, Talltekst::eksakt(verdi));
    visTekst();
}

QString TNumEdit::valueText() const
{
    return m_eksakt;
}

void TNumEdit::setValueText(const QString& tekst)
{
    const QString eksakt = Talltekst::lesEksakt(tekst).value_or(QStringLiteral("0"));
    settVerdi(Talltekst::tilDouble(eksakt), eksakt);
    visTekst();
}

bool TNumEdit::hasUncommittedText() const
{
    return text() != m_egenTekst;
}

int TNumEdit::decimals() const
{
    return m_desimaler;
}

void TNumEdit::setDecimals(int desimaler)
{
    m_desimaler = qMax(0, desimaler);
    visTekst();
}

QString TNumEdit::displayMask() const
{
    return m_maske;
}

void TNumEdit::setDisplayMask(const QString& maske)
{
    m_maske = maske;
    visTekst();
}

bool TNumEdit::isNumReadOnly() const
{
    return m_skrivebeskyttet;
}

void TNumEdit::setNumReadOnly(bool skrivebeskyttet)
{
    m_skrivebeskyttet = skrivebeskyttet;
    setReadOnly(skrivebeskyttet);
    QPalette palett = palette();
    const QPalette vanlig = QApplication::palette(this);
    palett.setBrush(QPalette::Base, skrivebeskyttet ? vanlig.brush(QPalette::Window)
                                                    : vanlig.brush(QPalette::Base));
    setPalette(palett);
    if (skrivebeskyttet)
        m_redigeres = false;
    visTekst();
}

bool TNumEdit::isPercent() const
{
    return m_prosent;
}

void TNumEdit::setPercent(bool prosent)
{
    m_prosent = prosent;
    visTekst();
}

void TNumEdit::commit()
{
    if (text() != m_egenTekst) {
        QString eksakt = Talltekst::lesEksakt(text()).value_or(QStringLiteral("0"));
        if (m_prosent)
            eksakt = Talltekst::flyttKomma(eksakt, -2);
        settVerdi(Talltekst::tilDouble(eksakt), eksakt);
    }
    if (m_redigeres)
        m_egenTekst = text();
    else
        visTekst();
}

void TNumEdit::focusInEvent(QFocusEvent* hendelse)
{
    if (!m_skrivebeskyttet) {
        m_redigeres = true;
        visTekst();
    }
    QLineEdit::focusInEvent(hendelse);
}

void TNumEdit::focusOutEvent(QFocusEvent* hendelse)
{
    // The value is taken over before QLineEdit reports editingFinished, so that its receivers
    // read the new value.
    m_redigeres = false;
    commit();
    QLineEdit::focusOutEvent(hendelse);
}

void TNumEdit::keyPressEvent(QKeyEvent* hendelse)
{
    const int tast = hendelse->key();
    if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
        commit();
    } else if (!isReadOnly() && (hendelse->modifiers() & Qt::KeypadModifier)
               && (tast == Qt::Key_Period || tast == Qt::Key_Comma)) {
        // The keypad's decimal key gives the program's decimal separator whatever the layout.
        insert(QStringLiteral(","));
        hendelse->accept();
        return;
    }
    QLineEdit::keyPressEvent(hendelse);
}

void TNumEdit::settVerdi(double verdi, const QString& eksakt)
{
    m_eksakt = eksakt;
    if (verdi == m_verdi)
        return;
    m_verdi = verdi;
    emit valueChanged(m_verdi);
}

void TNumEdit::visTekst()
{
    if (m_redigeres) {
        const QString tekst = Talltekst::redigeringstekstEksakt(m_eksakt, m_prosent);
        setMaxLength(qMax(maksRedigeringslengde, static_cast<int>(tekst.size())));
        m_egenTekst = tekst;
    } else {
        setMaxLength(ingenGrense);
        m_egenTekst = visningstekst();
    }
    setText(m_egenTekst);
}

QString TNumEdit::visningstekst() const
{
    Talltekst::Visning visning = m_maske.isEmpty() ? Talltekst::medDesimaler(m_desimaler)
                                                   : Talltekst::fraMaske(m_maske, m_desimaler);
    visning.prosent = m_prosent;
    return Talltekst::formaterEksakt(m_eksakt, visning);
}
