#pragma once

#include "core/purring.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Purring": the overdue invoices with what is left to pay, the days past due, the reminders
// already sent and what comes next, each ticked to be included. The ticked ones are shown in the
// preview, or sent: the runner (purrekjoring.h) does both and hands the list back afresh.
class TPurreskjerm : public QDialog {
    Q_OBJECT

public:
    using Handling = std::function<void(const QList<ForfaltFaktura>& valgte)>;

    TPurreskjerm(QWidget* eier, const QDate& idag, int karensdager);

    // Fills the list; an invoice that may have a reminder now is ticked.
    void settFakturaer(QList<ForfaltFaktura> fakturaer);
    void settHandlinger(Handling forhandsvis, Handling send);
    QList<ForfaltFaktura> valgte() const;

    void ForhandsvisKnappClick();
    void SendKnappClick();
    void MerkAlleClick(bool merk);

    QTreeWidget* PurreListe;
    QLabel* Oppsummering;
    QPushButton* MerkAlle;
    QPushButton* FjernMerking;
    QPushButton* ForhandsvisKnapp;
    QPushButton* SendKnapp;
    QPushButton* LukkKnapp;

private:
    void oppdaterOppsummering();

    QDate m_idag;
    int m_karensdager = 0;
    QList<ForfaltFaktura> m_fakturaer;
    Handling m_forhandsvis;
    Handling m_send;
};
