/*
 * Builds the restore dialog and runs the restore. Button1Click puts an archive name into
 * m_filnavn, and visFilnavn shows that name shortened to the label's width. Button3Click asks for
 * confirmation, closes the tables, runs Sikkerhetskopi::hentTilbake under a progress window and
 * keeps its result in m_resultat. On failure the tables are opened again, the buttons are enabled
 * and the message is shown, and the dialog stays open. On success it reports what was restored and
 * closes with accept.
 */
#include "setup/thentsikkerhetskopiskjerm.h"

#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/fildialog.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/fremdriftsvindu.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "setup/stiforkorting.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Used as the window title, the file dialog's title, the progress window's title and the title of
// every message.
const QString tittel = QStringLiteral("Sikkerhetskopi");
}

THentSikkerhetskopiSkjerm::THentSikkerhetskopiSkjerm(TData& data, QWidget* forelder)
    : QDialog(forelder)
    , Filnavn(new QLabel(this))
    , Button1(new QPushButton(QStringLiteral("&Hent..."), this))
    , Button3(new QPushButton(QStringLiteral("&OK"), this))
    , Button2(new QPushButton(QStringLiteral("&Avbryt"), this))
    , m_data(data)
{
    setWindowTitle(tittel);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);

    auto* overskrift = new QLabel(QStringLiteral("Hente tilbake en sikkerhetskopi"), this);
    QFont skrift = overskrift->font();
    skrift.setBold(true);
    skrift.setPointSizeF(skrift.pointSizeF() * 1.3);
    overskrift->setFont(skrift);
    auto* forklaring = new QLabel(QStringLiteral("Klikk på Hent-knappen for å hente en sikkerhetskopi."), this);
    forklaring->setWordWrap(true);
    // Without this, the label's minimum width would follow its full text; visFilnavn shortens the
    // text to whatever width the label actually gets.
    Filnavn->setMinimumWidth(1);

    auto* hentLinje = new QHBoxLayout;
    hentLinje->addWidget(Filnavn, 1);
    hentLinje->addWidget(Button1);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button3);
    knapper->addWidget(Button2);
    auto* hoved = new QVBoxLayout(this);
    hoved->addWidget(overskrift);
    hoved->addWidget(forklaring);
    hoved->addSpacing(6);
    hoved->addLayout(hentLinje);
    hoved->addStretch();
    hoved->addLayout(knapper);

    // Enter means OK, which still asks before anything is overwritten.
    Button3->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, Kommando(this, &THentSikkerhetskopiSkjerm::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &THentSikkerhetskopiSkjerm::Button3Click));
    connect(Button2, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstSikkerhetskopi); }));
    setFixedSize(332, 194);
    // Draws the placeholder or the chosen name now; resizeEvent draws it again whenever the
    // dialog's size changes.
    visFilnavn();
}

void THentSikkerhetskopiSkjerm::settFilnavn(const QString& filnavn)
{
    m_filnavn = filnavn;
    visFilnavn();
}

void THentSikkerhetskopiSkjerm::visFilnavn()
{
    // m_filnavn holds the literal "*.bkp" until a file is chosen. That value shows "Ingen fil
    // valgt" with the label greyed out and no tooltip.
    const bool valgt = m_filnavn != QLatin1String("*.bkp");
    Filnavn->setEnabled(valgt);
    Filnavn->setText(valgt ? KortetSti(m_filnavn, Filnavn->fontMetrics(), Filnavn->width())
                           : QStringLiteral("Ingen fil valgt"));
    // The label may show a shortened path, so the tooltip carries the whole path.
    Filnavn->setToolTip(valgt ? QDir::toNativeSeparators(m_filnavn) : QString());
}

void THentSikkerhetskopiSkjerm::resizeEvent(QResizeEvent* hendelse)
{
    // The shortened text depends on the label's width, so it is redrawn after the base class has
    // handled the new size.
    QDialog::resizeEvent(hendelse);
    visFilnavn();
}

