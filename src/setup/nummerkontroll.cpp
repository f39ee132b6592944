#include "setup/nummerkontroll.h"

#include "core/kontrollsiffer.h"
#include "platform/meldinger.h"

#include <QLineEdit>

QLineEdit* KontrollerFirmanumre(QWidget* forelder, const QString& tittel, QLineEdit* kontonummer, QLineEdit* orgnr)
{
    const QString konto = kontonummer->text();
    if (!konto.trimmed().isEmpty() && !GyldigKontonummer(konto)
        && !Meldinger::sporJaNei(forelder, tittel, KontonummerSporsmal(konto)))
        return kontonummer;
    const QString org = orgnr->text();
    if (!org.trimmed().isEmpty() && !GyldigOrganisasjonsnummer(org)
        && !Meldinger::sporJaNei(forelder, tittel, OrganisasjonsnummerSporsmal(org)))
        return orgnr;
    return nullptr;
}
