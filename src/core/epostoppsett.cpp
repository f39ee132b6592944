/*
 * Reads and writes the e-mail settings in the EPost section of an ini file, and fills in the
 * message template. LesEpostOppsett and SkrivEpostOppsett are counterparts. The template is
 * escaped onto one line by tilEnLinje when written and restored by fraEnLinje when read, while the
 * port, security mode and timeout are brought into range when read. The sender's name and address
 * fall back to the company record when left empty, and EpostOppsettMangler checks the address
 * through that same fallback. FyllMal fills in the template line by line.
 */
#include "core/epostoppsett.h"

#include "core/klientdata.h"
#include "platform/inifil.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString seksjon = QStringLiteral("EPost");

// Line breaks as \n and the backslash as \\, so the text fits on the one line a key has.
QString tilEnLinje(const QString& tekst)
{
    QString s = tekst;
    // CRLF becomes LF first, so no stray carriage return survives. Backslashes are doubled before
    // line breaks turn into "\n"; in the other order, the backslash of each "\n" would be doubled
    // too and would read back as a backslash followed by n.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

QString fraEnLinje(const QString& linje)
{
    QString s;
    for (qsizetype i = 0; i < linje.size(); ++i) {
        // A backslash followed by n gives a line break, and a backslash followed by any other
        // character gives that character, so "\\" gives one backslash. A lone backslash at the end
        // of the line is kept as it is.
        if (linje.at(i) == QLatin1Char('\\') && i + 1 < linje.size()) {
            const QChar neste = linje.at(++i);
            s += neste == QLatin1Char('n') ? QChar(u'\n') : neste;
        } else {
            s += linje.at(i);
        }
    }
    return s;
}

} // namespace

QString EpostOppsett::passordnokkel() const
{
    // The host is trimmed and lowercased, so differences in case or spacing in the server name
    // still give the same key.
    return QStringLiteral("smtp:%1@%2:%3").arg(brukernavn, server.trimmed().toLower()).arg(port);
}

QString EpostOppsett::avsendernavnFor(const RKlientdata& firma) const
{
    return avsendernavn.trimmed().isEmpty() ? firma.navn.trimmed() : avsendernavn.trimmed();
}

QString EpostOppsett::avsenderadresseFor(const RKlientdata& firma) const
{
    return avsenderadresse.trimmed().isEmpty() ? firma.Email.trimmed() : avsenderadresse.trimmed();
}

SmtpServer EpostOppsett::smtpServer(const QString& passord) const
{
    SmtpServer s;
    s.vert = server.trimmed();
    s.port = port;
    s.sikkerhet = sikkerhet;
    s.brukernavn = brukernavn.trimmed();
    s.passord = passord;
    s.tidsfristSekunder = tidsfrist;
    return s;
}

QString StandardMeldingsmal()
{
    return QStringLiteral("Hei,\n\nVedlagt følger {dokument} {nummer} på kr {belop}.\nForfallsdato er {forfall}.\n"
                          "Vennligst benytt KID {kid} ved betaling.\n\nMed vennlig hilsen\n{firma}\n");
}

