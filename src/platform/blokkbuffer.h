#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <map>

// The blocks of a long list that a view has asked for, each read as a whole when first needed;
// only the `maks` blocks used last are held, so scrolling through every row of the list holds
// no more than a few screenfuls.
template <typename Blokk>
class Blokkbuffer {
public:
    explicit Blokkbuffer(std::size_t maks)
        : m_maks(std::max<std::size_t>(maks, 1))
    {
    }

    // The block held as `nr`, counted as used now; nullptr when it is not held.
    Blokk* finn(int nr)
    {
        const auto funnet = m_blokker.find(nr);
        if (funnet == m_blokker.end())
            return nullptr;
        funnet->second.brukt = ++m_klokke;
        return &funnet->second.blokk;
    }

    // Holds `blokk` as `nr`, in place of one held before; when full, the block used longest ago
    // is let go first.
    Blokk& legg(int nr, Blokk blokk)
    {
        m_blokker.erase(nr);
        if (m_blokker.size() >= m_maks) {
            const auto eldst = std::min_element(m_blokker.begin(), m_blokker.end(),
                                                [](const auto& a, const auto& b) { return a.second.brukt < b.second.brukt; });
            m_blokker.erase(eldst);
        }
        Plass& plass = m_blokker[nr];
        plass.blokk = std::move(blokk);
        plass.brukt = ++m_klokke;
        return plass.blokk;
    }

    void tom() { m_blokker.clear(); }

    // Calls `gjor` with every block held.
    template <typename Gjor>
    void forHver(Gjor gjor) const
    {
        for (const auto& [nr, plass] : m_blokker)
            gjor(plass.blokk);
    }

private:
    struct Plass {
        Blokk blokk;
        quint64 brukt = 0;
    };

    std::map<int, Plass> m_blokker;
    quint64 m_klokke = 0;
    std::size_t m_maks;
};
