#pragma once

#include "platform/feltleser.h"
#include "platform/tabelldef.h"
#include "platform/transaksjonsbuffer.h"

#include <QHash>
#include <QVector>

class Database;

// A table object on its primary key: locate a row, append or edit it field by field, post it.
// It holds one current row in memory; a post writes only that row. Texts longer than their
// field's width are never stored (the dialogs stop them earlier; this is the last guard).
// A transaction that is rolled back puts the row in memory back as it was when it began.
class Tabell : public Feltleser, private Transaksjonsbuffer {
public:
    Tabell(Database& db, TabellDef def);
    ~Tabell() override;
    Tabell(const Tabell&) = delete;
    Tabell& operator=(const Tabell&) = delete;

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
    bool harRad() const { return m_buffer.harRad; }

    QVariant value(const QString& felt) const override;
    // Any field from a value of its own kind. An amount field takes only a whole count of
    // ten-thousandths (an integer): a double or a text is refused, never truncated.
    void setValue(const QString& felt, const QVariant& verdi);
    void setNull(const QString& felt) { setValue(felt, QVariant()); }
    // Typed writing; each refuses a field of another kind. An invalid date is stored as NULL.
    void setTitusendeler(const QString& felt, qint64 titusendeler);
    void setDate(const QString& felt, const QDate& dato);
    void setBool(const QString& felt, bool verdi);

private:
    enum class Tilstand { Bla, Ny, Rediger };

    // Everything the object holds of the current row: what a rolled-back transaction restores.
    struct Buffer {
        Tilstand tilstand = Tilstand::Bla;
        bool harRad = false;
        QVector<QVariant> rad;
        QVector<bool> endret;
        QVariant opprinneligNokkel;
    };

    void huskForTransaksjon() override;
    void tilbakeEtterTransaksjon() override;

    int indeks(const QString& felt) const;
    int indeksAvType(const QString& felt, FeltType type) const;
    void lesRad(class Setning& setning);
    void tomBuffer();
    void kreverApen() const;
    // The INSERT (ny) or UPDATE of the fields whose bits are set in `endret`.
    const QByteArray& skriveSql(bool ny, quint64 endret);
    void settVerdi(int i, const QVariant& verdi);

    Database& m_db;
    TabellDef m_def;
    bool m_apen = false;
    Buffer m_buffer;
    Buffer m_forTransaksjon;
    QHash<quint64, QByteArray> m_skriveSql;
    mutable QHash<QString, int> m_feltOppslag;
};
