#pragma once

class Database;

// Scoped transaction: everything written while it lives is committed together by commit(), or
// rolled back when it goes out of scope without one (an exception, an early return). A rollback
// also puts the buffers of the connection's table objects back as they were when the
// transaction began, so the same objects can be used again at once.
class Transaksjon {
public:
    explicit Transaksjon(Database& db);
    ~Transaksjon();
    Transaksjon(const Transaksjon&) = delete;
    Transaksjon& operator=(const Transaksjon&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_ferdig = false;
};
