#pragma once

// The numeric edit box. It holds an amount (belop(), with a floating-point value() beside it)
// and shows it rounded to a number of decimals or by a display mask, always with "." between
// thousands and "," before the decimals, whatever the locale. While it has the focus it shows
// the plain value to edit (no thousands separators, every decimal); the typed text becomes the
// value when the box loses the focus, when Enter is pressed, or on commit(). A typed value is
// rounded once to the four decimals of an amount, ties to even, as every amount of the program
// is.
//
// Nothing typed is changed without a word: any text may be typed or pasted (control characters
// aside), and a text that is not a number, or a number beyond what the program's amounts hold,
// is refused when the box would take it over ("Ugyldig beløp."), as is a fraction in a box for
// whole numbers ("Ugyldig tall."). The box then keeps the text and its old value, and takes the
// focus back.

#include "platform/belop.h"

#include <QLineEdit>
#include <QString>

#include <limits>
#include <optional>

class QFocusEvent;
class QKeyEvent;

class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* forelder = nullptr);

    // The value held. For a percent box the fraction: 10 typed is 0,1.
    Belop belop() const;
    // In a box for whole numbers the value is rounded half away from zero, as it would be shown.
    void setBelop(Belop verdi);

    // The same value as the nearest double. A double set is rounded once to four decimals,
    // ties to even; one that is not a number, or beyond the range, gives 0.
    double value() const;
    void setValue(double verdi);

    // The value as a whole number held within minst..hoyst: in a box for whole numbers the value
    // itself, in any other rounded half away from zero as the box shows it without decimals.
    int intValue(int minst = std::numeric_limits<int>::min(), int hoyst = std::numeric_limits<int>::max()) const;

    // The value as plain text, "-1234,005" (for a percent box the fraction, "0,1234").
    QString valueText() const;
    // Sets the value from such a text, also with "." between thousands ("1.234,5000"). Text that
    // is not a number gives 0.
    void setValueText(const QString& tekst);

    // A box for whole numbers: a fraction typed is refused.
    bool isInteger() const;
    void setInteger(bool heltall);

    // Decimals shown (0 unless set); the value keeps its own four.
    int decimals() const;
    void setDecimals(int desimaler);

    // "#0", "#,##0", "#######0", "0": the integer part as the mask says, "," in the mask asks for
    // thousands separators. A mask without a decimal part keeps decimals(); one with a decimal
    // part ("#,##0.00") gives the decimals itself. An empty mask shows decimals() and no
    // thousands separators.
    QString displayMask() const;
    void setDisplayMask(const QString& maske);

    // Read-only: no typing, and painted as a box one cannot type in.
    bool isNumReadOnly() const;
    void setNumReadOnly(bool skrivebeskyttet);

    // Percent type: typed and shown as a percentage ("10,0 %"), held as a fraction (0,1).
    bool isPercent() const;
    void setPercent(bool prosent);

    // Takes over the text now in the box, as losing the focus does. Text the box did not put
    // there itself (typed, or set with setText) becomes the value; empty text gives 0. Text the
    // box cannot take is refused as described above, and commit() returns false: the caller
    // stops what it was doing, so the value typed is never lost or replaced by the old one.
    bool commit();
    // Whether the box holds text that commit() would still take over.
    bool hasUncommittedText() const;
    // Whether the text now in the box is one commit() would take.
    bool canTakeText() const;

signals:
    void valueChanged(double verdi);

protected:
    void focusInEvent(QFocusEvent* hendelse) override;
    void focusOutEvent(QFocusEvent* hendelse) override;
    void keyPressEvent(QKeyEvent* hendelse) override;

private:
    // The value a typed text stands for; nullopt with the reason in `avvisning` when the box
    // cannot take it.
    std::optional<Belop> tolk(const QString& tekst, QString* avvisning = nullptr) const;
    void avvis();
    void avvisEtterFokusbytte();
    void settVerdi(Belop verdi);
    void visTekst();
    QString visningstekst() const;

    Belop m_verdi;
    int m_desimaler = 0;
    QString m_maske;
    bool m_prosent = false;
    bool m_heltall = false;
    bool m_skrivebeskyttet = false;
    bool m_redigeres = false;
    // The text the box last put there itself; anything else in the box was typed.
    QString m_egenTekst;
    // A refusal noticed when the focus left, to be said once the click or key that moved the
    // focus has been handled (a box shown in the middle of a mouse click would swallow it).
    bool m_avvisningVenter = false;
};