EpostOppsett LesEpostOppsett(const QString& filsti)
{
    const IniFil ini(filsti);
    EpostOppsett o;
    o.avsendernavn = ini.lesTekst(seksjon, QStringLiteral("Avsendernavn"));
    o.avsenderadresse = ini.lesTekst(seksjon, QStringLiteral("Avsenderadresse"));
    o.server = ini.lesTekst(seksjon, QStringLiteral("Server"));
    const int port = ini.lesTall(seksjon, QStringLiteral("Port"), o.port);
    // A missing or out-of-range port falls back to 587.
    o.port = port >= 1 && port <= 65535 ? port : 587;
    const int sikkerhet = ini.lesTall(seksjon, QStringLiteral("Sikkerhet"), 0);
    // A stored 1 means TLS and 2 means no encryption; any other value, the missing key included,
    // means STARTTLS.
    o.sikkerhet = sikkerhet == 1 ? SmtpSikkerhet::Tls : sikkerhet == 2 ? SmtpSikkerhet::Ingen : SmtpSikkerhet::StartTls;
    o.brukernavn = ini.lesTekst(seksjon, QStringLiteral("Brukernavn"));
    // The timeout is held between 1 and 600 seconds.
    o.tidsfrist = std::clamp(ini.lesTall(seksjon, QStringLiteral("Tidsfrist"), o.tidsfrist), 1, 600);
    const QString mal = ini.lesTekst(seksjon, QStringLiteral("Melding"));
    // An empty stored template reads back as the standard one, so a template saved empty cannot
    // stay empty.
    o.meldingsmal = mal.isEmpty() ? StandardMeldingsmal() : fraEnLinje(mal);
    return o;
}

bool SkrivEpostOppsett(const QString& filsti, const EpostOppsett& o)
{
    IniFil ini(filsti);
    ini.skrivTekst(seksjon, QStringLiteral("Avsendernavn"), o.avsendernavn.trimmed());
    ini.skrivTekst(seksjon, QStringLiteral("Avsenderadresse"), o.avsenderadresse.trimmed());
    ini.skrivTekst(seksjon, QStringLiteral("Server"), o.server.trimmed());
    ini.skrivTall(seksjon, QStringLiteral("Port"), o.port);
    ini.skrivTall(seksjon, QStringLiteral("Sikkerhet"), static_cast<int>(o.sikkerhet));
    ini.skrivTekst(seksjon, QStringLiteral("Brukernavn"), o.brukernavn.trimmed());
    ini.skrivTekst(seksjon, QStringLiteral("Melding"), tilEnLinje(o.meldingsmal));
    ini.skrivTall(seksjon, QStringLiteral("Tidsfrist"), o.tidsfrist);
    return ini.lagre();
}

QString EpostOppsettMangler(const EpostOppsett& o, const RKlientdata& firma)
{
    // The first missing setting is returned as a message for the user. An empty text means the
    // settings can be used.
    if (o.server.trimmed().isEmpty())
        return QStringLiteral("Ingen e-postserver er valgt. Fyll inn serveren under Oppsett, siden E-post.");
    const QString adresse = o.avsenderadresseFor(firma);
    // The address counts as present when it contains an '@'; no other check is made.
    if (adresse.isEmpty() || !adresse.contains(QLatin1Char('@')))
        return QStringLiteral("Ingen avsenderadresse er valgt. Fyll inn avsenderens e-postadresse under Oppsett, siden E-post.");
    return {};
}

QString FyllMal(const QString& mal, const QMap<QString, QString>& verdier)
{
    // A placeholder is a run of lowercase letters, æøå included, inside braces.
    static const QRegularExpression plassholder(QStringLiteral("\\{([a-zæøå]+)\\}"));
    QStringList ut;
    for (const QString& linje : mal.split(QLatin1Char('\n'))) {
        QString fylt;
        qsizetype fra = 0;
        bool tom = false;
        for (auto treff = plassholder.globalMatch(linje); treff.hasNext();) {
            const QRegularExpressionMatch m = treff.next();
            fylt += linje.mid(fra, m.capturedStart() - fra);
            const auto verdi = verdier.constFind(m.captured(1));
            if (verdi == verdier.cend()) {
                fylt += m.captured(); // not ours: left as typed
            } else {
                // A known placeholder whose value is empty marks the whole line for removal. For
                // example, "Vennligst benytt KID {kid} ved betaling." is dropped when there is no
                // KID.
                tom = tom || verdi->isEmpty();
                fylt += *verdi;
            }
            fra = m.capturedEnd();
        }
        // A line that is dropped leaves no blank line behind; the lines that stay keep their
        // order.
        if (!tom)
            ut << fylt + linje.mid(fra);
    }
    return ut.join(QLatin1Char('\n'));
}
