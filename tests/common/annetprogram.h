#pragma once

// The sqlite3 tool (Debian package sqlite3) holding one table file in an exclusive transaction,
// as another program might, until the object goes away; or in the transaction `begynn` starts
// (a reader: "begin; select count(*) from sqlite_master;").

#include <QByteArray>
#include <QProcess>
#include <QString>

class AnnetProgram {
public:
    explicit AnnetProgram(const QString& fil, const QByteArray& begynn = "begin exclusive;")
    {
        m_prosess.setProgram(QStringLiteral("sqlite3"));
        m_prosess.setArguments({ fil });
        m_prosess.start();
        m_startet = m_prosess.waitForStarted(5000);
        if (!m_startet)
            return;
        m_prosess.write(begynn + "\nselect 'låst';\n");
        QByteArray svar;
        while (!svar.contains("låst") && m_prosess.waitForReadyRead(5000))
            svar += m_prosess.readAllStandardOutput();
        m_holderLas = svar.contains("låst");
    }
    ~AnnetProgram()
    {
        if (!m_startet)
            return;
        m_prosess.write("rollback;\n.quit\n");
        m_prosess.closeWriteChannel();
        if (!m_prosess.waitForFinished(5000))
            m_prosess.kill();
    }
    AnnetProgram(const AnnetProgram&) = delete;
    AnnetProgram& operator=(const AnnetProgram&) = delete;

    // False when the tool could not be started or did not take the lock.
    bool holderLas() const { return m_holderLas; }

private:
    QProcess m_prosess;
    bool m_startet = false;
    bool m_holderLas = false;
};
