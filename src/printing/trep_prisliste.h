#pragma once

#include "platform/belop.h"
#include "platform/rapport.h"
#include "platform/sporring.h"

class TData;
struct Tilstand;

// "Prisliste": the products in use, in name order, with the sale price and the price with VAT
// at the rate of the product's VAT code. Its rows come from a query of its own, opened afresh
// at every generation.
class Trep_prisliste : public Rapport {
public:
    explicit Trep_prisliste(TData& data, const QDate& idag = QDate::currentDate());

    // The sale price with the VAT of the VAT code cached in `tilstand` that FinnMvakode finds for
    // `mvakode` (the first entry when none matches); the price alone when the VAT cannot be
    // computed (no VAT codes cached, overflow).
    static Belop prisMedMva(const Tilstand& tilstand, Belop utpris, int mvakode);

private:
    void byggSidehode();
    void byggDetalj();
    void startRader();
    bool nesteVare();
    int tellRader();

    Database& m_db;
    const Tilstand& m_tilstand;
    Sporring m_rader;
    bool m_forsteRad = true;
    Element* m_varenr = nullptr;
    Element* m_varenavn = nullptr;
    Element* m_pris = nullptr;
    Element* m_prisMedMva = nullptr;
};
