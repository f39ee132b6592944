/*
 * Every print dialog goes through velgSkriver, which passes it to the living SkriptetSkriver when
 * there is one and otherwise shows the system dialog. The scripting object registers itself in a
 * file-wide pointer for as long as it lives, and its answers are used first in, first out.
 */
#include "platform/skriverdialog.h"

#include "platform/qtoversettelse.h"

#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace Skriverdialog {

namespace {

// The one living SkriptetSkriver. Its constructor sets it and its destructor clears it.
SkriptetSkriver* g_aktivtSkript = nullptr;

} // namespace

bool velgSkriver(QWidget* forelder, QPrinter& skriver, const QString& tittel)
{
    if (SkriptetSkriver* skript = SkriptetSkriver::aktiv())
        return skript->taSvar(tittel, skriver);
    // A scripted run has already returned above, before any translation is installed or any dialog
    // is built.
    Qtoversettelse::installer();
    QPrintDialog dialog(&skriver, forelder);
    dialog.setWindowTitle(tittel);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

SkriptetSkriver::SkriptetSkriver()
{
    if (g_aktivtSkript)
        throw std::logic_error("Skriverdialog::SkriptetSkriver: et skript er allerede aktivt");
    g_aktivtSkript = this;
}

SkriptetSkriver::~SkriptetSkriver()
{
    g_aktivtSkript = nullptr;
}

void SkriptetSkriver::svar(Svar svar)
{
    m_svar.append(std::move(svar));
}

const QList<QString>& SkriptetSkriver::titler() const
{
    return m_titler;
}

int SkriptetSkriver::ubrukteSvar() const
{
    return static_cast<int>(m_svar.size());
}

bool SkriptetSkriver::taSvar(const QString& tittel, QPrinter& skriver)
{
    m_titler.append(tittel);
    // The caption is recorded first, so titler() also names a dialog that found no answer.
    if (m_svar.isEmpty())
        throw std::logic_error(("Skriverdialog::SkriptetSkriver: intet svar skriptet for \"" + tittel + "\"").toStdString());
    return m_svar.takeFirst()(skriver);
}

SkriptetSkriver* SkriptetSkriver::aktiv()
{
    return g_aktivtSkript;
}

} // namespace Skriverdialog
