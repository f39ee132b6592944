#pragma once

#include "core/belop.h"
#include "core/tdata.h"

#include "core/skjema.h"
#include "core/tilstand.h"

#include <QTemporaryDir>
#include <memory>

// Header-only, since only the order tests use it.
// A fresh data folder with the tables made, VAT codes seeded and caches read, plus helpers to
// put customers, products and sellers in it.
class Ordretestdata {
public:
    Ordretestdata();
    ~Ordretestdata();

    TData& data() { return *m_data; }
    // Closes the folder and opens it again with a new data module, as a restart of the program.
    void startPaNytt();
    QString mappe() const { return m_mappe; }

    void leggInnKunde(int kontonr, const QString& navn, int betbet = 14);
    void leggInnVare(int vareid, const QString& varenr, const QString& navn, Belop utpris,
                     Belop innpris, Belop kostnader, int mvakode);
    void leggInnSelger(const QString& navn);
    qint64 tell(const QString& sql);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TData> m_data;
    QString m_mappe;
};

inline Belop kr(double verdi) { return Belop::fraDouble(verdi); }


inline Ordretestdata::Ordretestdata()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    m_mappe = m_dir->path() + QLatin1Char('/');
    OpprettTabeller(m_mappe);
    m_data = std::make_unique<TData>();
    m_data->SetTablePaths(m_mappe);
    LeggInnMvakoder(*m_data);
    OppgraderTabeller(*m_data);
    m_data->OpenTables();
    HentMvakoder(*m_data);
    HentSelgere(*m_data);
}

inline void Ordretestdata::startPaNytt()
{
    m_data.reset(); // first, so the new module becomes the program's one
    m_data = std::make_unique<TData>();
    m_data->SetTablePaths(m_mappe);
    m_data->OpenTables();
    HentMvakoder(*m_data);
    HentSelgere(*m_data);
}

inline Ordretestdata::~Ordretestdata()
{
    m_data.reset();
    Selgerliste.clear();
}

inline void Ordretestdata::leggInnKunde(int kontonr, const QString& navn, int betbet)
{
    Tabell& a = m_data->Adresser;
    a.append();
    a.setValue(QStringLiteral("Kontonr"), kontonr);
    a.setValue(QStringLiteral("Navn"), navn);
    a.setValue(QStringLiteral("Adresse"), QStringLiteral("Storgata 1"));
    a.setValue(QStringLiteral("Adresse2"), QStringLiteral("Postboks 7"));
    a.setValue(QStringLiteral("Poststed"), QStringLiteral("9990 Båtsfjord"));
    a.setValue(QStringLiteral("Betbet"), betbet);
    a.post();
}

inline void Ordretestdata::leggInnVare(int vareid, const QString& varenr, const QString& navn, Belop utpris,
                                Belop innpris, Belop kostnader, int mvakode)
{
    Tabell& v = m_data->Varedata;
    v.append();
    v.setValue(QStringLiteral("Vareid"), vareid);
    v.setValue(QStringLiteral("Varenr"), varenr);
    v.setValue(QStringLiteral("Varenavn"), navn);
    v.setValue(QStringLiteral("Enhet"), QStringLiteral("stk."));
    v.setValue(QStringLiteral("Utpris"), utpris.titusendeler());
    v.setValue(QStringLiteral("Innpris"), innpris.titusendeler());
    v.setValue(QStringLiteral("Kostnader"), kostnader.titusendeler());
    v.setValue(QStringLiteral("mvakode"), mvakode);
    v.post();
}

inline void Ordretestdata::leggInnSelger(const QString& navn)
{
    Tabell& s = m_data->Selgere;
    s.append();
    s.setValue(QStringLiteral("Navn"), navn);
    s.post();
    HentSelgere(*m_data);
}

inline qint64 Ordretestdata::tell(const QString& sql)
{
    // The first field of the first row, read by a name of its own; no row reads as 0.
    Sporring q(m_data->db());
    q.setSql(QStringLiteral("select (%1) as n").arg(sql));
    q.open();
    return q.asInt(QStringLiteral("n"));
}
