#pragma once

#include "platform/modalvisning.h"
#include "printing/utskriftsvalg.h"

#include <QDate>

class QWidget;
class TData;

// The openers show their modal dialogs through `vis` (see VisModalt).

// The report view's "Fakturautskrift": the selection dialog (dates on `idag`, both numbers on the
// last invoice's when there is one), and when it is confirmed the printing dialog for the chosen range, without its "Til &skjerm" button.
void SkrivUtFakturautvalg(QWidget* forelder, TData& data, const SkrivFakturaFunksjon& skrivFaktura,
                          const Modalvisning& vis = {}, const QDate& idag = QDate::currentDate());

// The "Skriv ut" of the order and invoice view and of the order editor: the printing dialog for
// the one document `ordrenr`, as an order (caption "Skrive ut ordre") when `ordre`.
void SkrivUtDokument(QWidget* forelder, TData& data, int ordrenr, bool ordre, const SkrivFakturaFunksjon& skrivFaktura,
                     const Modalvisning& vis = {});
