#pragma once

#include <QtGlobal>

#include <vector>

// An append-only array kept in blocks of equal size, for the values of a list of half a million
// rows: growing never moves what is already there, where one contiguous array copies all of it
// (and touches as much fresh memory again) at every doubling and once more when trimmed at the
// end. The first block grows as a small list needs; every later one is taken whole. Spare room
// after komprimer is what the last block has left, at most one block.
template <class T>
class Blokkliste {
public:
    void append(T verdi)
    {
        if (m_blokker.empty() || m_blokker.back().size() == Blokk) {
            m_blokker.emplace_back();
            if (m_blokker.size() > 1)
                m_blokker.back().reserve(Blokk);
        }
        m_blokker.back().push_back(verdi);
        ++m_antall;
    }

    T at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_antall);
        return m_blokker[static_cast<std::size_t>(i >> Skift)][static_cast<std::size_t>(i & (Blokk - 1))];
    }

    qsizetype size() const { return m_antall; }

    // Room for `n` values in all, taken at once for the first block and as blocks are begun for
    // the others.
    void reserve(qsizetype n)
    {
        if (n <= 0)
            return;
        m_blokker.reserve(static_cast<std::size_t>((n + Blokk - 1) >> Skift));
        if (m_blokker.empty())
            m_blokker.emplace_back();
        if (m_blokker.size() == 1)
            m_blokker.front().reserve(static_cast<std::size_t>(qMin<qsizetype>(n, Blokk)));
    }

    void squeeze()
    {
        if (!m_blokker.empty())
            m_blokker.back().shrink_to_fit();
        m_blokker.shrink_to_fit();
    }

    qsizetype capacity() const
    {
        qsizetype plass = 0;
        for (const std::vector<T>& blokk : m_blokker)
            plass += static_cast<qsizetype>(blokk.capacity());
        return plass;
    }

private:
    static constexpr int Skift = 13;
    static constexpr qsizetype Blokk = qsizetype(1) << Skift;

    std::vector<std::vector<T>> m_blokker;
    qsizetype m_antall = 0;
};
