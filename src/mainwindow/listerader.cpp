#include "mainwindow/listerader.h"

Listerader::Listerader(int kolonner)
    : m_kolonner(qMax(0, kolonner))
{
    m_start.append(0);
}

void Listerader::reserver(int rader, int tegnPerRad)
{
    m_tekst.reserve(qsizetype(rader) * tegnPerRad);
    m_start.reserve(qsizetype(rader) * m_kolonner + 1);
    m_merker.reserve(rader);
    m_ider.reserve(rader);
}

void Listerader::leggTilRad(std::initializer_list<QStringView> celler, Radmerke merke, int id)
{
    int k = 0;
    for (QStringView celle : celler) {
        if (k == m_kolonner)
            break;
        m_tekst.append(celle);
        m_start.append(static_cast<quint32>(m_tekst.size()));
        ++k;
    }
    for (; k < m_kolonner; ++k)
        m_start.append(static_cast<quint32>(m_tekst.size()));
    m_merker.append(static_cast<char>(merke));
    m_ider.append(id);
}

void Listerader::komprimer()
{
    m_tekst.squeeze();
    m_start.squeeze();
    m_merker.squeeze();
    m_ider.squeeze();
}

QStringView Listerader::celle(int rad, int kolonne) const
{
    if (rad < 0 || rad >= antall() || kolonne < 0 || kolonne >= m_kolonner)
        return {};
    const qsizetype i = qsizetype(rad) * m_kolonner + kolonne;
    const quint32 fra = m_start.at(i);
    return QStringView(m_tekst).mid(fra, m_start.at(i + 1) - fra);
}

int Listerader::finnId(int id) const
{
    return static_cast<int>(m_ider.indexOf(id));
}

qsizetype Listerader::overhead() const
{
    return (m_tekst.capacity() - m_tekst.size()) * qsizetype(sizeof(QChar))
        + m_start.capacity() * qsizetype(sizeof(quint32)) + m_merker.capacity()
        + m_ider.capacity() * qsizetype(sizeof(int)) + qsizetype(sizeof(Listerader));
}
