#include "platform/tnumedit.h"

#include "platform/meldinger.h"
#include "platform/talltekst.h"
#include "platform/tekstboks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

#include <functional>

#include <cmath>

namespace {

const QString avvisningstittel = QStringLiteral("Feil");
const QString avvisningstekst = QStringLiteral("Ugyldig beløp.");

// Lets any text in but control characters, and calls a text the box cannot take Intermediate,
// so that QLineEdit reports no finished edit (editingFinished, returnPressed) for it.
class Tallvalidator : public Tekstboks::EnLinjeValidator {
public:
    Tallvalidator(TNumEdit* boks, std::function<bool(const QString&)> kanTa)
        : Tekstboks::EnLinjeValidator(0, boks->text(), boks)
        , m_kanTa(std::move(kanTa))
    {
    }

    State validate(QString& tekst, int& markor) const override
    {
        Tekstboks::EnLinjeValidator::validate(tekst, markor);
        return m_kanTa(tekst) ? Acceptable : Intermediate;
    }

private:
    std::function<bool(const QString&)> m_kanTa;
};

} // namespace

TNumEdit::TNumEdit(QWidget* forelder)
    : QLineEdit(forelder)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Tallvalidator(this, [this](const QString& tekst) { return tolk(tekst).has_value(); }));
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

std::optional<QString> TNumEdit::tolk(const QString& tekst) const
{
    if (tekst.trimmed().isEmpty())
        return QStringLiteral("0");
    std::optional<QString> eksakt = Talltekst::lesEksakt(tekst);
    if (!eksakt)
        return std::nullopt;
    if (m_prosent)
        eksakt = Talltekst::flyttKomma(*eksakt, -2);
    if (!Talltekst::innenforBelop(*eksakt))
        return std::nullopt;
    return eksakt;
}

bool TNumEdit::canTakeText() const
{
    return text() == m_egenTekst || tolk(text()).has_value();
}

bool TNumEdit::commit()
{
    if (text() != m_egenTekst) {
        const std::optional<QString> eksakt = tolk(text());
        if (!eksakt) {
            avvis();
            return false;
        }
        settVerdi(Talltekst::tilDouble(*eksakt), *eksakt);
    }
    if (m_redigeres)
        m_egenTekst = text();
    else
        visTekst();
    return true;
}

void TNumEdit::avvis()
{
    m_avvisningVenter = false;
    Meldinger::advarsel(this, avvisningstittel, avvisningstekst);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TNumEdit::avvisEtterFokusbytte()
{
    if (!m_avvisningVenter)
        return;
    m_avvisningVenter = false;
    // Said only while the box's window is still in front: not over a question that the click
    // opened, and not after the window was closed.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible() || !isEnabled() || isReadOnly() || (modal && modal != window()) || canTakeText())
        return;
    avvis();
}

void TNumEdit::focusInEvent(QFocusEvent* hendelse)
{
    if (!m_skrivebeskyttet) {
        // A text that was refused, or left when another window took the focus, stays to be
        // put right; only the box's own text is replaced by the value to edit.
        const bool ventende = hasUncommittedText();
        m_redigeres = true;
        if (!ventende)
            visTekst();
    }
    QLineEdit::focusInEvent(hendelse);
}

void TNumEdit::focusOutEvent(QFocusEvent* hendelse)
{
    m_redigeres = false;
    if (canTakeText()) {
        // The value is taken over before QLineEdit reports editingFinished, so that its
        // receivers read the new value.
        commit();
    } else {
        // Another window or a menu taking the focus is no leaving of the box: the text waits.
        const Qt::FocusReason grunn = hendelse->reason();
        if (grunn != Qt::ActiveWindowFocusReason && grunn != Qt::PopupFocusReason && !m_avvisningVenter) {
            m_avvisningVenter = true;
            QTimer::singleShot(0, this, &TNumEdit::avvisEtterFokusbytte);
        }
    }
    QLineEdit::focusOutEvent(hendelse);
}

void TNumEdit::keyPressEvent(QKeyEvent* hendelse)
{
    const int tast = hendelse->key();
    if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
        // A refused text stops the key here, so that it does not go on to the dialog's
        // default button.
        if (!commit()) {
            hendelse->accept();
            return;
        }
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
    m_egenTekst = m_redigeres ? Talltekst::redigeringstekstEksakt(m_eksakt, m_prosent) : visningstekst();
    setText(m_egenTekst);
}

QString TNumEdit::visningstekst() const
{
    Talltekst::Visning visning = m_maske.isEmpty() ? Talltekst::medDesimaler(m_desimaler)
                                                   : Talltekst::fraMaske(m_maske, m_desimaler);
    visning.prosent = m_prosent;
    return Talltekst::formaterEksakt(m_eksakt, visning);
}
