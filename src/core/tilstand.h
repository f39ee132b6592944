#pragma once

#include "core/belop.h"
#include "core/klientdata.h"

#include <QString>
#include <QVector>

class TData;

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

// Program-wide state, set by the start-up procedure and reloaded by LesOppsett.
extern QString Datakatalog; // always ends in "/"
extern RKlientdata Rklientdata;
extern QVector<RMvakoder> Mvakodeliste; // at least three entries, in the order of mvakoder.ID
extern QVector<RSelger> Selgerliste;    // in name order
extern QVector<RAvdelinger> Avdelingsliste;

void HentMvakoder(TData& data);
void HentSelgere(TData& data);
void LesOppsett(TData& data);
// Index of the first entry with that code or id; 0 when none matches. Callers check that the
// seller list is not empty before indexing with the result.
int FinnMvakode(int kode);
int FinnSelger(int selgerid);
