#pragma once

// The one place that makes the program's single-line text boxes. Whatever reaches such a box,
// typed, pasted, dropped or set, holds one line of text: control characters (ESC, DEL, NUL...)
// and invisible format characters (a right-to-left override would print a name reversed) are
// dropped as they come in, and a line break or tab (newline, carriage return, U+0085,
// U+2028...) becomes one blank, so that "Storgata 1" and "0155 Oslo" pasted from two lines do
// not run together. A limit counts characters the way the table layer does, so an emoji is one
// and is never cut in half.

#include <QString>
#include <QValidator>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace Tekstboks {

// A new box for at most `maksTegn` characters (0: no limit).
QLineEdit* ny(QWidget* forelder = nullptr, int maksTegn = 0);
// Makes an existing box one of ours, or gives one of ours a new limit.
void gjorEnLinje(QLineEdit* boks, int maksTegn = 0);
// The limit the box was given; 0 for none.
int grense(const QLineEdit* boks);

// Whether `tegn` is one that a line of text never holds: a control character, a line or
// paragraph separator, an invisible format character (bidi overrides and isolates, zero-width
// space, soft hyphen...; the zero-width joiner and non-joiner excepted), or half of a surrogate
// pair.
bool erKontrolltegn(QChar tegn);
// `tekst` as one line: each run of line breaks and tabs becomes one blank, other control
// characters and halves of surrogate pairs go. What the boxes let in, and what a list shows of
// a text stored before they did so, instead of cutting it at its first line break.
QString paEnLinje(const QString& tekst);
// Lets every row of `liste` show its texts on one line, as paEnLinje gives them, without
// changing what the rows hold.
void visPaEnLinje(QAbstractItemView* liste);

// The validator behind the boxes. It makes the text one line as paEnLinje does, and when the
// text grows beyond the limit it keeps what the text held before and as much of what came in
// as fits, in whole characters; what did not fit is left out, as a box with a length limit does.
class EnLinjeValidator : public QValidator {
    Q_OBJECT

public:
    EnLinjeValidator(int maksTegn, const QString& tekstNa, QObject* forelder);
    int maksTegn() const { return m_maks; }
    void settMaksTegn(int maksTegn) { m_maks = qMax(0, maksTegn); }
    State validate(QString& tekst, int& markor) const override;

private:
    int m_maks;
    // The text as last let through: what came in is told from what was there by comparing.
    mutable QString m_forrige;
};

} // namespace Tekstboks
