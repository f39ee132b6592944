/*
 * Runs the editor's credit command. It refuses an invoice that is credited already and asks for
 * confirmation. It then lets LagKreditnota issue the credit note and turns each KreditStatus into
 * a return value or a message.
 */
#include "orders/kreditnota.h"

#include "core/ordrelagring.h"
#include "platform/meldinger.h"

#include <QCoreApplication>

namespace {

void visRefusjon(QWidget* forelder)
{
    Meldinger::vis(forelder, QCoreApplication::applicationName(), QString::fromUtf8(Krediteringstekst::Refusjon),
                   Meldinger::Ikon::Ingen, Meldinger::Knapper::Ok, Meldinger::Svar::Ok);
}

} // namespace

bool KrediterFaktura(QWidget* forelder, TData& data, const Ordredokument& faktura, const QDate& idag,
                     int* nyttOrdrenr)
{
    try {
        // Checking before the question spares the user a confirmation that would then be refused.
        // LagKreditnota still reports AlleredeKreditert, and that case gets the same message.
        if (ErKreditert(data, faktura.hode().ordrenr)) {
            visRefusjon(forelder);
            return false;
        }
        if (!Meldinger::sporJaNei(forelder, QString::fromUtf8(Krediteringstekst::SporsmalTittel),
                                  QString::fromUtf8(Krediteringstekst::Sporsmal)))
            return false;

        const KreditResultat r = LagKreditnota(data, faktura, idag);
        switch (r.status) {
        case KreditStatus::Laget:
            // A null pointer means the caller does not need the new order number.
            if (nyttOrdrenr)
                *nyttOrdrenr = r.ordrenr;
            return true;
        case KreditStatus::AlleredeKreditert:
            visRefusjon(forelder);
            return false;
        case KreditStatus::FinnesIkke:
            Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                                QStringLiteral("Fakturaen finnes ikke lenger. Lagre den før den krediteres."));
            return false;
        case KreditStatus::IkkeFaktura:
            Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                                QStringLiteral("Bare fakturaer kan krediteres. Dette dokumentet er en ordre."));
            return false;
        }
    } catch (const std::exception& e) {
        // Any std::exception from the check or the issuing is shown, and the function falls
        // through to false.
        Meldinger::visUnntak(forelder, e);
    }
    return false;
}
