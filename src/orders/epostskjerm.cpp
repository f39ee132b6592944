/*
 * A dialog that e-mails one invoice or credit note. The constructor builds the message with
 * LagFakturaepost, reads the mail settings and works out whether a password must be typed.
 * SendClick checks the input, asks before a repeat sending, and runs SendEpost on a worker thread
 * through m_watcher, with m_avbryt as the stop flag and a progress callback. ferdig runs on the
 * GUI thread when that finishes: it keeps the password, records the sending and closes the dialog.
 * m_sender marks the time between the two and steers reject and the locked fields. SendPaEpost
 * creates, wires and shows the dialog.
 */
#include "orders/epostskjerm.h"

#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/epostokt.h"
#include "platform/dbfeil.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString tittel = QStringLiteral("Send på e-post");

// Sizes below 1024 are given in bytes, larger ones in kilobytes rounded up: 1023 gives "1023
// byte", 1024 gives "1 kB" and 1025 gives "2 kB".
QString storrelse(qsizetype byte)
{
    return byte < 1024 ? QStringLiteral("%1 byte").arg(byte) : QStringLiteral("%1 kB").arg((byte + 1023) / 1024);
}

} // namespace

// LagFakturaepost may throw std::runtime_error in the member initialisers, before the body runs;
// SendPaEpost catches it.
TEpostskjerm::TEpostskjerm(QWidget* forelder, TData& data, int fakturanr, Epostokt& okt)
    : QDialog(forelder)
    , Til(new QLineEdit(this))
    , Emne(new QLineEdit(this))
    , Melding(new QPlainTextEdit(this))
    , Vedlegg(new QLabel(this))
    , Tidligere(new QLabel(this))
    , Passord(new QLineEdit(this))
    , LagrePassord(new QCheckBox(QStringLiteral("&Lagre passordet i nøkkelringen"), this))
    , Passordforklaring(new QLabel(this))
    , Fremdrift(new QProgressBar(this))
    , Status(new QLabel(this))
    , Send(new QPushButton(QStringLiteral("&Send"), this))
    , Avbryt(new QPushButton(QStringLiteral("Avbryt"), this))
    , m_data(data)
    , m_okt(okt)
    , m_epost(LagFakturaepost(data, fakturanr))
    , m_oppsett(LesEpostOppsett(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini")))
{
    setObjectName(QStringLiteral("EpostSkjerm"));
    setWindowTitle(QStringLiteral("%1 %2 på e-post").arg(m_epost.kreditnota ? QStringLiteral("Send kreditnota") : QStringLiteral("Send faktura"))
                       .arg(fakturanr));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);
    // Each widget gets its member name as its object name, so it can be looked up with findChild.
    for (auto [w, navn] : std::initializer_list<std::pair<QWidget*, const char*>> {
             { Til, "Til" }, { Emne, "Emne" }, { Melding, "Melding" }, { Vedlegg, "Vedlegg" }, { Tidligere, "Tidligere" },
             { Passord, "Passord" }, { LagrePassord, "LagrePassord" }, { Passordforklaring, "Passordforklaring" },
             { Fremdrift, "Fremdrift" }, { Status, "Status" }, { Send, "Send" }, { Avbryt, "Avbryt" } })
        w->setObjectName(QString::fromLatin1(navn));

    Til->setText(m_epost.melding.til);
    Emne->setText(m_epost.melding.emne);
    Melding->setPlainText(m_epost.melding.tekst);
    Melding->setTabChangesFocus(true);
    QStringList vedlegg;
    for (const Epostvedlegg& v : m_epost.melding.vedlegg)
        vedlegg << QStringLiteral("%1 (%2)").arg(v.filnavn, storrelse(v.innhold.size()));
    QString vedleggstekst = vedlegg.join(QLatin1Char('\n'));
    // A note on why the EHF file is left out is placed under the list of attachments.
    if (!m_epost.utenEhf.isEmpty())
        vedleggstekst += QLatin1Char('\n') + m_epost.utenEhf;
    Vedlegg->setText(vedleggstekst);
    Vedlegg->setWordWrap(true);
    if (const std::optional<Utsendelse> sendt = SisteUtsendelse(data, fakturanr))
        Tidligere->setText(UtsendtTekst(*sendt, m_epost.kreditnota));
    Tidligere->setWordWrap(true);
    // The label is hidden unless there is an earlier sending to report.
    Tidligere->setVisible(!Tidligere->text().isEmpty());

    // The password: none for a server without login; the secret store's or this session's when
    // there is one; otherwise asked here, and kept where the machine allows.
    if (!m_oppsett.brukernavn.trimmed().isEmpty()) {
        m_lagretPassord = m_okt.passord(m_oppsett.passordnokkel());
        // The session is tried first; the secret store is read only when this session holds
        // nothing for the key.
        if (m_lagretPassord.isEmpty()) {
            const Nokkelring::Lest lest = Nokkelring::les(m_oppsett.passordnokkel());
            m_nokkelring = lest.utfall;
            m_lagretPassord = lest.hemmelighet;
            if (lest.utfall == Nokkelring::Utfall::IngenNokkelring)
                Passordforklaring->setText(QStringLiteral("Finner ingen nøkkelring på denne maskinen å lagre passordet i (%1). "
                                                          "Passordet huskes til programmet lukkes, og du blir spurt igjen neste gang.")
                                               .arg(lest.feil));
            else if (lest.utfall == Nokkelring::Utfall::Mangler)
                Passordforklaring->setText(QStringLiteral("Passordet til e-postkontoen «%1» er ikke lagret ennå.").arg(m_oppsett.brukernavn));
        }
        // This is also true when the store answered but gave an empty secret. A server without a
        // user name never needs a password.
        m_trengerPassord = m_lagretPassord.isEmpty();
    }
    Passord->setEchoMode(QLineEdit::Password);
    LagrePassord->setChecked(true);
    // The save option is offered only when a store exists but has no entry; with no store, a typed
    // password is kept for this session only.
    LagrePassord->setVisible(m_trengerPassord && m_nokkelring == Nokkelring::Utfall::Mangler);
    Passordforklaring->setWordWrap(true);
    Passord->setVisible(m_trengerPassord);
    Passordforklaring->setVisible(m_trengerPassord);

    Fremdrift->setRange(0, 100);
    Fremdrift->setVisible(false);
    Status->setWordWrap(true);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Status->setVisible(false);
    Send->setDefault(true);
    Avbryt->setAutoDefault(false);

    auto* skjema = new QFormLayout;
    skjema->addRow(QStringLiteral("&Til:"), Til);
    skjema->addRow(QStringLiteral("&Emne:"), Emne);
    skjema->addRow(QStringLiteral("&Melding:"), Melding);
    skjema->addRow(QStringLiteral("Vedlegg:"), Vedlegg);
    if (m_trengerPassord) {
        skjema->addRow(QStringLiteral("&Passord:"), Passord);
        skjema->addRow(QString(), LagrePassord);
        skjema->addRow(QString(), Passordforklaring);
    }
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Send);
    knapper->addWidget(Avbryt);
    auto* hoved = new QVBoxLayout(this);
    hoved->addWidget(Tidligere);
    hoved->addLayout(skjema, 1);
    hoved->addWidget(Fremdrift);
    hoved->addWidget(Status);
    hoved->addLayout(knapper);
    resize(560, 460);

    connect(Send, &QPushButton::clicked, this, Kommando(this, &TEpostskjerm::SendClick));
    connect(Avbryt, &QPushButton::clicked, this, &TEpostskjerm::reject);
    // finished is delivered on the GUI thread, so ferdig may touch the widgets.
    connect(&m_watcher, &QFutureWatcher<SmtpResultat>::finished, this, Kommando(this, &TEpostskjerm::ferdig));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstEpost); }));
}

