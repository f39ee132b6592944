/*
 * Holds an INI file as its list of lines: the constructor decodes and splits the file once,
 * lookups walk those lines section by section with case-insensitive names, and writes change or
 * insert single lines so that all other lines stay as they were. Nothing reaches the disk until
 * lagre joins the lines with the file's own line end and replaces the file in one step through
 * QSaveFile.
 */
#include "platform/inifil.h"
#include "platform/lagrefil.h"

#include "platform/tekstkoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

bool erKommentar(const QString& trimmet)
{
    return trimmet.startsWith(QLatin1Char(';')) || trimmet.startsWith(QLatin1Char('#'));
}

// "[Navn]" gives "Navn"; anything after the closing bracket is ignored, as Windows does.
bool lesOverskrift(const QString& linje, QString* navn)
{
    const QString trimmet = linje.trimmed();
    if (!trimmet.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype slutt = trimmet.indexOf(QLatin1Char(']'));
    if (slutt < 0)
        return false;
    *navn = trimmet.mid(1, slutt - 1).trimmed();
    return true;
}

bool lesNokkel(const QString& linje, QString* nokkel, QString* verdi)
{
    const QString trimmet = linje.trimmed();
    // Headers are refused here so that a line such as "[x=1" is never read as a key.
    if (trimmet.isEmpty() || erKommentar(trimmet) || trimmet.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype likhet = trimmet.indexOf(QLatin1Char('='));
    // A line starting with '=' has no key and is skipped.
    if (likhet <= 0)
        return false;
    *nokkel = trimmet.left(likhet).trimmed();
    *verdi = trimmet.mid(likhet + 1).trimmed();
    return !nokkel->isEmpty();
}

bool sammeNavn(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString utenLinjeskift(QString verdi)
{
    // \r\n is tried before \r, so a Windows line break becomes one blank, not two.
    static const QRegularExpression linjeskift(QStringLiteral("\r\n|\r|\n"));
    return verdi.replace(linjeskift, QStringLiteral(" "));
}

} // namespace

IniFil::IniFil(const QString& filsti)
    : m_filsti(filsti)
{
    QFile fil(filsti);
    if (!fil.exists())
        return;
    // An existing file that cannot be opened is marked, so lagre refuses to overwrite what it
    // could not read.
    if (!fil.open(QIODevice::ReadOnly)) {
        m_ulesbar = true;
        return;
    }
    const QString tekst = Tekstkoding::dekod(fil.readAll());
    // One CRLF anywhere makes the whole file be written back with CRLF.
    m_crlf = tekst.contains(QStringLiteral("\r\n"));
    static const QRegularExpression linjeskift(QStringLiteral("\r\n|\r|\n"));
    m_linjer = tekst.split(linjeskift);
    // Without this, a file ending in a line break would gain an empty last line, and each save
    // would add one more.
    if (!m_linjer.isEmpty() && m_linjer.constLast().isEmpty())
        m_linjer.removeLast();
}

QString IniFil::filsti() const
{
    return m_filsti;
}

QString IniFil::lesTekst(const QString& seksjon, const QString& nokkel, const QString& standard) const
{
    const Treff treff = finnNokkel(seksjon, nokkel);
    return treff.linje < 0 ? standard : treff.verdi;
}

int IniFil::lesTall(const QString& seksjon, const QString& nokkel, int standard) const
{
    const Treff treff = finnNokkel(seksjon, nokkel);
    if (treff.linje < 0)
        return standard;
    bool ok = false;
    // Base 10 only, so "0x10" falls back to the default.
    const int tall = treff.verdi.toInt(&ok, 10);
    return ok ? tall : standard;
}

void IniFil::skrivTekst(const QString& seksjon, const QString& nokkel, const QString& verdi)
{
    // Written as given: trimming is for the callers whose values are to lose their outer blanks.
    const QString renVerdi = utenLinjeskift(verdi);
    const Treff treff = finnNokkel(seksjon, nokkel);
    if (treff.linje >= 0) {
        // The key keeps its spelling from the file; blanks around the '=' are dropped.
        m_linjer[treff.linje] = treff.nokkel + QLatin1Char('=') + renVerdi;
        return;
    }

    const QString nyLinje = nokkel + QLatin1Char('=') + renVerdi;
    const qsizetype overskrift = finnSeksjon(seksjon);
    if (overskrift >= 0) {
        // After the last line of the section that is neither blank nor a comment, so that
        // comments and blank lines before the next section stay with that section.
        qsizetype etter = overskrift;
        for (qsizetype i = overskrift + 1; i < sluttAvSeksjon(overskrift); ++i) {
            const QString trimmet = m_linjer.at(i).trimmed();
            if (!trimmet.isEmpty() && !erKommentar(trimmet))
                etter = i;
        }
        // In "[A]", "x=1", "; note", "", "[B]" a new key goes right after "x=1", leaving the
        // comment and blank line above [B]; in an empty section it goes right after the header.
        m_linjer.insert(etter + 1, nyLinje);
        return;
    }

    // A blank line separates the new section from the one before, unless the file is empty or
    // already ends in a blank line.
    if (!m_linjer.isEmpty() && !m_linjer.constLast().trimmed().isEmpty())
        m_linjer.append(QString());
    m_linjer.append(QLatin1Char('[') + seksjon + QLatin1Char(']'));
    m_linjer.append(nyLinje);
}

void IniFil::skrivTall(const QString& seksjon, const QString& nokkel, int verdi)
{
    skrivTekst(seksjon, nokkel, QString::number(verdi));
}

bool IniFil::lagre()
{
    if (m_ulesbar)
        return false;
    const QString linjeslutt = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString tekst;
    for (const QString& linje : std::as_const(m_linjer))
        tekst += linje + linjeslutt;

    QSaveFile fil(m_filsti);
    if (!fil.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = tekst.toUtf8();
    // A short write cancels the save, so the old file stays untouched.
    if (fil.write(bytes) != bytes.size()) {
        fil.cancelWriting();
        return false;
    }
    return Lagrefil::fullfor(fil);
}

IniFil::Treff IniFil::finnNokkel(const QString& seksjon, const QString& nokkel) const
{
    bool iSeksjonen = false;
    for (qsizetype i = 0; i < m_linjer.size(); ++i) {
        const QString& linje = m_linjer.at(i);
        QString navn;
        if (lesOverskrift(linje, &navn)) {
            // Each header switches the search on or off, so a section named twice is searched in
            // both places and the first matching key wins.
            iSeksjonen = sammeNavn(navn, seksjon);
            continue;
        }
        QString funnet;
        QString verdi;
        if (iSeksjonen && lesNokkel(linje, &funnet, &verdi) && sammeNavn(funnet, nokkel))
            return {i, funnet, verdi};
    }
    return {};
}

// Only the first header of that name is used when a new key is inserted.
qsizetype IniFil::finnSeksjon(const QString& seksjon) const
{
    for (qsizetype i = 0; i < m_linjer.size(); ++i) {
        QString navn;
        if (lesOverskrift(m_linjer.at(i), &navn) && sammeNavn(navn, seksjon))
            return i;
    }
    return -1;
}

qsizetype IniFil::sluttAvSeksjon(qsizetype overskrift) const
{
    for (qsizetype i = overskrift + 1; i < m_linjer.size(); ++i) {
        QString navn;
        if (lesOverskrift(m_linjer.at(i), &navn))
            return i;
    }
    return m_linjer.size();
}
