#pragma once

#include <atomic>
#include <functional>

// What long work (a backup, say) tells and is told while it runs, wherever it runs: how far it
// has come, and whether it is to stop. Both may be left out.
struct Fremdrift {
    std::function<void(int prosent)> meld;
    const std::atomic_bool* avbryt = nullptr;

    void operator()(int prosent) const
    {
        if (meld)
            meld(prosent);
    }
    bool skalStoppe() const { return avbryt && avbryt->load(); }
};
