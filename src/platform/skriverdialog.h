#pragma once

// The print dialogs of the program in one place, so that tests can answer them instead of a
// user (as Meldinger::SkriptetSvar answers message boxes).

#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace Skriverdialog {

// The system print dialog on `skriver`, with `tittel` as its caption. What the user chooses
// (printer, copies, collation, duplex, colour, page range...) is left in `skriver`.
// True when confirmed.
bool velgSkriver(QWidget* forelder, QPrinter& skriver, const QString& tittel);

// Test hook. While an object of this class lives, no real dialog is shown: each dialog runs the
// next answer given with svar() on the printer and is confirmed when it returns true. A dialog
// without a scripted answer throws std::logic_error. Only one object may live at a time.
// Not for use outside tests.
class SkriptetSkriver {
public:
    using Svar = std::function<bool(QPrinter& skriver)>;

    SkriptetSkriver();
    ~SkriptetSkriver();
    SkriptetSkriver(const SkriptetSkriver&) = delete;
    SkriptetSkriver& operator=(const SkriptetSkriver&) = delete;

    void svar(Svar svar);
    // The captions of the dialogs shown, in order.
    const QList<QString>& titler() const;
    int ubrukteSvar() const;

    // Used by velgSkriver itself.
    bool taSvar(const QString& tittel, QPrinter& skriver);
    static SkriptetSkriver* aktiv();

private:
    QList<Svar> m_svar;
    QList<QString> m_titler;
};

} // namespace Skriverdialog
