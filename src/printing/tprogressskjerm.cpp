/*
 * Shows report progress in one shared, frameless, always-on-top tool window with a label and a
 * bar. felles() creates it on first use and registers it for deletion when the application object
 * goes away. visFremdrift shows and paints it below 100 and hides it at 100 or more. m_venter
 * pairs every wait cursor it sets with exactly one restore.
 */
#include "printing/tprogressskjerm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

TProgressSkjerm* g_felles = nullptr;

// Registered with qAddPostRoutine, so it runs when QCoreApplication is destroyed; nulling the
// pointer lets a later felles() start afresh.
void slettFelles()
{
    delete g_felles;
    g_felles = nullptr;
}

} // namespace

TProgressSkjerm& TProgressSkjerm::felles()
{
    if (!g_felles) {
        g_felles = new TProgressSkjerm;
        qAddPostRoutine(slettFelles);
    }
    return *g_felles;
}

TProgressSkjerm::TProgressSkjerm()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressSkjerm"));
    setFixedSize(285, 59);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    auto* oppsett = new QVBoxLayout(this);
    oppsett->setContentsMargins(10, 6, 10, 8);
    Tekst = new QLabel(this);
    Tekst->setObjectName(QStringLiteral("Tekst"));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    oppsett->addWidget(Tekst);
    oppsett->addWidget(Progress);
}

void TProgressSkjerm::visFremdrift(int prosent)
{
    if (prosent >= 100) {
        hide();
        if (m_venter) {
            QGuiApplication::restoreOverrideCursor();
            m_venter = false;
        }
        return;
    }
    // Override cursors stack in Qt, so setting one on every call would need as many restores. The
    // flag keeps it to one per showing.
    if (!m_venter) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_venter = true;
    }
    Progress->setMaximum(100);
    Progress->setValue(qMax(0, prosent));
    Tekst->setText(QStringLiteral("Genererer rapport..."));
    if (isHidden()) {
        if (const QScreen* skjerm = QGuiApplication::primaryScreen())
            move(skjerm->availableGeometry().center() - rect().center());
        show();
        raise();
        // Lets the new window paint at once without processing clicks or keys.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}
