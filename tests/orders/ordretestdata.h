#pragma once

#include "common/datafikstur.h"
#include "core/tilstandlesing.h"
#include "platform/belop.h"

// Header-only, since only the order tests use it.
// The common fresh data folder and data module, plus helpers to put customers, products and
// sellers in it.
class Ordretestdata {
public:
    TData& data() { return m_fikstur.data; }
    // As a restart of the program.
    void startPaNytt() { m_fikstur.startPaNytt(); }
    QString mappe() const { return m_fikstur.mappe; }

    void leggInnKunde(int kontonr, const QString& navn, int betbet = 14);
    void leggInnVare(int vareid, const QString& varenr, const QString& navn, Belop utpris,
                     Belop innpris, Belop kostnader, int mvakode);
    void leggInnSelger(const QString& navn);
    qint64 tell(const QString& sql);

private:
    Datafikstur m_fikstur;
};

inline Belop kr(double verdi) { return Belop::fraDouble(verdi); }

inline void Ordretestdata::leggInnKunde(int kontonr, const QString& navn, int betbet)
{
    Tabell& a = data().Adresser;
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
    Tabell& v = data().Varedata;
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
    Tabell& s = data().Selgere;
    s.append();
    s.setValue(QStringLiteral("Navn"), navn);
    s.post();
    HentSelgere(data());
}

inline qint64 Ordretestdata::tell(const QString& sql)
{
    // The first field of the first row, read by a name of its own; no row reads as 0.
    Sporring q(data().db());
    q.setSql(QStringLiteral("select (%1) as n").arg(sql));
    q.open();
    return q.asInt(QStringLiteral("n"));
}
