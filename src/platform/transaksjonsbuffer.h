#pragma once

// What a table object holds in memory of the rows it read (its current row, its edit state).
// A transaction that is rolled back puts every such buffer back as it was when it began, so that
// nothing read or typed inside the failed write outlives it.
class Transaksjonsbuffer {
public:
    virtual void huskForTransaksjon() = 0;
    virtual void tilbakeEtterTransaksjon() = 0;

protected:
    ~Transaksjonsbuffer() = default;
};
