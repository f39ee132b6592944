/*
 * Holds list rows compactly. All text cells sit as UTF-8 in one byte array, with their end offsets
 * in m_start. All number cells sit in one qint64 array, and each row adds one mark byte and one
 * id. The column types fix, once, each column's slot among a row's texts or numbers. A row is
 * filled left to right with the leggTil calls and closed by avsluttRad, which pads the rest with
 * Null. tekst turns a stored cell back into display text.
 */
#include "mainwindow/listerader.h"

#include "platform/belop.h"
#include "platform/beloptekst.h"

Listerader::Listerader(int kolonner)
    : Listerader(QVector<Kolonnetype>(qMax(0, kolonner), Kolonnetype::Tekst))
{
}

// For example, with the types Tekst, Belop, Tekst, Dato the slots are 0, 0, 1, 1, giving two texts
// and two numbers per row. The leading 0 in m_start lets text i span from m_start[i] to
// m_start[i+1].
Listerader::Listerader(const QVector<Kolonnetype>& typer)
    : m_typer(typer)
{
    m_plass.reserve(typer.size());
    for (Kolonnetype t : typer)
        m_plass.append(t == Kolonnetype::Tekst ? m_teksterPerRad++ : m_tallPerRad++);
    m_start.append(0);
}

// m_start needs one more entry than the total text count because of its leading 0.
void Listerader::reserver(int rader, qsizetype byte)
{
    m_tekst.reserve(byte);
    m_start.reserve(qsizetype(rader) * m_teksterPerRad + 1);
    m_tall.reserve(qsizetype(rader) * m_tallPerRad);
    m_merker.reserve(rader);
    m_ider.reserve(rader);
}

// Cells beyond the column count are ignored, and missing ones are padded with Null.
void Listerader::leggTilRad(std::initializer_list<QStringView> celler, Radmerke merke, int id)
{
    for (QStringView celle : celler) {
        if (m_neste == kolonner())
            break;
        leggTilTekst(celle);
    }
    avsluttRad(merke, id);
}

void Listerader::leggTilTekst(QStringView tekst)
{
    leggTilTekstUtf8(tekst.toUtf8());
}

void Listerader::leggTilTekstUtf8(QByteArrayView tekst)
{
    if (m_neste >= kolonner())
        return;
    // A text given to a number column stores Null instead, so the row stays aligned with its
    // columns.
    if (m_typer.at(m_neste) != Kolonnetype::Tekst) {
        leggTilNull();
        return;
    }
    m_tekst.append(tekst);
    m_start.append(static_cast<quint32>(m_tekst.size()));
    ++m_neste;
}

void Listerader::leggTilTall(qint64 verdi)
{
    if (m_neste >= kolonner())
        return;
    if (m_typer.at(m_neste) == Kolonnetype::Tekst) {
        leggTilNull();
        return;
    }
    m_tall.append(verdi);
    ++m_neste;
}

void Listerader::leggTilDato(int ar, int maned, int dag)
{
    // year×10000 + month×100 + day, so the stored values sort in calendar order.
    leggTilTall(qint64(ar) * 10000 + maned * 100 + dag);
}

void Listerader::leggTilNull()
{
    if (m_neste >= kolonner())
        return;
    // A Null text is an empty span: the previous end offset is repeated.
    if (m_typer.at(m_neste) == Kolonnetype::Tekst)
        m_start.append(static_cast<quint32>(m_tekst.size()));
    else
        m_tall.append(Null);
    ++m_neste;
}

void Listerader::avsluttRad(Radmerke merke, int id)
{
    while (m_neste < kolonner())
        leggTilNull();
    // Resetting m_neste starts the next row at column 0.
    m_neste = 0;
    m_merker.append(static_cast<char>(merke));
    m_ider.append(id);
}

void Listerader::komprimer()
{
    m_tekst.squeeze();
    m_start.squeeze();
    m_tall.squeeze();
    m_merker.squeeze();
    m_ider.squeeze();
}

namespace {

void toSifre(QChar*& p, int verdi)
{
    *p++ = QChar(u'0' + verdi / 10 % 10);
    *p++ = QChar(u'0' + verdi % 10);
}

// Splits yyyymmdd into day (last two digits), month (the two before them) and year, then writes
// DD.MM.YYYY into a ten-character buffer.
QString datotekst(qint64 yyyymmdd)
{
    const int ar = static_cast<int>(yyyymmdd / 10000);
    QString t(10, Qt::Uninitialized);
    QChar* p = t.data();
    toSifre(p, static_cast<int>(yyyymmdd % 100));
    *p++ = u'.';
    toSifre(p, static_cast<int>(yyyymmdd / 100 % 100));
    *p++ = u'.';
    toSifre(p, ar / 100);
    toSifre(p, ar % 100);
    return t;
}

} // namespace

QString Listerader::tekst(int rad, int kolonne) const
{
    if (rad < 0 || rad >= antall() || kolonne < 0 || kolonne >= kolonner())
        return {};
    const int plass = m_plass.at(kolonne);
    const Kolonnetype type = m_typer.at(kolonne);
    if (type == Kolonnetype::Tekst) {
        // The text's index is row × texts per row + slot, and its byte length is the distance to
        // the next offset.
        const qsizetype i = qsizetype(rad) * m_teksterPerRad + plass;
        const quint32 fra = m_start.at(i);
        return QString::fromUtf8(m_tekst.constData() + fra, m_start.at(i + 1) - fra);
    }
    const qint64 verdi = m_tall.at(qsizetype(rad) * m_tallPerRad + plass);
    switch (type) {
    case Kolonnetype::Heltall:
        return verdi == Null ? QString() : QString::number(verdi);
    case Kolonnetype::Belop:
        // A Null amount is shown as zero, whereas Null integers and dates give empty text.
        return BelopTilTekst(Belop(verdi == Null ? 0 : verdi), 2);
    case Kolonnetype::Dato:
        return verdi == Null ? QString() : datotekst(verdi);
    case Kolonnetype::Tekst:
        break;
    }
    return {};
}

int Listerader::finnId(int id) const
{
    // Returns the first matching row, or -1 when the id is absent.
    return static_cast<int>(m_ider.indexOf(id));
}

qsizetype Listerader::overhead() const
{
    // Counts only the unused capacity of the text bytes, but the full capacity of the other arrays
    // plus the object itself.
    return (m_tekst.capacity() - m_tekst.size())
        + m_start.capacity() * qsizetype(sizeof(quint32)) + m_tall.capacity() * qsizetype(sizeof(qint64))
        + m_merker.capacity() + m_ider.capacity() * qsizetype(sizeof(int)) + qsizetype(sizeof(Listerader));
}
