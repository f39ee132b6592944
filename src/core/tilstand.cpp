#include "core/tilstand.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "platform/sporring.h"

QString Datakatalog;
RKlientdata Rklientdata;
QVector<RMvakoder> Mvakodeliste;
QVector<RSelger> Selgerliste;
QVector<RAvdelinger> Avdelingsliste;

void HentMvakoder(TData& data)
{
    Mvakodeliste.resize(3);
    for (RMvakoder& m : Mvakodeliste)
        m.mva = Belop(0);
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from mvakoder"));
    q.addLine(QStringLiteral("order by id"));
    q.open();
    for (qsizetype i = 0; !q.eof(); ++i, q.next()) {
        if (Mvakodeliste.size() < i + 1)
            Mvakodeliste.resize(i + 1);
        RMvakoder& m = Mvakodeliste[i];
        m.kode = static_cast<int>(q.asInt(QStringLiteral("mvakode")));
        m.beskrivelse = q.asString(QStringLiteral("beskrivelse"));
        m.mva = asBelop(q, QStringLiteral("mva"));
        m.mvakonto = static_cast<int>(q.asInt(QStringLiteral("mvakonto")));
        m.iva = asBelop(q, QStringLiteral("iva"));
        m.ivakonto = static_cast<int>(q.asInt(QStringLiteral("ivakonto")));
    }
}

void HentSelgere(TData& data)
{
    Selgerliste.clear();
    Sporring q(data.db());
    q.setSql(QStringLiteral("select selgerid,navn,Telefon from selgere order by navn collate nb"));
    q.open();
    for (; !q.eof(); q.next())
        Selgerliste.append({ static_cast<int>(q.asInt(QStringLiteral("selgerid"))), q.asString(QStringLiteral("navn")),
                             q.asString(QStringLiteral("Telefon")) });
}

void LesOppsett(TData& data)
{
    HentMvakoder(data);
    HentSelgere(data);
    Rklientdata = LesKlientdata(Datakatalog + QStringLiteral("oppsett.ini"));
}

int FinnMvakode(int kode)
{
    for (qsizetype i = 0; i < Mvakodeliste.size(); ++i)
        if (Mvakodeliste[i].kode == kode)
            return static_cast<int>(i);
    return 0;
}

int FinnSelger(int selgerid)
{
    for (qsizetype i = 0; i < Selgerliste.size(); ++i)
        if (Selgerliste[i].Selgerid == selgerid)
            return static_cast<int>(i);
    return 0;
}
