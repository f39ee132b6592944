#pragma once

// Header-only, since only the main window's tests use it.

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

// Answers the modal dialogs that a command opens, one step per dialog in the order they come.
// A dialog a step leaves open is rejected; when an expected dialog never comes, or more come
// than there are steps, the chain rejects them and the test sees the steps left over, so no
// test can hang on a modal loop.
class Modalkjede : public QObject {
public:
    using Steg = std::function<void(QDialog*)>;

    explicit Modalkjede(QList<Steg> steg)
        : m_steg(std::move(steg))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { sjekk(); });
        m_timer.start(10);
    }
    int ubrukte() const { return static_cast<int>(m_steg.size()); }
    // The captions of the dialogs handled, in order.
    const QStringList& titler() const { return m_titler; }

private:
    void sjekk()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == m_forrige) {
            if (++m_forsok > 1000)
                m_timer.stop();
            return;
        }
        m_forsok = 0;
        m_forrige = d;
        // A dialog that closes and is shown again (a command that brings it back after an
        // error) counts as a new one.
        connect(d, &QDialog::finished, this, &Modalkjede::avsluttet, Qt::UniqueConnection);
        m_titler << d->windowTitle();
        if (m_steg.isEmpty()) {
            d->reject();
            return;
        }
        // Run outside this timer's slot, so that a dialog the step opens is seen here too.
        QTimer::singleShot(0, this, [steg = m_steg.takeFirst(), d = QPointer<QDialog>(d)] {
            if (!d)
                return;
            try {
                steg(d);
            } catch (const std::exception& feil) {
                QTest::qFail(feil.what(), __FILE__, __LINE__);
            }
            if (d && d->isVisible())
                d->reject();
        });
    }

    void avsluttet() { m_forrige = nullptr; }

    QList<Steg> m_steg;
    QStringList m_titler;
    QTimer m_timer;
    QPointer<QDialog> m_forrige;
    int m_forsok = 0;
};
