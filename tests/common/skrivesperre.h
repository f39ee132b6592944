#pragma once

// Header-only. A data folder that may not be written. Tests run as root, who writes a folder
// and files without write permission all the same, so the folder and its files are made
// immutable (chattr +i), which binds root as well; where that tool or attribute is not
// available (not root), the write permission is taken away instead. Undone when the object
// goes, so the temporary folder can be removed.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

class Skrivesperre {
public:
    explicit Skrivesperre(const QString& mappe)
    {
        for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden))
            m_stier << f.absoluteFilePath();
        m_stier << QFileInfo(mappe).absoluteFilePath();
        m_chattr = kjor(QStringLiteral("chattr"), { QStringLiteral("+i") });
        if (!m_chattr)
            kjor(QStringLiteral("chmod"), { QStringLiteral("a-w") });
        m_virker = !QFileInfo(m_stier.last()).isWritable();
    }
    ~Skrivesperre()
    {
        if (m_chattr)
            kjor(QStringLiteral("chattr"), { QStringLiteral("-i") });
        else
            kjor(QStringLiteral("chmod"), { QStringLiteral("u+w") });
    }
    Skrivesperre(const Skrivesperre&) = delete;
    Skrivesperre& operator=(const Skrivesperre&) = delete;

    // Whether writes into the folder really fail now.
    bool virker() const { return m_virker; }

private:
    bool kjor(const QString& program, const QStringList& flagg) const
    {
        QProcess p;
        p.start(program, flagg + m_stier);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QStringList m_stier;
    bool m_chattr = false;
    bool m_virker = false;
};
