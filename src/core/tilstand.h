#pragma once

#include "core/klientdata.h"
#include "platform/belop.h"

#include <QString>
#include <QVector>

struct RMvakoder {
    int kode = 0;
    QString beskrivelse;
    Belop mva; // rate in percent
    int mvakonto = 0;
    Belop iva;
    int ivakonto = 0;
};

struct RSelger {
    int Selgerid = 0;
    QString navn;
    QString Telefon;
};

struct RAvdelinger {
    int Avdelingnr = 0;
    QString navn;
};

// The program-wide state of one data module (TData::tilstand()), set by the start-up procedure
// and reloaded by LesOppsett. Whoever needs it is handed it with the data module; nothing
// reaches it from outside.
struct Tilstand {
    QString Datakatalog; // always ends in "/"
    RKlientdata Rklientdata;
    QVector<RMvakoder> Mvakodeliste; // at least three entries, in the order of mvakoder.ID
    QVector<RSelger> Selgerliste;    // in name order
    QVector<RAvdelinger> Avdelingsliste;
};

// Index of the first entry with that code or id; 0 when none matches. Callers check that the
// seller list is not empty before indexing with the result.
int FinnMvakode(const Tilstand& tilstand, int kode);
int FinnSelger(const Tilstand& tilstand, int selgerid);
