#pragma once

#include <QByteArray>
#include <QString>

struct EhfDokument;

// The UBL 2.1 Invoice or CreditNote (PEPPOL BIS Billing 3.0, the Norwegian EHF) of a document,
// in UTF-8. Every amount has two decimals.
QByteArray EhfXml(const EhfDokument& dokument);

// Writes `innhold` to `filsti` whole or not at all; false when it could not be written.
bool SkrivEhfFil(const QString& filsti, const QByteArray& innhold);
