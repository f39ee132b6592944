#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the table engine becomes this one exception, carrying SQLite's own message:
// the command that ran into it stops, and the wrapper every command runs in shows it.
class DbFeil : public std::runtime_error {
public:
    // `kode` is SQLite's extended result code, 0 for an error the layer finds itself (an unknown
    // field, a closed table). `fil` names the table file the error is about ("ordre.dat") when
    // the layer knows it: a file that could not be opened or attached.
    explicit DbFeil(const QString& melding, int kode = 0, const QString& fil = {});
    QString melding() const;
    int kode() const { return m_kode; }
    QString fil() const { return m_fil; }
    // Another connection (another program) holds a lock that the busy timeout did not outwait.
    bool erOpptatt() const;
    // The file or its folder may not be written (or the connection was opened read-only).
    bool erSkrivebeskyttet() const;
    // The engine found a table file damaged ("malformed", "not a database").
    bool erSkadet() const;

private:
    int m_kode = 0;
    QString m_fil;
};
