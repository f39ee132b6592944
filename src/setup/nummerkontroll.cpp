/*
 * Checks the company's account number and then its organisation number, asking the user to confirm
 * any number whose check digit fails, and returns the first box the user declined.
 */
#include "setup/nummerkontroll.h"

#include "core/kontrollsiffer.h"
#include "platform/meldinger.h"

#include <QLineEdit>

QLineEdit* KontrollerFirmanumre(QWidget* forelder, const QString& tittel, QLineEdit* kontonummer, QLineEdit* orgnr)
{
    const QString konto = kontonummer->text();
    // A number in IBAN form is checked as an IBAN, anything else as a Norwegian account number.
    const bool gyldigKonto = ErIbanform(konto) ? GyldigIban(konto) : GyldigKontonummer(konto);
    // sporJaNei returning false means the user answered Nei; the organisation number is checked
    // only after the account number is empty, valid or accepted.
    if (!konto.trimmed().isEmpty() && !gyldigKonto
        && !Meldinger::sporJaNei(forelder, tittel, KontonummerSporsmal(konto)))
        return kontonummer;
    const QString org = orgnr->text();
    if (!org.trimmed().isEmpty() && !GyldigOrganisasjonsnummer(org)
        && !Meldinger::sporJaNei(forelder, tittel, OrganisasjonsnummerSporsmal(org)))
        return orgnr;
    return nullptr;
}

QString BicForklaring()
{
    return QStringLiteral("Bankens BIC (SWIFT-adresse), for eksempel DNBANOKK. Trengs for EHF-fakturaer når "
                          "kontonummeret er et IBAN.");
}
