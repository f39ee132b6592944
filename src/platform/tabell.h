#pragma once

#include "platform/feltleser.h"
#include "platform/tabelldef.h"

#include <QVector>

class Database;

// A table object on its primary key: locate a row, append or edit it field by field, post it.
// It holds one current row in memory; a post writes only that row. Texts longer than their
// field's width are never stored (the dialogs stop them earlier; this is the last guard).
class Tabell : public Feltleser {
public:
    Tabell(Database& db, TabellDef def);

    const TabellDef& def() const { return m_def; }
    QString navn() const { return m_def.navn; }

    void open();  // fails with the engine's message when the table is missing
    void close();
    bool isOpen() const { return m_apen; }

    bool locate(const QVariant& nokkel); // true and current when found
    bool last();                         // the row with the highest key
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRow();
    void emptyTable();
    bool harRad() const { return m_harRad; }

    QVariant value(const QString& felt) const override;
    void setValue(const QString& felt, const QVariant& verdi);
    void setNull(const QString& felt) { setValue(felt, QVariant()); }

private:
    enum class Tilstand { Bla, Ny, Rediger };

    int indeks(const QString& felt) const;
    void lesRad(class Setning& setning);
    void tomBuffer();
    void kreverApen() const;

    Database& m_db;
    TabellDef m_def;
    bool m_apen = false;
    bool m_harRad = false;
    Tilstand m_tilstand = Tilstand::Bla;
    QVector<QVariant> m_rad;
    QVector<bool> m_endret;
    QVariant m_opprinneligNokkel;
};
