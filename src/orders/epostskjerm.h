#pragma once

#include "orders/fakturaepost.h"
#include "platform/nokkelring.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>

class Epostokt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TData;

// "Send på e-post": one invoice to its customer, the address, subject and text editable, the
// attachments listed. Shown without blocking the main window: the message goes on a thread of its
// own, with its progress here and Avbryt to stop it. A message the server took is recorded and
// the dialog closes (sendt() says so); a failure is told here in Norwegian, nothing is recorded,
// and the dialog stays so the user can mend and try again.
class TEpostskjerm : public QDialog {
    Q_OBJECT

public:
    // Throws std::runtime_error (Norwegian) when the invoice cannot be made ready (see
    // LagFakturaepost).
    TEpostskjerm(QWidget* forelder, TData& data, int fakturanr, Epostokt& okt);
    ~TEpostskjerm() override;

    void SendClick();
    // From Send until the outcome has been told here.
    bool sender() const { return m_sender; }

    QLineEdit* Til;
    QLineEdit* Emne;
    QPlainTextEdit* Melding;
    QLabel* Vedlegg;
    QLabel* Tidligere; // when and to whom it was sent before
    QLineEdit* Passord;
    QCheckBox* LagrePassord;
    QLabel* Passordforklaring;
    QProgressBar* Fremdrift;
    QLabel* Status;
    QPushButton* Send;
    QPushButton* Avbryt;

signals:
    void sendt(int fakturanr, const QString& tekst);

protected:
    void reject() override;

private:
    void ferdig();
    void visStatus(const QString& tekst, bool feil);
    void sperr(bool sender);

    TData& m_data;
    Epostokt& m_okt;
    Fakturaepost m_epost;
    EpostOppsett m_oppsett;
    Nokkelring::Utfall m_nokkelring = Nokkelring::Utfall::Ok;
    QString m_lagretPassord; // from the secret store or this session
    bool m_trengerPassord = false;
    bool m_sender = false;
    std::atomic_bool m_avbryt { false };
    std::atomic_int m_prosent { -1 };
    QFutureWatcher<SmtpResultat> m_watcher;
};

// From a list or the editor: the dialog for the invoice of order `ordrenr`, shown without
// blocking and freed when closed, or a box saying why it cannot be sent (an order not invoiced,
// settings without a server). `etterSending` runs after a message was sent and recorded.
// `modal` shows it over a dialog that is itself modal (the editor), which must not close under it.
void SendPaEpost(QWidget* eier, TData& data, int ordrenr, Epostokt& okt, const std::function<void(int fakturanr)>& etterSending = {},
                 bool modal = false);
