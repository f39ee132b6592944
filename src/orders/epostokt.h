#pragma once

#include <QHash>
#include <QString>

// Mail passwords typed in this session where no secret store keeps them: asked once, held in
// memory only, gone when the program closes. The main window owns the one instance.
class Epostokt {
public:
    QString passord(const QString& nokkel) const { return m_passord.value(nokkel); }
    void husk(const QString& nokkel, const QString& passord) { m_passord.insert(nokkel, passord); }
    void glem(const QString& nokkel) { m_passord.remove(nokkel); }

private:
    QHash<QString, QString> m_passord;
};
