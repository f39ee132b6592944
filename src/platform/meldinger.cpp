/*
 * Shows every message box and input box, or, while a SkriptetSvar object lives, hands each request
 * to that object instead. The active script is one global pointer, set by the SkriptetSvar
 * constructor and cleared by its destructor, and vis, inputBox and pip check it on every call. A
 * real message box turns Knapper into a list of Svar, gives each a Norwegian text and a Qt role,
 * picks the default and Esc buttons, and maps the clicked button back to a Svar. The scripted path
 * records each request and hands out queued answers first in, first out, checking each against the
 * box's buttons.
 */
#include "platform/meldinger.h"

#include "platform/dbfeil.h"
#include "platform/tekstboks.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <stdexcept>

namespace Meldinger {

namespace {

// Null when no script is active; at most one object can set it, since the constructor throws while
// it is set.
SkriptetSvar* g_aktivtSkript = nullptr;

// Also the list taSvar checks a scripted answer against, and its first entry is the fallback
// default; the return after the switch serves only a value outside the enumerators.
QList<Svar> knapperI(Knapper knapper)
{
    switch (knapper) {
    case Knapper::Ok:
        return {Svar::Ok};
    case Knapper::OkAvbryt:
        return {Svar::Ok, Svar::Avbryt};
    case Knapper::JaNei:
        return {Svar::Ja, Svar::Nei};
    case Knapper::JaNeiAvbryt:
        return {Svar::Ja, Svar::Nei, Svar::Avbryt};
    }
    return {Svar::Ok};
}

// Esc gives the cautious answer: Nei for Ja/Nei, Avbryt wherever the box has it, and Ok when that
// is the only button.
Svar escSvar(Knapper knapper)
{
    switch (knapper) {
    case Knapper::Ok:
        return Svar::Ok;
    case Knapper::JaNei:
        return Svar::Nei;
    case Knapper::OkAvbryt:
    case Knapper::JaNeiAvbryt:
        return Svar::Avbryt;
    }
    return Svar::Ok;
}

// The '&' makes the following letter the button's Alt shortcut and is not itself shown.
QString knappetekst(Svar svar)
{
    switch (svar) {
    case Svar::Ok:
        return QStringLiteral("&OK");
    case Svar::Avbryt:
        return QStringLiteral("Avbryt");
    case Svar::Ja:
        return QStringLiteral("&Ja");
    case Svar::Nei:
        return QStringLiteral("&Nei");
    }
    return {};
}

// The role decides where the platform style puts each button in the row.
QMessageBox::ButtonRole knapperolle(Svar svar)
{
    switch (svar) {
    case Svar::Ok:
        return QMessageBox::AcceptRole;
    case Svar::Avbryt:
        return QMessageBox::RejectRole;
    case Svar::Ja:
        return QMessageBox::YesRole;
    case Svar::Nei:
        return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon qtIkon(Ikon ikon)
{
    switch (ikon) {
    case Ikon::Ingen:
        return QMessageBox::NoIcon;
    case Ikon::Informasjon:
        return QMessageBox::Information;
    case Ikon::Advarsel:
        return QMessageBox::Warning;
    case Ikon::Feil:
        return QMessageBox::Critical;
    case Ikon::Sporsmal:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Used only in the text of the logic_error that taSvar throws for an answer that is not one of the
// box's buttons.
QString svarnavn(Svar svar)
{
    switch (svar) {
    case Svar::Ok:
        return QStringLiteral("Ok");
    case Svar::Avbryt:
        return QStringLiteral("Avbryt");
    case Svar::Ja:
        return QStringLiteral("Ja");
    case Svar::Nei:
        return QStringLiteral("Nei");
    }
    return {};
}

// Qt names the details button of a message box itself, in English, each time it is toggled; this
// gives it the Norwegian names.
class Detaljknapptekster : public QTranslator {
public:
    using QTranslator::QTranslator;
    // It loads no file and keeps its two texts in code, so it reports that it has translations.
    bool isEmpty() const override { return false; }
    QString translate(const char* kontekst, const char* kilde, const char*, int) const override
    {
        // An empty string lets the next installed translator answer, or leaves Qt's source text.
        if (qstrcmp(kontekst, "QMessageBox") != 0)
            return {};
        if (qstrcmp(kilde, "Show Details...") == 0)
            return QStringLiteral("Vis detaljer...");
        if (qstrcmp(kilde, "Hide Details...") == 0)
            return QStringLiteral("Skjul detaljer...");
        return {};
    }
};

void norskDetaljknapp()
{
    // Installed once per process, on the first box with details, and parented to the application
    // object so it lives as long as the application.
    static const bool installert = [] {
        return QCoreApplication::installTranslator(new Detaljknapptekster(QCoreApplication::instance()));
    }();
    Q_UNUSED(installert);
}

// Texts are written with "\r" or "\r\n" between lines in places; a label breaks lines on "\n".
QString medLinjeskift(QString tekst)
{
    // "\r\n" must go before a lone "\r": "a\r\nb" becomes "a\nb", while the other order would give
    // "a\n\nb".
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return tekst;
}

Svar visEkteBoks(QWidget* forelder, const Melding& melding)
{
    QMessageBox boks(forelder);
    boks.setWindowTitle(melding.tittel);
    // Plain text, so a "<" in an engine message is shown as it stands and not read as HTML.
    boks.setTextFormat(Qt::PlainText);
    boks.setText(medLinjeskift(melding.tekst));
    boks.setIcon(qtIkon(melding.ikon));
    if (!melding.detaljer.isEmpty()) {
        norskDetaljknapp();
        boks.setDetailedText(medLinjeskift(melding.detaljer));
    }

    const QList<Svar> svarliste = knapperI(melding.knapper);
    // Example: Knapper::Ok with standard Nei gives svarliste {Ok}, which lacks Nei, so Ok becomes
    // the default.
    const Svar standard = svarliste.contains(melding.standard) ? melding.standard : svarliste.first();
    const Svar vedEsc = escSvar(melding.knapper);

    // Each button is paired with its answer, since clickedButton() gives back only the pointer.
    QList<QPair<QPushButton*, Svar>> knapper;
    for (const Svar svar : svarliste) {
        QPushButton* knapp = boks.addButton(knappetekst(svar), knapperolle(svar));
        knapper.append({knapp, svar});
        if (svar == standard)
            boks.setDefaultButton(knapp);
        if (svar == vedEsc)
            boks.setEscapeButton(knapp);
    }

    boks.exec();
    for (const auto& [knapp, svar] : std::as_const(knapper)) {
        if (boks.clickedButton() == knapp)
            return svar;
    }
    // A close that matches none of the added buttons counts as Esc.
    return vedEsc;
}

} // namespace

Svar vis(QWidget* forelder, const QString& tittel, const QString& tekst, Ikon ikon,
         Knapper knapper, Svar standard, const QString& detaljer)
{
    const Melding melding{tittel, tekst, ikon, knapper, standard, detaljer};
    // In a test no window appears; taSvar records the request and returns the next queued answer
    // or throws.
    if (SkriptetSvar* skript = SkriptetSvar::aktiv())
        return skript->taSvar(melding);
    return visEkteBoks(forelder, melding);
}

bool sporJaNei(QWidget* forelder, const QString& tittel, const QString& tekst)
{
    // Enter on this box answers Nei, so the result is true only when Ja is chosen.
    return vis(forelder, tittel, tekst, Ikon::Sporsmal, Knapper::JaNei, Svar::Nei) == Svar::Ja;
}

void advarsel(QWidget* forelder, const QString& tittel, const QString& tekst)
{
    vis(forelder, tittel, tekst, Ikon::Advarsel, Knapper::Ok, Svar::Ok);
}

void info(QWidget* forelder, const QString& tittel, const QString& tekst)
{
    vis(forelder, tittel, tekst, Ikon::Informasjon, Knapper::Ok, Svar::Ok);
}

void feil(QWidget* forelder, const QString& tittel, const QString& tekst)
{
    vis(forelder, tittel, tekst, Ikon::Feil, Knapper::Ok, Svar::Ok);
}

void feilMedDetaljer(QWidget* forelder, const QString& tittel, const QString& tekst, const QString& detaljer)
{
    vis(forelder, tittel, tekst, Ikon::Feil, Knapper::Ok, Svar::Ok, detaljer);
}

void visUnntak(QWidget* forelder, const std::exception& unntak)
{
    const QString tittel = QStringLiteral("Feil");
    if (const auto* dbfeil = dynamic_cast<const DbFeil*>(&unntak)) {
        // Busy is tested before read-only, so an error that reports both shows the busy text.
        const QString tekst = dbfeil->erOpptatt()
            ? QStringLiteral("Tabellene er i bruk av et annet program. Lukk det andre programmet og prøv igjen.")
            : dbfeil->erSkrivebeskyttet()
            ? QStringLiteral("Datakatalogen er skrivebeskyttet: endringen ble ikke lagret.")
            : QStringLiteral("Kommandoen ble avbrutt av en feil i tabellene.");
        feilMedDetaljer(forelder, tittel, tekst, dbfeil->melding());
        return;
    }
    // The bytes of what() are read as UTF-8.
    feil(forelder, tittel, QString::fromUtf8(unntak.what()));
}

std::optional<QString> inputBox(QWidget* forelder, const QString& tittel,
                                const QString& ledetekst, const QString& standard)
{
    const Inndata inndata{tittel, ledetekst, standard};
    if (SkriptetSvar* skript = SkriptetSvar::aktiv())
        return skript->taTekst(inndata);

    QInputDialog boks(forelder);
    boks.setInputMode(QInputDialog::TextInput);
    boks.setWindowTitle(tittel);
    boks.setLabelText(medLinjeskift(ledetekst));
    boks.setTextValue(standard);
    // The line edit is looked up inside the dialog; if there is none, the box is shown unchanged.
    if (auto* linje = boks.findChild<QLineEdit*>())
        Tekstboks::gjorEnLinje(linje);
    boks.setOkButtonText(QStringLiteral("&OK"));
    boks.setCancelButtonText(QStringLiteral("Avbryt"));
    // Esc and the close box also reject; an accepted empty field returns an empty string, not
    // nullopt.
    if (boks.exec() != QDialog::Accepted)
        return std::nullopt;
    return boks.textValue();
}

void pip()
{
    if (SkriptetSvar* skript = SkriptetSvar::aktiv()) {
        skript->registrerPip();
        return;
    }
    QApplication::beep();
}

SkriptetSvar::SkriptetSvar()
{
    // Throwing before the pointer is set leaves the first script active, and the failed object's
    // destructor never runs, so it cannot clear the pointer.
    if (g_aktivtSkript)
        throw std::logic_error("Meldinger::SkriptetSvar: et skript er allerede aktivt");
    g_aktivtSkript = this;
}

SkriptetSvar::~SkriptetSvar()
{
    g_aktivtSkript = nullptr;
}

void SkriptetSvar::svar(Svar svar)
{
    m_svar.append(svar);
}

void SkriptetSvar::tekst(std::optional<QString> tekst)
{
    m_tekster.append(std::move(tekst));
}

const QList<Melding>& SkriptetSvar::meldinger() const
{
    return m_meldinger;
}

const QList<Inndata>& SkriptetSvar::inndata() const
{
    return m_inndata;
}

int SkriptetSvar::antallPip() const
{
    return m_pip;
}

int SkriptetSvar::ubrukteSvar() const
{
    // Both queues counted together; zero after a test means every scripted answer was used.
    return static_cast<int>(m_svar.size() + m_tekster.size());
}

void SkriptetSvar::nullstill()
{
    m_meldinger.clear();
    m_inndata.clear();
    m_pip = 0;
}

Svar SkriptetSvar::taSvar(const Melding& melding)
{
    // Recorded before the checks, so a box that throws still appears in meldinger().
    m_meldinger.append(melding);
    const QString hva = QStringLiteral("meldingsboks \"%1\": \"%2\"").arg(melding.tittel, melding.tekst);
    if (m_svar.isEmpty())
        throw std::logic_error(("Meldinger::SkriptetSvar: intet svar skriptet for " + hva).toStdString());
    // First queued, first used: after svar(Ja) then svar(Nei), the first box gets Ja.
    const Svar svar = m_svar.takeFirst();
    // The answer is already taken off the queue when this throws. Example: a Ja/Nei box with Ok
    // queued throws "svaret Ok er ikke en knapp i …".
    if (!knapperI(melding.knapper).contains(svar)) {
        throw std::logic_error(("Meldinger::SkriptetSvar: svaret " + svarnavn(svar)
                                + " er ikke en knapp i " + hva).toStdString());
    }
    return svar;
}

std::optional<QString> SkriptetSvar::taTekst(const Inndata& inndata)
{
    // Recorded before the check, as in taSvar.
    m_inndata.append(inndata);
    if (m_tekster.isEmpty()) {
        throw std::logic_error(QStringLiteral("Meldinger::SkriptetSvar: ingen tekst skriptet for inndataboks \"%1\": \"%2\"")
                                   .arg(inndata.tittel, inndata.ledetekst)
                                   .toStdString());
    }
    // A queued nullopt comes back as nullopt, just as cancelling the real box would.
    return m_tekster.takeFirst();
}

void SkriptetSvar::registrerPip()
{
    ++m_pip;
}

SkriptetSvar* SkriptetSvar::aktiv()
{
    return g_aktivtSkript;
}

} // namespace Meldinger
