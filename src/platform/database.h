#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class Setning;
struct LedigeSetninger;
class Transaksjonsbuffer;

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

    // A folder whose files may not be written is opened read-only, so that every write fails
    // at once with the engine's "readonly" error instead of half-way through a journal. A table
    // file that is missing then is not attached (it could not be created); whether a table's
    // file is attached is told by erTilkoblet.
    void settBareLesing(bool bareLesing);
    bool bareLesing() const { return m_bareLesing; }
    // A connection that may write the files there are but never makes one: a table file that is
    // missing is not attached, as for a read-only folder (the command line, which must leave a
    // folder as it found it but for what start-up too would write).
    void settUtenNyeFiler(bool utenNyeFiler);
    bool utenNyeFiler() const { return m_utenNyeFiler; }
    bool erTilkoblet(const QString& tabell);

    // While the folder's tables are damaged or incomplete the connection is not opened at all:
    // opening would create the missing files. handle() then throws DbFeil with `grunn`.
    void sperr(const QString& grunn);
    void opphevSperre() { m_sperre.clear(); }
    bool erSperret() const { return !m_sperre.isEmpty(); }

    // Runs one statement or a script of several, in order; the first failure throws. A script
    // has no bound values: a statement with a parameter in it is refused before anything runs.
    void kjorSkript(const QString& sql);
    bool iTransaksjon();

    // How long a statement waits for a lock that another program holds before it fails.
    static constexpr int ventetidMs = 3000;

    // Opens the table file `sti` on a connection of its own and reads its list of tables, so
    // that a file another program holds or one that is damaged is found before anything is
    // read or written through the data folder's connection; with `tabell` given, the file must
    // hold that table and pass SQLite's quick check, so that a file cut short or overwritten
    // further in is found as well. Changes nothing; throws DbFeil naming the file.
    // `grundig` takes the quick check whatever the file's size: when a read has already met
    // damage, finding the file matters more than the time.
    static void provTabellfil(const QString& sti, const QString& tabell = {}, bool grundig = false);
    // Above this size a file gets the light checks of provTabellfil instead of the quick check.
    static constexpr qint64 StorTabellfil = 1024 * 1024;
    // How many of a large file's leaf pages the light check reads, spread over the file.
    static constexpr int UtvalgteBlader = 256;

    // Table objects on this connection; the transaction guard puts their buffers back when it
    // rolls back.
    void meldInn(Transaksjonsbuffer* buffer);
    void meldUt(Transaksjonsbuffer* buffer);
    void huskBuffere();
    void tilbakeBuffere();

    // Called before every write the layer makes (post, delete, execute). Tests install a hook
    // that throws, to prove that an interrupted write leaves nothing behind.
    void settSkriveKrok(std::function<void(const QString& hva)> krok) { m_skriveKrok = std::move(krok); }
    void varsleSkriving(const QString& hva) const;

    [[noreturn]] void kast(const QString& kontekst = {}, const QString& fil = {}) const;
    void sjekk(int rc, const QString& kontekst = {}) const;

private:
    friend class Setning;
    void apne();
    void lesSkjema(const QString& skjema, const QString& fil);

    // Statements no Setning holds, kept prepared by their text: reading or storing a document
    // runs the same few statements again and again, and preparing one against eleven attached
    // files costs more than running it. Each is reset and without bound values; all are
    // finalised before the connection closes, so that no file stays open behind it. A Setning
    // that outlives the connection or the Database finalises its own.
    std::shared_ptr<LedigeSetninger> m_ledige;

    sqlite3* m_db = nullptr;
    QString m_mappe;
    QStringList m_tabeller;
    bool m_bareLesing = false;
    bool m_utenNyeFiler = false;
    QString m_sperre;
    std::function<void(const QString&)> m_skriveKrok;
    QList<Transaksjonsbuffer*> m_buffere;
};

// A prepared statement, finalised when it goes out of scope.
class Setning {
public:
    Setning(Database& db, const QString& sql);
    // The same from the text in UTF-8, for a caller that keeps it so.
    Setning(Database& db, QByteArray sqlUtf8);
    ~Setning();
    Setning(const Setning&) = delete;
    Setning& operator=(const Setning&) = delete;
    Setning(Setning&& annen) noexcept;

    sqlite3_stmt* stmt() const { return m_stmt; }
    bool steg(); // true while a row is available
    // True when the text it was made from holds another statement after this one.
    bool harFlereSetninger() const { return m_flere; }
    void bind(int posisjon, const class QVariant& verdi);
    // The current row's column `kolonne` (from 0) as an integer (0 for NULL) or as text ("" for
    // NULL): for statements whose columns the caller wrote and reads in the same order.
    qint64 heltall(int kolonne) const;
    QString tekst(int kolonne) const;
    void bind(const QString& navn, const QVariant& verdi);
    int antallParametre() const;

private:
    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_flere = false;
    QByteArray m_sql;
    std::weak_ptr<LedigeSetninger> m_ledige;
};
