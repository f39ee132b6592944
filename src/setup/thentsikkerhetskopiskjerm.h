#pragma once

#include "setup/filvelger.h"
#include "setup/sikkerhetskopi.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TData;

// "Sikkerhetskopi": choose a backup archive and restore it into the data folder. Closes with OK
// once the archive is restored (or when none was chosen); the caller then runs the start-up
// procedure again so that the restored data shows. After a failure the tables are open again,
// the buttons are enabled and the dialog stays open, with nothing of the data folder changed.
class THentSikkerhetskopiSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit THentSikkerhetskopiSkjerm(TData& data, QWidget* forelder = nullptr);

    // Tests step in here instead of the file dialog, and set small caps.
    void settFilvelger(Filvelger velger) { m_filvelger = std::move(velger); }
    void settGrenser(const Sikkerhetskopi::Grenser& grenser) { m_grenser = grenser; }

    QString filnavn() const { return m_filnavn; } // "*.bkp" until an archive is chosen
    void settFilnavn(const QString& filnavn);
    // What the last restore did, for the caller and for tests.
    const Sikkerhetskopi::Resultat& resultat() const { return m_resultat; }

    void Button1Click(); // "&Hent..."
    void Button3Click(); // "&OK"

    QLabel* Filnavn;
    QPushButton* Button1; // "&Hent..."
    QPushButton* Button3; // "&OK"
    QPushButton* Button2; // "&Avbryt"

protected:
    void resizeEvent(QResizeEvent* hendelse) override;

private:
    void visFilnavn();
    void settKnapperAktive(bool aktive);

    TData& m_data;
    QString m_filnavn = QStringLiteral("*.bkp");
    Filvelger m_filvelger;
    Sikkerhetskopi::Grenser m_grenser;
    Sikkerhetskopi::Resultat m_resultat;
};
