/*
 * Fills a data module's state from its database and settings file: the VAT codes in table order,
 * the sellers by name, and then the client data read from oppsett.ini in Datakatalog. LesOppsett
 * runs the three in that order, so a reload replaces all of them together.
 */
#include "core/tilstandlesing.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/sporring.h"

void HentMvakoder(TData& data)
{
    QVector<RMvakoder>& koder = data.tilstand().Mvakodeliste;
    // Keeps at least three entries even when the table holds fewer rows. Only the rate is cleared,
    // so an entry the table no longer fills keeps its code, text and accounts from the previous
    // load.
    koder.resize(3);
    for (RMvakoder& m : koder)
        m.mva = Belop(0);
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from mvakoder"));
    q.addLine(QStringLiteral("order by id"));
    q.open();
    for (qsizetype i = 0; !q.eof(); ++i, q.next()) {
        // A fourth row or any later one grows the list by one entry at a time.
        if (koder.size() < i + 1)
            koder.resize(i + 1);
        RMvakoder& m = koder[i];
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
    QVector<RSelger>& selgere = data.tilstand().Selgerliste;
    selgere.clear();
    Sporring q(data.db());
    q.setSql(QStringLiteral("select selgerid,navn,Telefon from selgere order by navn collate nb"));
    q.open();
    for (; !q.eof(); q.next())
        selgere.append({ static_cast<int>(q.asInt(QStringLiteral("selgerid"))), q.asString(QStringLiteral("navn")),
                         q.asString(QStringLiteral("Telefon")) });
}

void LesOppsett(TData& data)
{
    HentMvakoder(data);
    HentSelgere(data);
    Tilstand& t = data.tilstand();
    t.Rklientdata = LesKlientdata(t.Datakatalog + QStringLiteral("oppsett.ini"));
}
