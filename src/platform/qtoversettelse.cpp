#include "platform/qtoversettelse.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace Qtoversettelse {

bool installer()
{
    static const bool installert = [] {
        auto* app = QCoreApplication::instance();
        if (!app)
            return false;
        // Owned by the application, so it lives as long as every window that uses it.
        auto* oversetter = new QTranslator(app);
        if (!oversetter->load(QStringLiteral(":/oversettelser/qtbase_nb.qm"))) {
            delete oversetter;
            return false;
        }
        const bool ok = QCoreApplication::installTranslator(oversetter);
        // A new translator makes every window translate itself again, and a button box then
        // puts Qt's own names back on its buttons. That is let happen now, before the next
        // dialog is made, rather than while it is open: the application passes the change on to
        // its windows, and they to their children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return ok;
    }();
    return installert;
}

} // namespace Qtoversettelse
