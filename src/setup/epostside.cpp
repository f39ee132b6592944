/*
 * Setup page for outgoing mail. settEpost loads an EpostOppsett and the company's name and
 * address, epost() builds a new one on top of what was loaded, and nyttPassord gives the typed
 * password separately. The test button checks the settings, takes the password from the box or the
 * keyring, and runs SendEpost on a worker thread through QtConcurrent. m_watcher brings the result
 * back to proveFerdig on the GUI thread; m_sender and m_avbryt are the state the page shares with
 * that run.
 */
#include "setup/epostside.h"

#include "core/klientdata.h"
#include "platform/nokkelring.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The ports the three choices usually go with, proposed when the choice changes.
constexpr int vanligPort[] = { 587, 465, 25 };

} // namespace

TEpostside::TEpostside(QWidget* forelder)
    : QWidget(forelder)
    , Avsendernavn(new QLineEdit(this))
    , Avsenderadresse(new QLineEdit(this))
    , Server(new QLineEdit(this))
    , Port(new QSpinBox(this))
    , Sikkerhet(new QComboBox(this))
    , Advarsel(new QLabel(this))
    , Brukernavn(new QLineEdit(this))
    , Passord(new QLineEdit(this))
    , Meldingstekst(new QPlainTextEdit(this))
    , SendProve(new QPushButton(QStringLiteral("Send en &prøve"), this))
    , Proveresultat(new QLabel(this))
{
    for (auto [w, navn] : std::initializer_list<std::pair<QWidget*, const char*>> {
             { Avsendernavn, "EpostAvsendernavn" }, { Avsenderadresse, "EpostAvsenderadresse" }, { Server, "EpostServer" },
             { Port, "EpostPort" }, { Sikkerhet, "EpostSikkerhet" }, { Advarsel, "EpostAdvarsel" },
             { Brukernavn, "EpostBrukernavn" }, { Passord, "EpostPassord" }, { Meldingstekst, "EpostMeldingstekst" },
             { SendProve, "EpostSendProve" }, { Proveresultat, "EpostProveresultat" } })
        w->setObjectName(QString::fromLatin1(navn));
    // The full TCP port range; 0 is not accepted.
    Port->setRange(1, 65535);
    // Item order matters: epost() and settEpost cast the index to and from SmtpSikkerhet, and
    // vanligPort is indexed by it (STARTTLS 587, TLS 465, none 25).
    Sikkerhet->addItems({ QStringLiteral("STARTTLS"), QStringLiteral("TLS"), QStringLiteral("Ingen kryptering") });
    Advarsel->setText(QStringLiteral("Uten kryptering kan passordet og fakturaene leses av andre på veien."));
    Advarsel->setStyleSheet(QStringLiteral("color: #b00000;"));
    Advarsel->setWordWrap(true);
    Advarsel->setVisible(false);
    Passord->setEchoMode(QLineEdit::Password);
    // Tab leaves the message box instead of typing a tab character.
    Meldingstekst->setTabChangesFocus(true);
    Meldingstekst->setFixedHeight(110);
    auto* plassholdere = new QLabel(QStringLiteral("{dokument} {nummer} {belop} {forfall} {kid} {kunde} {firma} fylles inn. "
                                                   "En linje med {forfall} eller {kid} tas bort når fakturaen ikke har dem."),
                                    this);
    plassholdere->setWordWrap(true);
    Proveresultat->setWordWrap(true);
    // Lets the user select and copy the server's answer or the error text.
    Proveresultat->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* skjema = new QFormLayout;
    skjema->setVerticalSpacing(4);
    const auto rad = [&](const QString& tekst, QWidget* felt) {
        auto* ledetekst = new QLabel(tekst, this);
        ledetekst->setBuddy(felt);
        skjema->addRow(ledetekst, felt);
    };
    rad(QStringLiteral("Avsender&navn:"), Avsendernavn);
    rad(QStringLiteral("Avsender&adresse:"), Avsenderadresse);
    auto* serverlinje = new QHBoxLayout;
    serverlinje->addWidget(Server, 1);
    auto* portetikett = new QLabel(QStringLiteral("P&ort:"), this);
    portetikett->setBuddy(Port);
    serverlinje->addWidget(portetikett);
    serverlinje->addWidget(Port);
    serverlinje->addWidget(Sikkerhet);
    auto* serveretikett = new QLabel(QStringLiteral("&Server:"), this);
    serveretikett->setBuddy(Server);
    skjema->addRow(serveretikett, serverlinje);
    skjema->addRow(QString(), Advarsel);
    rad(QStringLiteral("&Brukernavn:"), Brukernavn);
    rad(QStringLiteral("Pass&ord:"), Passord);
    rad(QStringLiteral("&Meldingstekst:"), Meldingstekst);
    skjema->addRow(QString(), plassholdere);
    auto* prove = new QHBoxLayout;
    prove->addWidget(SendProve);
    prove->addWidget(Proveresultat, 1);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->addLayout(skjema);
    oppsett->addLayout(prove);
    oppsett->addStretch();

    // activated fires only on a user's choice, so the port follows the user and not settEpost's
    // setCurrentIndex. currentIndexChanged fires for both, so the warning also matches a loaded
    // setting.
    connect(Sikkerhet, &QComboBox::activated, this, &TEpostside::sikkerhetEndret);
    connect(Sikkerhet, &QComboBox::currentIndexChanged, this,
            [this](int valg) { Advarsel->setVisible(valg == static_cast<int>(SmtpSikkerhet::Ingen)); });
    connect(SendProve, &QPushButton::clicked, this, &TEpostside::SendProveClick);
    connect(&m_watcher, &QFutureWatcher<SmtpResultat>::finished, this, &TEpostside::proveFerdig);
}

