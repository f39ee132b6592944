#pragma once

#include "core/purreoppsett.h"

#include <QWidget>

class Datoboks;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TNumEdit;

// The setup dialog's page "Purring": the reminder fee, the inkassosats that caps it and the day
// it holds from, late-payment interest with its table of rates, the days of grace before a
// first reminder and the deadline a reminder gives. The highest fee the law allows is shown as
// the inkassosats changes.
class TPurreside : public QWidget {
    Q_OBJECT

public:
    explicit TPurreside(QWidget* forelder = nullptr);

    void settPurreOppsett(const PurreOppsett& oppsett);
    // As typed; a rate line that cannot be read is left out (feil() names it).
    PurreOppsett purreOppsett() const;
    // Why the page cannot be stored, in Norwegian; empty when it can. Takes over the amounts
    // being typed first.
    QString feil();

    void NySatsClick();
    void SlettSatsClick();

    TNumEdit* Gebyr;
    TNumEdit* Inkassosats;
    Datoboks* InkassosatsFra;
    QLabel* Gebyrgrense;
    QSpinBox* Karensdager;
    QSpinBox* Frist;
    QCheckBox* Rente;
    QTableWidget* Renter;
    QPushButton* NySats;
    QPushButton* SlettSats;

private:
    void oppdaterTak();
    void leggTilSats(const Rentesats& sats);
};