void THentSikkerhetskopiSkjerm::Button1Click()
{
    // The file need not exist: a name that leads nowhere restores nothing.
    const QString fil = m_filvelger
        ? m_filvelger(this)
        : Fildialog::apneFil(this, tittel, Sikkerhetskopi::filfilter(), QDir::homePath(), m_filnavn, false)
              .value_or(QString());
    // An empty name (dialog cancelled, or the test chooser returned nothing) keeps the earlier
    // choice.
    if (!fil.isEmpty())
        settFilnavn(fil);
}

// All three buttons, Avbryt included, go off while a restore runs, and come back only on the
// failure path.
void THentSikkerhetskopiSkjerm::settKnapperAktive(bool aktive)
{
    Button1->setEnabled(aktive);
    Button2->setEnabled(aktive);
    Button3->setEnabled(aktive);
}

void THentSikkerhetskopiSkjerm::Button3Click()
{
    // Answering No returns with the tables still open and nothing changed.
    if (!Meldinger::sporJaNei(this, tittel,
                              QStringLiteral("Alle dine lagrede data vil bli skrevet over av sikkerhetskopien.\r"
                                             "Er du helt sikker på at du vil hente tilbake sikkerhetskopien?")))
        return;
    settKnapperAktive(false);
    // The tables stay closed from here on; the failure path below opens them again, and on success
    // the caller's start-up procedure does.
    m_data.CloseTables();
    // Read, checked and switched on a thread of its own: the window repaints, the progress
    // moves, and Avbryt stops it while nothing has been changed yet.
    const QString katalog = m_data.tilstand().Datakatalog;
    // The lambda captures katalog, m_filnavn and m_grenser by reference. The result is kept in
    // m_resultat so that resultat() can report it to the caller and to tests.
    m_resultat = KjorMedFremdrift<Sikkerhetskopi::Resultat>(
        this, tittel, QStringLiteral("Henter tilbake sikkerhetskopien ..."), true, [&](const Fremdrift& fremdrift) {
            return Sikkerhetskopi::hentTilbake(katalog, m_filnavn, m_grenser, QDateTime::currentDateTime(), {}, fremdrift);
        });

    if (!m_resultat.ok) {
        // Nothing was replaced: the program goes on with the data it had.
        try {
            // If reopening throws, the error is shown, but the buttons are still enabled and the
            // restore's own message still follows.
            m_data.OpenTables();
        } catch (const std::exception& feil) {
            Meldinger::visUnntak(this, feil);
        }
        settKnapperAktive(true);
        // A cancel is reported as information. A failure is shown as a plain error, or with
        // details when detaljer is not empty.
        if (m_resultat.avbrutt)
            Meldinger::info(this, tittel, m_resultat.melding);
        else if (m_resultat.detaljer.isEmpty())
            Meldinger::feil(this, tittel, m_resultat.melding);
        else
            Meldinger::feilMedDetaljer(this, tittel, m_resultat.melding, m_resultat.detaljer);
        return;
    }
    // A result that is ok but with hentet false closes the dialog with accept and no message.
    if (m_resultat.hentet) {
        QString tekst = QStringLiteral("Sikkerhetskopien er hentet tilbake.");
        // forrigeKopi, when set, is where the data from before the restore was saved; the message
        // also names how many such copies are kept.
        if (!m_resultat.forrigeKopi.isEmpty())
            tekst += QStringLiteral("\rDataene slik de var før, er lagret i\r")
                + QDir::toNativeSeparators(m_resultat.forrigeKopi)
                + QStringLiteral("\rKornavik beholder de %1 siste slike kopiene i den mappen.").arg(Sikkerhetskopi::BeholdteKopier);
        // utelatt lists the archive's entries that were not restored; oppramsing joins them into
        // one sentence.
        if (!m_resultat.utelatt.isEmpty())
            tekst += QStringLiteral("\rFiler i arkivet som ikke hører til Kornavik, er ikke hentet: ")
                + Sikkerhetskopi::oppramsing(m_resultat.utelatt) + QLatin1Char('.');
        Meldinger::info(this, tittel, tekst);
    }
    // Accepting lets the caller run its start-up procedure, which opens the restored tables.
    accept();
}