TEpostside::~TEpostside()
{
    // Raises the stop flag handed to SendEpost, then waits for the run to end before the members
    // go, because its lambda holds this and the flag's address.
    m_avbryt = true;
    m_watcher.waitForFinished();
}

void TEpostside::settEpost(const EpostOppsett& o, const QString& firmanavn, const QString& firmaadresse, bool harPassord)
{
    // Kept so that epost() can carry over the keys this page does not show.
    m_lest = o;
    m_firmanavn = firmanavn;
    m_firmaadresse = firmaadresse;
    Avsendernavn->setText(o.avsendernavn);
    Avsendernavn->setPlaceholderText(firmanavn);
    Avsenderadresse->setText(o.avsenderadresse);
    Avsenderadresse->setPlaceholderText(firmaadresse);
    Server->setText(o.server);
    Port->setValue(o.port);
    Sikkerhet->setCurrentIndex(static_cast<int>(o.sikkerhet));
    Brukernavn->setText(o.brukernavn);
    // The box is always emptied, and an empty box means the stored password is left alone; the
    // placeholder says whether one exists.
    Passord->clear();
    Passord->setPlaceholderText(harPassord ? QStringLiteral("lagret i nøkkelringen") : QString());
    Meldingstekst->setPlainText(o.meldingsmal);
}

EpostOppsett TEpostside::epost() const
{
    // Starting from m_lest keeps the keys the page does not show; the message text is taken
    // untrimmed, unlike the other fields.
    EpostOppsett o = m_lest;
    o.avsendernavn = Avsendernavn->text().trimmed();
    o.avsenderadresse = Avsenderadresse->text().trimmed();
    o.server = Server->text().trimmed();
    o.port = Port->value();
    o.sikkerhet = static_cast<SmtpSikkerhet>(Sikkerhet->currentIndex());
    o.brukernavn = Brukernavn->text().trimmed();
    o.meldingsmal = Meldingstekst->toPlainText();
    return o;
}

QString TEpostside::nyttPassord() const
{
    return Passord->text();
}

void TEpostside::sikkerhetEndret(int valg)
{
    // A port that was the usual one for the choice before follows the new choice.
    for (const int vanlig : vanligPort)
        if (Port->value() == vanlig && valg >= 0 && valg < 3) {
            Port->setValue(vanligPort[valg]);
            break;
        }
}

void TEpostside::SendProveClick()
{
    // Ignores clicks while a test is under way: m_sender is set below and cleared in proveFerdig,
    // and the button is disabled for the same span.
    if (sender())
        return;
    // A client record holding only the page's company name and address, used by the check and by
    // the sender fallbacks when no sender is typed.
    RKlientdata firma;
    firma.navn = m_firmanavn;
    firma.Email = m_firmaadresse;
    const EpostOppsett o = epost();
    if (const QString mangler = EpostOppsettMangler(o, firma); !mangler.isEmpty()) {
        Proveresultat->setText(mangler);
        return;
    }
    QString passord = nyttPassord();
    // With no username no login is needed, so an empty password is passed on. With a username, an
    // untyped password comes from the keyring under the account's key, and any outcome but Ok
    // stops here.
    if (passord.isEmpty() && !o.brukernavn.isEmpty()) {
        const Nokkelring::Lest lest = Nokkelring::les(o.passordnokkel());
        if (lest.utfall != Nokkelring::Utfall::Ok) {
            Proveresultat->setText(QStringLiteral("Skriv inn passordet først."));
            Passord->setFocus();
            return;
        }
        passord = lest.hemmelighet;
    }
    Epostmelding melding;
    melding.avsendernavn = o.avsendernavnFor(firma);
    melding.avsenderadresse = o.avsenderadresseFor(firma);
    // The test goes to the sender's own address.
    melding.til = melding.avsenderadresse;
    melding.emne = QStringLiteral("Prøve fra Kornavik");
    melding.tekst = QStringLiteral("Denne meldingen ble sendt fra oppsettet i Kornavik for å prøve e-postinnstillingene.\n");
    const SmtpServer server = o.smtpServer(passord);
    Proveresultat->setText(QStringLiteral("Sender en prøve til %1 ...").arg(melding.til));
    SendProve->setEnabled(false);
    m_sender = true;
    m_avbryt = false;
    // server and melding are captured by value, so the worker touches no widget. m_avbryt is
    // cleared first so that an earlier stop does not end this run.
    m_watcher.setFuture(QtConcurrent::run([server, melding, this] { return SendEpost(server, melding, &m_avbryt); }));
}

void TEpostside::proveFerdig()
{
    // Runs on the GUI thread once the future finishes; it re-enables the button and clears
    // m_sender before showing the server's reply or the error.
    SendProve->setEnabled(true);
    m_sender = false;
    const SmtpResultat r = m_watcher.result();
    if (r.ok())
        Proveresultat->setText(QStringLiteral("Prøven er sendt. Serveren svarte: «%1».").arg(r.svar));
    else
        Proveresultat->setText(r.melding);
}
