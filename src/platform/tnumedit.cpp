#include "platform/tnumedit.h"

#include "platform/beloptekst.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QString avvisningstittel = QStringLiteral("Feil");
const QString ugyldigBelop = QStringLiteral("Ugyldig beløp.");
const QString ugyldigTall = QStringLiteral("Ugyldig tall.");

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

// A mask in the style "#,##0", "#0", "#######0", "0" or "#,##0.00": "0" is a digit that is
// always written, "#" one written only when needed, "," asks for thousands separators, and after
// "." the "0"s and "#"s give the fewest and most decimals. Without "." in the mask the decimals
// are those given.
Tallform fraMaske(const QString& maske, int desimaler)
{
    Tallform form { desimaler, desimaler, false, 1, false };
    if (maske.isEmpty())
        return form;
    const qsizetype punktum = maske.indexOf(u'.');
    const QString heltallsdel = punktum < 0 ? maske : maske.left(punktum);
    form.tusenskille = heltallsdel.contains(u',');
    form.minsteHeltallssifre = static_cast<int>(heltallsdel.count(u'0'));
    if (punktum >= 0) {
        const QString desimaldel = maske.mid(punktum + 1);
        form.minsteDesimaler = static_cast<int>(desimaldel.count(u'0'));
        form.desimaler = form.minsteDesimaler + static_cast<int>(desimaldel.count(u'#'));
    }
    return form;
}

// Rounded half away from zero to a whole number, as a box without decimals shows it. The very
// largest amounts would round beyond the range: they are cut instead.
Belop hel(Belop verdi)
{
    try {
        return verdi.avrundet(0, Avrunding::HalvtBortFraNull);
    } catch (const BelopFeil&) {
        return Belop(verdi.titusendeler() / Belop::skala * Belop::skala);
    }
}

// A double set as the value. Not a number, or beyond what an amount holds: 0, as for a text
// that is no number. Both results are returned from where they arise: GCC 12 at -O2 lost the
// zero of a variable declared before the try when the catch fell through to its use.
Belop somBelop(double verdi)
{
    try {
        return Belop::fraDouble(verdi);
    } catch (const BelopFeil&) {
        return Belop();
    }
}

} // namespace

TNumEdit::TNumEdit(QWidget* forelder)
    : QLineEdit(forelder)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Tallvalidator(this, [this](const QString& tekst) { return tolk(tekst).has_value(); }));
    visTekst();
}

Belop TNumEdit::belop() const
{
    return m_verdi;
}

void TNumEdit::setBelop(Belop verdi)
{
    settVerdi(m_heltall ? hel(verdi) : verdi);
    visTekst();
}

double TNumEdit::value() const
{
    return m_verdi.tilDouble();
}

void TNumEdit::setValue(double verdi)
{
    setBelop(somBelop(verdi));
}

int TNumEdit::intValue(int minst, int hoyst) const
{
    const __int128 heltall = Belop::rundAv(m_verdi.titusendeler(), Belop::skala, Avrunding::HalvtBortFraNull);
    return static_cast<int>(std::clamp<__int128>(heltall, minst, hoyst));
}

QString TNumEdit::valueText() const
{
    return BelopTilTekst(m_verdi, Tallform { 4, 0, false, 1, false });
}

void TNumEdit::setValueText(const QString& tekst)
{
    const std::optional<TastetTall> tall = LesTastetTall(tekst, false);
    setBelop(tall ? tall->belop : Belop());
}

bool TNumEdit::isInteger() const
{
    return m_heltall;
}

void TNumEdit::setInteger(bool heltall)
{
    m_heltall = heltall;
    setBelop(m_verdi);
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

std::optional<Belop> TNumEdit::tolk(const QString& tekst, QString* avvisning) const
{
    if (tekst.trimmed().isEmpty())
        return Belop();
    const std::optional<TastetTall> tall = LesTastetTall(tekst, m_prosent);
    if (!tall || (m_heltall && !tall->heltall)) {
        if (avvisning)
            *avvisning = tall ? ugyldigTall : ugyldigBelop;
        return std::nullopt;
    }
    return tall->belop;
}

bool TNumEdit::canTakeText() const
{
    return text() == m_egenTekst || tolk(text()).has_value();
}

bool TNumEdit::commit()
{
    if (text() != m_egenTekst) {
        const std::optional<Belop> verdi = tolk(text());
        if (!verdi) {
            avvis();
            return false;
        }
        settVerdi(*verdi);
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
    QString avvisning;
    tolk(text(), &avvisning);
    Meldinger::advarsel(this, avvisningstittel, avvisning);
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

void TNumEdit::settVerdi(Belop verdi)
{
    if (verdi == m_verdi)
        return;
    m_verdi = verdi;
    emit valueChanged(m_verdi.tilDouble());
}

void TNumEdit::visTekst()
{
    if (m_redigeres) {
        const Tallform redigering { 4, 0, false, 1, m_prosent };
        m_egenTekst = BelopTilTekst(m_verdi, redigering);
        if (m_prosent)
            m_egenTekst.chop(2); // " %"
    } else {
        m_egenTekst = visningstekst();
    }
    setText(m_egenTekst);
}

QString TNumEdit::visningstekst() const
{
    Tallform form = fraMaske(m_maske, m_desimaler);
    form.prosent = m_prosent;
    return BelopTilTekst(m_verdi, form);
}
