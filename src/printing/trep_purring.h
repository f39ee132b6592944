#pragma once

#include "core/kid.h"
#include "core/klientdata.h"
#include "core/purreoppsett.h"
#include "core/purring.h"
#include "platform/rapport.h"
#include "platform/rapportside.h"

#include <QList>

// What a reminder letter is printed with beside its document: the company, its KID setup and
// the reminder setup whose interest rates the letter names.
struct Purregrunnlag {
    RKlientdata firma;
    KidOppsett kid;
    PurreOppsett oppsett;
};

// One reminder or inkassovarsel to one customer, on A4: the company and the customer, the
// kind, date and deadline; one line per invoice with its number, date, due date, KID, rest, fee,
// interest and what is to be paid; the sums; how the interest was worked out; and where and by
// when to pay. An inkassovarsel says that the claim goes to collection when it is not paid by
// the deadline.
class TRep_purring : public Rapport {
public:
    TRep_purring(Purredokument dokument, const Purregrunnlag& grunnlag);

    // "Purring til Bakeriet AS" or "Inkassovarsel til ...": the print job and the PDF's name.
    QString dokumentnavn() const;

private:
    void byggSidehode(const Purregrunnlag& grunnlag);
    void byggDetalj();
    void byggSum(const Purregrunnlag& grunnlag);
    void byggSidefot(const RKlientdata& firma);
    bool neste();

    Purredokument m_dokument;
    KidOppsett m_kid;
    qsizetype m_neste = 0;
};

// Every letter, each laid out on its own (its pages numbered from 1), one after the other in one
// page list that the preview, the printer and the PDF writer take.
Rapportsider GenererPurringer(const QList<Purredokument>& dokumenter, const Purregrunnlag& grunnlag);

// The text of the rates that the interest of `dokument` was worked out with: "12,50 % fra
// 01.01.2025 og 12,25 % fra 01.07.2025"; empty when it has no interest.
QString Rentesatstekst(const Purredokument& dokument, const QList<Rentesats>& satser);
