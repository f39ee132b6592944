#pragma once

#include "platform/modalvisning.h"
#include "platform/rapportside.h"

#include <QDate>

#include <functional>

class QWidget;
class TData;

// How "Purring..." runs; tests fill in the dialog and the preview.
struct Purrekjoring {
    // Shows the reminder list; exec() when empty.
    Modalvisning vis;
    // Shows the letters; the modal preview (print, PDF) when empty.
    std::function<void(QWidget* eier, const Rapportsider& sider)> forhandsvis;
};

// "Purring...": the overdue invoices of `idag` in the reminder list. Its preview shows the
// ticked invoices' letters and stores nothing; sending says first which invoices may have no
// reminder now and why, asks, stores every letter's lines as sent today in one transaction, offers
// to send the letters of customers with an e-mail address by e-mail (when the e-mail settings are
// there), then shows the other letters for printing or PDF, and the list is read afresh. The settings are read
// from the data folder's oppsett.ini each time. Errors of the table engine reach the caller.
void KjorPurring(QWidget* eier, TData& data, const QDate& idag, const Purrekjoring& kjoring = {});
