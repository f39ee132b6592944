/*
 * A date field shown as dd.MM.yyyy with a calendar popup. When typing a digit makes QDateEdit move
 * to the next section by itself, it remembers that. The separator the user types next is then
 * swallowed rather than moving the cursor once more.
 */
#include "platform/datoboks.h"

#include <QKeyEvent>

namespace {

bool erSkilletegn(const QString& tekst)
{
    return tekst == QLatin1String(".") || tekst == QLatin1String(",") || tekst == QLatin1String("/")
        || tekst == QLatin1String("-");
}

} // namespace

Datoboks::Datoboks(QWidget* forelder)
    : QDateEdit(forelder)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

void Datoboks::keyPressEvent(QKeyEvent* hendelse)
{
    const QString tekst = hendelse->text();
    // Example: typing "31" jumps to the month, and the "." typed after it is eaten here, so the
    // month is not skipped.
    if (erSkilletegn(tekst) && m_flyttetAvSegSelv) {
        m_flyttetAvSegSelv = false;
        hendelse->accept();
        return;
    }
    const Section for_ = currentSection();
    QDateEdit::keyPressEvent(hendelse);
    // This is set only when a single digit changed the current section; any other key clears it.
    m_flyttetAvSegSelv = tekst.size() == 1 && tekst.at(0).isDigit() && currentSection() != for_;
}

void Datoboks::focusInEvent(QFocusEvent* hendelse)
{
    m_flyttetAvSegSelv = false;
    QDateEdit::focusInEvent(hendelse);
}
