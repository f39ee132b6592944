#pragma once

#include "platform/rapport.h"
#include "platform/sporring.h"

class TData;

// "Kundeliste": every customer in name order, with address, telephone, telefax, e-mail,
// customer number and payment terms, a rule under each. Its rows come from a query of its own,
// opened afresh at every generation.
class TRep_kundeliste : public Rapport {
public:
    explicit TRep_kundeliste(TData& data, const QDate& idag = QDate::currentDate());

private:
    void byggSidehode();
    void byggDetalj();
    void startRader();
    bool nesteKunde();
    int tellRader();

    Database& m_db;
    Sporring m_rader;
    bool m_forsteRad = true;
};