TEpostskjerm::~TEpostskjerm()
{
    // The thread must not outlive what it reports to.
    m_avbryt = true;
    // The stop flag is set first so that SendEpost can give up early and the wait does not last a
    // whole transfer.
    m_watcher.waitForFinished();
}

void TEpostskjerm::visStatus(const QString& tekst, bool feil)
{
    Status->setText(tekst);
    Status->setStyleSheet(feil ? QStringLiteral("color: #b00000;") : QString());
    Status->setVisible(!tekst.isEmpty());
}

void TEpostskjerm::sperr(bool sender)
{
    // Avbryt stays enabled and gets its label back, because reject changes it to "Avbryter ..."
    // while a stop is pending.
    for (QWidget* w : std::initializer_list<QWidget*> { Til, Emne, Melding, Passord, LagrePassord, Send })
        w->setEnabled(!sender);
    Fremdrift->setVisible(sender);
    Avbryt->setText(QStringLiteral("Avbryt"));
    Avbryt->setEnabled(true);
}

void TEpostskjerm::SendClick()
{
    // Prevents a second sending while one runs, for example from Enter on the default button.
    if (sender())
        return;
    const QString til = Til->text().trimmed();
    // An invalid address stops here: the reason is shown in red in Status and focus moves to the
    // field.
    if (const QString feil = EpostadresseFeil(til); !feil.isEmpty()) {
        visStatus(feil, true);
        Til->setFocus();
        return;
    }
    if (m_trengerPassord && Passord->text().isEmpty()) {
        visStatus(QStringLiteral("Skriv inn passordet til e-postkontoen %1.").arg(m_oppsett.brukernavn), true);
        Passord->setFocus();
        return;
    }
    // An earlier recorded sending is reported and must be confirmed; answering no leaves the
    // dialog as it was.
    if (const std::optional<Utsendelse> sendt = SisteUtsendelse(m_data, m_epost.fakturanr)) {
        if (!Meldinger::sporJaNei(this, tittel, UtsendtTekst(*sendt, m_epost.kreditnota) + QStringLiteral("\nVil du sende den på nytt?")))
            return;
    }
    // The copy carries the edited fields to the thread. Only the address is written back to
    // m_epost, because UtsendelseFor records that address.
    Epostmelding melding = m_epost.melding;
    melding.til = til;
    melding.emne = Emne->text().trimmed();
    melding.tekst = Melding->toPlainText();
    m_epost.melding.til = til;
    // A freshly typed password is used only when one was needed; otherwise the one from the store
    // or session is used.
    const SmtpServer server = m_oppsett.smtpServer(m_trengerPassord ? Passord->text() : m_lagretPassord);

    m_avbryt = false;
    m_sender = true;
    // Starting at -1 makes the first callback differ, even at 0 %, so the bar is updated.
    m_prosent = -1;
    Fremdrift->setValue(0);
    visStatus(QStringLiteral("Sender til %1 ...").arg(til), false);
    sperr(true);
    // The progress comes from the sending thread; the bar is changed on this one, once a percent.
    const auto fremdrift = [this](qint64 sendt, qint64 totalt) {
        if (totalt <= 0)
            return;
        // Example: 2048 of 8192 bytes gives 25. exchange returns the previous percent, so repeated
        // calls within one percent post nothing.
        const int prosent = static_cast<int>(sendt * 100 / totalt);
        if (m_prosent.exchange(prosent) != prosent)
            QMetaObject::invokeMethod(this, [this, prosent] { Fremdrift->setValue(prosent); }, Qt::QueuedConnection);
    };
    // server, melding and fremdrift are copied into the task, while m_avbryt is shared by address;
    // this is why the destructor must wait before the dialog goes.
    m_watcher.setFuture(QtConcurrent::run([server, melding, fremdrift, this] { return SendEpost(server, melding, &m_avbryt, fremdrift); }));
}

