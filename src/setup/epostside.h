#pragma once

#include "core/epostoppsett.h"
#include "platform/smtpsending.h"

#include <QFutureWatcher>
#include <QWidget>

#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The setup dialog's page "E-post": the sender, the user's own mail server and its login, and
// the text the invoices' messages start from. The password is typed here and kept in the
// desktop's secret store, never in oppsett.ini; "Send en prøve" sends a message to the sender's
// own address on a thread of its own and shows the server's answer.
class TEpostside : public QWidget {
    Q_OBJECT

public:
    explicit TEpostside(QWidget* forelder = nullptr);
    ~TEpostside() override;

    // `firma` gives the sender shown until another is typed; `harPassord` says whether the
    // secret store holds one for the account.
    void settEpost(const EpostOppsett& oppsett, const QString& firmanavn, const QString& firmaadresse, bool harPassord);
    EpostOppsett epost() const;
    // What was typed in the password box; empty when it was left alone.
    QString nyttPassord() const;

    void SendProveClick();
    // From the click until the answer is shown.
    bool sender() const { return m_sender; }

    QLineEdit* Avsendernavn;
    QLineEdit* Avsenderadresse;
    QLineEdit* Server;
    QSpinBox* Port;
    QComboBox* Sikkerhet;
    QLabel* Advarsel;
    QLineEdit* Brukernavn;
    QLineEdit* Passord;
    QPlainTextEdit* Meldingstekst;
    QPushButton* SendProve;
    QLabel* Proveresultat;

private:
    void sikkerhetEndret(int valg);
    void proveFerdig();

    EpostOppsett m_lest; // what the page was given: the keys the page does not show come from it
    QString m_firmanavn;
    QString m_firmaadresse;
    bool m_sender = false;
    std::atomic_bool m_avbryt { false };
    QFutureWatcher<SmtpResultat> m_watcher;
};
