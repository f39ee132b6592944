#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class Setning;

// One SQLite connection over a data folder where every table lives in a file of its own
// ("<table>.dat"). The first table's file is the main database, the others are attached under
// their table names, so SQL names tables bare. The main database is a file and the journal is a
// rollback journal, which makes a commit that spans several table files atomic.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The folder ends in a separator; the files are opened lazily on first use.
    void settMappe(const QString& mappe, const QStringList& tabeller);
    QString mappe() const { return m_mappe; }

    bool erApen() const { return m_db != nullptr; }
    void lukk();
    sqlite3* handle(); // opens the connection when needed

    // Runs one statement or a script of several, in order; the first failure throws.
    void kjorSkript(const QString& sql);
    bool iTransaksjon();

    // Called before every write the layer makes (post, delete, execute). Tests install a hook
    // that throws, to prove that an interrupted write leaves nothing behind.
    void settSkriveKrok(std::function<void(const QString& hva)> krok) { m_skriveKrok = std::move(krok); }
    void foerSkriving(const QString& hva) const;

    [[noreturn]] void kast(const QString& kontekst = {}) const;
    void sjekk(int rc, const QString& kontekst = {}) const;

private:
    void apne();

    sqlite3* m_db = nullptr;
    QString m_mappe;
    QStringList m_tabeller;
    std::function<void(const QString&)> m_skriveKrok;
};

// A prepared statement, finalised when it goes out of scope.
class Setning {
public:
    Setning(Database& db, const QString& sql);
    ~Setning();
    Setning(const Setning&) = delete;
    Setning& operator=(const Setning&) = delete;
    Setning(Setning&& annen) noexcept;

    sqlite3_stmt* stmt() const { return m_stmt; }
    bool steg(); // true while a row is available
    void bind(int posisjon, const class QVariant& verdi);
    void bind(const QString& navn, const QVariant& verdi);
    int antallParametre() const;

private:
    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