void TEpostskjerm::ferdig()
{
    // result() does not block here, because finished has already fired.
    const SmtpResultat resultat = m_watcher.result();
    m_sender = false;
    sperr(false);
    // On failure the fields are open again and nothing is recorded, so the user can correct them
    // and retry.
    if (!resultat.ok()) {
        visStatus(resultat.melding + QStringLiteral("\nFakturaen er ikke registrert som sendt."), true);
        return;
    }
    if (m_trengerPassord) {
        // Kept only once the server has taken it: a mistyped password is never stored.
        bool lagret = false;
        // The password goes into the secret store only when the store had no entry and the box
        // stayed checked. In every other case, including a failed write, it is kept for this
        // session.
        if (m_nokkelring == Nokkelring::Utfall::Mangler && LagrePassord->isChecked())
            lagret = Nokkelring::skriv(m_oppsett.passordnokkel(), Passord->text()) == Nokkelring::Utfall::Ok;
        if (!lagret)
            m_okt.husk(m_oppsett.passordnokkel(), Passord->text());
    }
    const Utsendelse utsendelse = UtsendelseFor(m_epost, resultat);
    // A failed record is reported, but the dialog still emits sendt and closes, because the mail
    // has already left.
    try {
        RegistrerUtsendelse(m_data, utsendelse);
    } catch (const DbFeil& feil) {
        Meldinger::feilMedDetaljer(this, tittel, QStringLiteral("Fakturaen ble sendt, men sendingen kunne ikke registreres."),
                                   feil.melding());
    }
    emit sendt(m_epost.fakturanr, UtsendtTekst(utsendelse, m_epost.kreditnota));
    accept();
}

void TEpostskjerm::reject()
{
    // While the message is on its way, Avbryt stops it; the dialog closes once it has stopped.
    if (sender()) {
        m_avbryt = true;
        Avbryt->setText(QStringLiteral("Avbryter ..."));
        Avbryt->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void SendPaEpost(QWidget* eier, TData& data, int ordrenr, Epostokt& okt, const std::function<void(int)>& etterSending, bool modal)
{
    const int fakturanr = FakturanrFor(data, ordrenr);
    // FakturanrFor gives a number below 1 for an order that has not been invoiced.
    if (fakturanr < 1) {
        Meldinger::info(eier, tittel, QStringLiteral("Ordren er ikke fakturert; bare fakturaer og kreditnotaer sendes på e-post."));
        return;
    }
    TEpostskjerm* skjerm = nullptr;
    try {
        skjerm = new TEpostskjerm(eier, data, fakturanr, okt);
    } catch (const std::runtime_error& feil) {
        Meldinger::info(eier, tittel, QString::fromUtf8(feil.what()));
        return;
    }
    // The dialog is freed when it closes, whether it was shown with exec or with show.
    skjerm->setAttribute(Qt::WA_DeleteOnClose);
    if (etterSending)
        QObject::connect(skjerm, &TEpostskjerm::sendt, skjerm, [etterSending](int nr, const QString&) { etterSending(nr); });
    if (modal)
        skjerm->exec();
    else
        skjerm->show();
}
