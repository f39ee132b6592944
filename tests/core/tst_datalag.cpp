/*
 * Tests the table layer and schema against a data folder that Datafikstur makes fresh before each
 * test and drops after it. The helpers query SQLite directly through Sporring, so each check sees
 * what was really stored rather than what a Tabell object buffers. The cases cover the seeded VAT
 * codes and upgrade steps, field names in any letter case, NULL against zero and false, text width
 * counted in characters, autoincrement and Norwegian collation. They also cover transactions ended
 * by an injected write error or a killed process, amounts kept as whole ten-thousandths, date
 * parsing and errors for unknown fields.
 */
#include "common/datafikstur.h"
#include "core/feltbelop.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/dbfeil.h"
#include "platform/transaksjon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The table engine layer and the schema, on a real data folder of .dat files.
class TestDatalag : public QObject {
    Q_OBJECT

    std::unique_ptr<Datafikstur> m_fikstur;
    // Points into m_fikstur; cleanup clears it before the fixture is destroyed.
    TData* m_data = nullptr;
    QString m_mappe;

    // Each test gets a new folder, so no test sees rows written by another.
    void nyMappe()
    {
        m_fikstur = std::make_unique<Datafikstur>();
        m_data = &m_fikstur->data;
        m_mappe = m_fikstur->mappe;
    }

    QStringList kolonner(const QString& tabell)
    {
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabell));
        QStringList navn;
        for (q.open(); !q.eof(); q.next())
            navn << q.asString(QStringLiteral("name"));
        return navn;
    }

    // `sql` is a "select count(*) ...".
    qint64 tell(const QString& sql)
    {
        Sporring q(m_data->db());
        q.setSql(sql);
        q.open();
        // The value is read from the column SQLite names "count(*)", so the query must select
        // exactly that expression without an alias.
        return q.asInt(QStringLiteral("count(*)"));
    }

    void leggInnOrdre(int ordrenr, const QVariant& fakturanr, const QVariant& betalt)
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), fakturanr);
        // An invalid betalt leaves Betalt unwritten, so it stays NULL. Fakturanr is always
        // written, and an invalid value is stored as NULL.
        if (betalt.isValid())
            o.setValue(QStringLiteral("Betalt"), betalt);
        o.post();
    }

private slots:
    void init() { nyMappe(); }
    void cleanup()
    {
        m_data = nullptr;
        m_fikstur.reset();
    }

    // Rates are ten-thousandths of a percent: Belop(250000) is 25 %.
    void tremvakoderMedSatserIProsent()
    {
        HentMvakoder(*m_data);
        const Tilstand& t = m_data->tilstand();
        QCOMPARE(t.Mvakodeliste.size(), 3);
        QCOMPARE(t.Mvakodeliste[0].kode, 1);
        QCOMPARE(t.Mvakodeliste[0].mva, Belop(250000));
        QCOMPARE(t.Mvakodeliste[1].kode, 11);
        QCOMPARE(t.Mvakodeliste[1].mva, Belop(150000));
        QCOMPARE(t.Mvakodeliste[1].beskrivelse, QStringLiteral("Utgående avgift, 15%"));
        QCOMPARE(t.Mvakodeliste[2].mva, Belop(120000));
        QCOMPARE(t.Mvakodeliste[2].beskrivelse, QStringLiteral("Utgående avgift, 12%"));
        QCOMPARE(FinnMvakode(t, 12), 2);
        QCOMPARE(FinnMvakode(t, 99), 0);
    }

    // Running the create and upgrade steps on a folder that is already set up must neither change
    // the order table's columns nor seed the VAT codes a second time.
    void andreOppstartEndrerIngenting()
    {
        const QStringList for_ = kolonner(QStringLiteral("ordre"));
        OpprettTabeller(m_mappe);
        OppgraderTabeller(*m_data);
        QCOMPARE(kolonner(QStringLiteral("ordre")), for_);
        QCOMPARE(tell(QStringLiteral("select count(*) from mvakoder")), 3);
    }

    // A folder made when the rates were 14 % and 8 % keeps them: its invoices were issued so.
    void eldreMappesSatserBeholdes()
    {
        // The row with ID 1 is expected to be the second in the list, code 11 at 15 %; the upgrade
        // must not restore that rate.
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("update mvakoder set MVA = 140000, Beskrivelse = 'Utgående avgift, 14%' where ID = 1"));
        q.exec();
        OpprettTabeller(m_mappe);
        OppgraderTabeller(*m_data);
        HentMvakoder(*m_data);
        QCOMPARE(m_data->tilstand().Mvakodeliste[1].mva, Belop(140000));
        QCOMPARE(m_data->tilstand().Mvakodeliste[1].beskrivelse, QStringLiteral("Utgående avgift, 14%"));
        QCOMPARE(tell(QStringLiteral("select count(*) from mvakoder")), 3);
    }

    // Removing adresser.dat and running OpprettTabeller recreates that file, while the VAT codes
    // are expected to remain. Seeding again must then fail on the unique constraint rather than
    // add duplicates, and the count stays at 3.
    void frofylteMvakoderGirDuplikatfeil()
    {
        // The tables are closed first so that the file can be removed and recreated while nothing
        // holds it open.
        m_data->CloseTables();
        QVERIFY(QFile::remove(m_mappe + QStringLiteral("adresser.dat")));
        OpprettTabeller(m_mappe);
        QVERIFY(QFile::exists(m_mappe + QStringLiteral("adresser.dat")));
        try {
            LeggInnMvakoder(*m_data);
            QFAIL("the seed script must fail on the existing codes");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("UNIQUE")), qPrintable(e.melding()));
        }
        QCOMPARE(tell(QStringLiteral("select count(*) from mvakoder")), 3);
    }

    // Field names in any letter case reach the same column, and a date reads back as the ISO text
    // "2024-03-05".
    void feltnavnUtenHensynTilStoreBokstaver()
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("ordrenr"), 7);
        o.setValue(QStringLiteral("KUNDEADRESSE2"), QStringLiteral("Gate 2"));
        o.setValue(QStringLiteral("levdato"), QDate(2024, 3, 5));
        o.post();
        QVERIFY(o.locate(7));
        QCOMPARE(o.asString(QStringLiteral("kundeAdresse2")), QStringLiteral("Gate 2"));
        QCOMPARE(o.asDate(QStringLiteral("LevDato")), QDate(2024, 3, 5));
        QCOMPARE(o.value(QStringLiteral("Levdato")).toString(), QStringLiteral("2024-03-05"));
    }

    // One table object writes row after row with changing sets of fields, new and edited, in
    // changing spellings: each post writes exactly its own fields to its own row.
    void skiftendeFeltPaSammeTabell()
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), 1);
        o.setValue(QStringLiteral("Kundenavn"), QStringLiteral("En"));
        o.post();
        o.append();
        o.setValue(QStringLiteral("ORDRENR"), 2);
        o.setTitusendeler(QStringLiteral("netto"), 5000);
        o.post();
        o.append();
        o.setValue(QStringLiteral("ordrenr"), 3);
        o.setValue(QStringLiteral("kundenavn"), QStringLiteral("Tre"));
        o.post();
        QVERIFY(o.locate(1));
        o.edit();
        o.setTitusendeler(QStringLiteral("Netto"), 7000);
        o.post();
        QVERIFY(o.locate(2));
        o.edit();
        o.setValue(QStringLiteral("KundeNavn"), QStringLiteral("To"));
        o.post();
        QVERIFY(o.locate(3));
        o.edit();
        // An edit posted with no fields set; the row must keep all its values.
        o.post();
        // The same fields as the first row's insert, now as an update.
        o.edit();
        o.setValue(QStringLiteral("Ordrenr"), 3);
        o.setValue(QStringLiteral("Kundenavn"), QStringLiteral("Tredje"));
        o.post();
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select Ordrenr, Kundenavn, Netto from ordre order by Ordrenr"));
        QStringList rader;
        for (q.open(); !q.eof(); q.next())
            rader << QStringLiteral("%1 %2 %3").arg(q.asInt(QStringLiteral("Ordrenr")))
                         .arg(q.isNull(QStringLiteral("Kundenavn")) ? QStringLiteral("NULL") : q.asString(QStringLiteral("Kundenavn")),
                              q.isNull(QStringLiteral("Netto")) ? QStringLiteral("NULL") : q.value(QStringLiteral("Netto")).toString());
        // Row 3 never had Netto set, so it stays NULL. Row 1's edit changed only Netto, and row
        // 2's edit changed only the name.
        QCOMPARE(rader, (QStringList { "1 En 7000", "2 To 5000", "3 Tredje NULL" }));
    }

    // The five orders are: 1 with invoice and flag both NULL; 2 with invoice 0 and false; 3 with
    // invoice 5 and the flag NULL; 4 with invoice 6 and false; 5 with invoice 7 and true. The
    // counts below pick orders 1 and 2, then 3 and 4, then 5.
    void nullHoldesAtskiltFraNullOgUsann()
    {
        leggInnOrdre(1, QVariant(), QVariant());
        leggInnOrdre(2, 0, false);
        leggInnOrdre(3, 5, QVariant());
        leggInnOrdre(4, 6, false);
        leggInnOrdre(5, 7, true);
        Tabell& o = m_data->Ordre;
        QVERIFY(o.locate(1));
        QVERIFY(o.isNull(QStringLiteral("Betalt")));
        QVERIFY(!o.asBool(QStringLiteral("Betalt")));
        QVERIFY(o.locate(2));
        QVERIFY(!o.isNull(QStringLiteral("Betalt")));
        QVERIFY(!o.isNull(QStringLiteral("Fakturanr")));
        // Orders: no invoice number, or one below 1.
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr < 1 or fakturanr is null")), 2);
        // Unpaid invoices: a flag never written counts as false.
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr > 0 and betalt is not 1")), 2);
        // "= 1" does not match NULL, so order 3 is not counted as paid.
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr > 0 and betalt = 1")), 1);
    }

    // Telefon holds 20 characters: 30 nines are cut to 20 on post, not refused.
    void tekstKappesVedFeltbredden()
    {
        Tabell& a = m_data->Adresser;
        a.append();
        a.setValue(QStringLiteral("Kontonr"), 10001);
        a.setValue(QStringLiteral("Telefon"), QString(30, QLatin1Char('9')));
        a.post();
        QVERIFY(a.locate(10001));
        QCOMPARE(a.asString(QStringLiteral("Telefon")).size(), 20);
    }

    // Navn holds 60 characters counted as code points. 59 letters plus one emoji fill it exactly.
    // With 60 letters the emoji would be character 61 and is dropped whole. 30 emoji are 30
    // characters, though 60 UTF-16 units, so all of them are kept.
    void tekstbreddenTellerTegn_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("lagret");
        const QString emoji = QStringLiteral("\U0001F600");
        const QString bokstaver(59, QLatin1Char('x'));
        QTest::newRow("59 bokstaver og emoji får plass") << bokstaver + emoji << bokstaver + emoji;
        QTest::newRow("emoji som tegn 61 går hel") << bokstaver + QStringLiteral("y") + emoji << bokstaver + QStringLiteral("y");
        QTest::newRow("30 emoji") << emoji.repeated(30) << emoji.repeated(30);
    }
    void tekstbreddenTellerTegn()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, lagret);
        Tabell& a = m_data->Adresser;
        a.append();
        a.setValue(QStringLiteral("Kontonr"), 10002);
        a.setValue(QStringLiteral("Navn"), skrevet);
        a.post();
        QVERIFY(a.locate(10002));
        QCOMPARE(a.asString(QStringLiteral("Navn")), lagret);
        // What SQLite holds is whole UTF-8 of at most the field's 60 characters: never a "?".
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser where Kontonr = 10002 and length(Navn) = %1")
                          .arg(lagret.toUcs4().size())),
                 1);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser where instr(Navn, '?') > 0")), 0);
    }

    // Selgerid is handed out by the table. After rows 1 and 2, deleting row 1 and adding another
    // gives 3. After emptyTable, last() reports that there is no row.
    void autoincOgSisteRad()
    {
        Tabell& s = m_data->Selgere;
        for (const char* navn : { "Per", "Kari" }) {
            s.append();
            s.setValue(QStringLiteral("Navn"), QString::fromUtf8(navn));
            s.post();
        }
        QCOMPARE(s.asInt(QStringLiteral("Selgerid")), 2);
        QVERIFY(s.locate(1));
        s.deleteRow();
        s.append();
        s.setValue(QStringLiteral("Navn"), QStringLiteral("Ola"));
        s.post();
        QCOMPARE(s.asInt(QStringLiteral("Selgerid")), 3); // never hands out a number twice
        QVERIFY(s.last());
        QCOMPARE(s.asString(QStringLiteral("navn")), QStringLiteral("Ola"));
        s.emptyTable();
        QVERIFY(!s.last());
    }

    // SQL upper() must fold æ, ø and å the way QString::toUpper does, so a search for "ørjan"
    // finds "ØRJAN ÅS". The nb collation puts Æ, Ø and Å after Z in that order, and does not sort
    // capitals first: "apal" comes before "Zeta".
    void upperOgNorskSortering()
    {
        Tabell& a = m_data->Adresser;
        int nr = 10001;
        for (const char* navn : { "Ærlig", "Østby", "Åsen", "Zeta", "apal", "ØRJAN ÅS" }) {
            a.append();
            a.setValue(QStringLiteral("Kontonr"), nr++);
            a.setValue(QStringLiteral("Navn"), QString::fromUtf8(navn));
            a.post();
        }
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select navn from adresser where upper(navn) like :m"));
        q.bind(QStringLiteral(":m"), QStringLiteral("%") + QStringLiteral("ørjan").toUpper() + QStringLiteral("%"));
        q.open();
        QVERIFY(!q.eof());
        QCOMPARE(q.asString(QStringLiteral("navn")), QStringLiteral("ØRJAN ÅS"));
        q.setSql(QStringLiteral("select navn from adresser where navn <> 'ØRJAN ÅS' order by navn collate nb"));
        QStringList rekkefolge;
        for (q.open(); !q.eof(); q.next())
            rekkefolge << q.asString(QStringLiteral("Navn"));
        QCOMPARE(rekkefolge, QStringList({ "apal", "Zeta", "Ærlig", "Østby", "Åsen" }));
    }

    // Each string is bound as a parameter value, not spliced into the SQL. With the table empty
    // every count is 0, and the locate afterwards still runs against adresser.
    void brukertekstMedSpesialtegnErBareData()
    {
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select count(*) from adresser where upper(navn) like :m"));
        for (const QString& s : { QStringLiteral("'"), QStringLiteral("%'; drop table adresser; --"), QStringLiteral("_") }) {
            q.bind(QStringLiteral(":m"), s);
            q.open();
            QCOMPARE(q.asInt(QStringLiteral("count(*)")), 0);
        }
        QVERIFY(m_data->Adresser.locate(1) == false);
    }

    void avbruttTransaksjonEtterlaterIngenting()
    {
        // The hook counts writes and throws on the second one, the address insert after the order
        // insert, inside the open transaction.
        m_data->db().settSkriveKrok([n = 0](const QString&) mutable {
            if (++n == 2)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        try {
            Transaksjon t(m_data->db());
            leggInnOrdre(1, QVariant(), QVariant());
            Tabell& a = m_data->Adresser;
            a.append();
            a.setValue(QStringLiteral("Kontonr"), 10001);
            a.post(); // the hook throws here
            t.commit();
            QFAIL("the injected failure must stop the transaction");
        } catch (const DbFeil&) {
        }
        // The hook is cleared and the tables reopened, so the counts read what is on disk and not
        // anything buffered.
        m_data->db().settSkriveKrok({});
        m_data->CloseTables();
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 0);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 0);
    }

    // The child opens its own TData on the same folder and writes one row into each of two files
    // inside a transaction, then kills itself before commit. The parent reopens its tables and
    // must find neither row.
    void dreptProsessMidtITransaksjonEtterlaterIngenting()
    {
        // Closed before the fork so that the child does not inherit the parent's open connections.
        m_data->CloseTables();
        const pid_t barn = fork();
        if (barn == 0) {
            TData data;
            data.SetTablePaths(m_mappe);
            data.OpenTables();
            Transaksjon t(data.db());
            data.Ordre.append();
            data.Ordre.setValue(QStringLiteral("Ordrenr"), 1);
            data.Ordre.post();
            data.Adresser.append();
            data.Adresser.setValue(QStringLiteral("Kontonr"), 10001);
            data.Adresser.post();
            raise(SIGKILL); // dies with both rows written but not committed
            // Only reached if the signal did not end the process; the child must never return into
            // the test code.
            _exit(0);
        }
        int status = 0;
        waitpid(barn, &status, 0);
        // Fails if the child ended any way other than by a signal.
        QVERIFY(WIFSIGNALED(status));
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 0);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 0);
    }

    // A committed transaction that writes to both the order and the address file leaves both rows
    // on disk after reopening.
    void fullfortTransaksjonOverToFiler()
    {
        {
            Transaksjon t(m_data->db());
            leggInnOrdre(1, QVariant(), QVariant());
            m_data->Adresser.append();
            m_data->Adresser.setValue(QStringLiteral("Kontonr"), 10001);
            m_data->Adresser.post();
            t.commit();
        }
        m_data->CloseTables();
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 1);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 1);
    }

    // Amounts are 64-bit counts of ten-thousandths: 1250000 is 125.0000. Integers of any width up
    // to the qint64 limits are accepted. Doubles are refused, even a whole one like 1250000.0, and
    // so are text and bool. NULL is accepted and reads as 0.
    void belopUtenDouble_data()
    {
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<bool>("godtas");
        QTest::addColumn<qint64>("lagret"); // ten-thousandths read back when accepted
        QTest::newRow("helt antall") << QVariant(qint64(1250000)) << true << qint64(1250000);
        QTest::newRow("int") << QVariant(-5000) << true << qint64(-5000);
        QTest::newRow("største") << QVariant(std::numeric_limits<qint64>::max()) << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("minste") << QVariant(std::numeric_limits<qint64>::min()) << true
                                << std::numeric_limits<qint64>::min();
        QTest::newRow("null") << QVariant() << true << qint64(0);
        QTest::newRow("desimaltall") << QVariant(125.99) << false << qint64(0);
        QTest::newRow("helt desimaltall") << QVariant(1250000.0) << false << qint64(0);
        QTest::newRow("tekst") << QVariant(QStringLiteral("12,50")) << false << qint64(0);
        QTest::newRow("sannhetsverdi") << QVariant(true) << false << qint64(0);
    }

    // An amount goes in as a whole count of ten-thousandths or not at all: nothing truncates a
    // double on the way in.
    void belopUtenDouble()
    {
        QFETCH(QVariant, verdi);
        QFETCH(bool, godtas);
        QFETCH(qint64, lagret);
        Tabell& v = m_data->Varedata;
        v.append();
        v.setValue(QStringLiteral("Vareid"), 1);
        if (!godtas) {
            try {
                v.setValue(QStringLiteral("Utpris"), verdi);
                QFAIL("an amount field must refuse this value");
            } catch (const DbFeil& e) {
                QVERIFY2(e.melding().contains(QStringLiteral("Utpris")), qPrintable(e.melding()));
            }
            // After a refused value the field is set to NULL explicitly so the post can go on; it
            // then reads as 0 and isNull is true.
            v.setNull(QStringLiteral("Utpris"));
        } else {
            v.setValue(QStringLiteral("Utpris"), verdi);
        }
        v.post();
        QVERIFY(v.locate(1));
        QCOMPARE(asBelop(v, QStringLiteral("utpris")), Belop(lagret));
        QCOMPARE(v.isNull(QStringLiteral("Utpris")), !godtas || verdi.isNull());
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select utpris from varedata"));
        q.open();
        QCOMPARE(asBelop(q, QStringLiteral("UTPRIS")), Belop(lagret));
        if (!godtas)
            return;
        // An amount written through bindBelop must be stored as an integer: reading it back gives
        // a LongLong variant.
        q.setSql(QStringLiteral("update varedata set Innpris = :pris"));
        bindBelop(q, QStringLiteral(":pris"), Belop(lagret));
        q.exec();
        QVERIFY(v.locate(1));
        QCOMPARE(asBelop(v, QStringLiteral("Innpris")), Belop(lagret));
        QCOMPARE(v.value(QStringLiteral("Innpris")).typeId(), QMetaType::LongLong);
    }

    // The values are inserted with raw SQL, which bypasses the layer's write checks; both the
    // table reader and the query reader must refuse them when reading.
    void belopSomIkkeErHeltallKaster_data()
    {
        QTest::addColumn<QString>("lagret"); // SQL expression stored in Utpris behind the layer's back
        QTest::newRow("desimaltall") << "12.5";
        QTest::newRow("tekst") << "'12,50'";
        QTest::newRow("blob") << "x'3132'";
    }

    void belopSomIkkeErHeltallKaster()
    {
        QFETCH(QString, lagret);
        m_data->db().kjorSkript(QStringLiteral("insert into varedata (Vareid, Utpris) values (1, %1)").arg(lagret));
        Tabell& v = m_data->Varedata;
        QVERIFY(v.locate(1));
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select Utpris from varedata"));
        q.open();
        // Tabell and Sporring are both read through the Feltleser interface, so one loop checks
        // both.
        for (const Feltleser* rad : { static_cast<const Feltleser*>(&v), static_cast<const Feltleser*>(&q) }) {
            try {
                asBelop(*rad, QStringLiteral("Utpris"));
                QFAIL("an amount that is not a whole count must not be read");
            } catch (const DbFeil& e) {
                QVERIFY2(e.melding().contains(QStringLiteral("Utpris")), qPrintable(e.melding()));
            }
        }
    }

    // Typed setters on a new row, then an amount never written (Mva) read as 0. In the edit, each
    // setter throws when the named field exists but holds another type. cancel then drops the
    // edit.
    void typedeSkrivereOgNullregler()
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), 1);
        setBelop(o, QStringLiteral("Netto"), Belop(1234567));
        o.setDate(QStringLiteral("Ordredato"), QDate(2024, 3, 5));
        o.setDate(QStringLiteral("Levdato"), QDate());
        o.setBool(QStringLiteral("Betalt"), false);
        o.setBool(QStringLiteral("Kreditert"), true);
        o.post();
        QVERIFY(o.locate(1));
        QCOMPARE(asBelop(o, QStringLiteral("netto")), Belop(1234567));
        QCOMPARE(o.asString(QStringLiteral("Ordredato")), QStringLiteral("2024-03-05"));
        QCOMPARE(o.asDate(QStringLiteral("ordredato")), QDate(2024, 3, 5));
        QVERIFY(o.isNull(QStringLiteral("LevDato"))); // an invalid date is no date
        QVERIFY(!o.asDate(QStringLiteral("LevDato")).isValid());
        QVERIFY(!o.isNull(QStringLiteral("Betalt"))); // false is written, not left NULL
        QVERIFY(!o.asBool(QStringLiteral("Betalt")));
        QVERIFY(o.asBool(QStringLiteral("Kreditert")));
        QVERIFY(o.isNull(QStringLiteral("Kreditnota")));
        QVERIFY(!o.asBool(QStringLiteral("Kreditnota"))); // never written counts as false
        QVERIFY(asBelop(o, QStringLiteral("Mva")) == Belop(0));

        o.edit();
        QVERIFY_THROWS_EXCEPTION(DbFeil, setBelop(o, QStringLiteral("Kundenavn"), Belop(1)));
        QVERIFY_THROWS_EXCEPTION(DbFeil, o.setDate(QStringLiteral("Netto"), QDate(2024, 1, 1)));
        QVERIFY_THROWS_EXCEPTION(DbFeil, o.setBool(QStringLiteral("Ordredato"), true));
        o.cancel();
    }

    // Dates are year-month-day, with or without leading zeros, and a time after the date is
    // ignored. An impossible day, a sign, a two-digit year or empty text each give an invalid
    // date.
    void datoerUtenNullerLesesOgsa_data()
    {
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<QDate>("dato");
        QTest::newRow("med nuller") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("uten nuller") << "2024-3-5" << QDate(2024, 3, 5);
        QTest::newRow("med klokkeslett") << "2024-3-05 10:00:00" << QDate(2024, 3, 5);
        QTest::newRow("ugyldig dag") << "2024-02-30" << QDate();
        QTest::newRow("fortegn") << "2024-+3-5" << QDate();
        QTest::newRow("kort år") << "24-03-05" << QDate();
        QTest::newRow("tom") << "" << QDate();
    }

    void datoerUtenNullerLesesOgsa()
    {
        QFETCH(QString, lagret);
        QFETCH(QDate, dato);
        Sporring q(m_data->db());
        // The text comes from a bound parameter, so SQLite passes it through unchanged and only
        // the reader parses it.
        q.setSql(QStringLiteral("select :d as Dato"));
        q.bind(QStringLiteral(":d"), lagret);
        q.open();
        QCOMPARE(q.asDate(QStringLiteral("dato")), dato);
    }

    void ukjentFeltKasterMedNavnet_data()
    {
        QTest::addColumn<QString>("hvor");
        QTest::newRow("tabell, lese") << "tabell lese";
        QTest::newRow("tabell, skrive") << "tabell skrive";
        QTest::newRow("tabell, beløp") << "tabell belop";
        QTest::newRow("spørring, lese") << "sporring";
        QTest::newRow("spørring, beløp") << "sporring belop";
    }

    // A misspelt column is an error at once, named, never a blank value.
    void ukjentFeltKasterMedNavnet()
    {
        QFETCH(QString, hvor);
        const QString feilstavet = QStringLiteral("Kundenavnn");
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), 1);
        o.post();
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select * from ordre"));
        q.open();
        try {
            if (hvor == QLatin1String("tabell lese"))
                o.asString(feilstavet);
            else if (hvor == QLatin1String("tabell skrive")) {
                o.edit();
                o.setValue(feilstavet, QStringLiteral("x"));
            } else if (hvor == QLatin1String("tabell belop"))
                asBelop(o, feilstavet);
            else if (hvor == QLatin1String("sporring"))
                q.asString(feilstavet);
            else
                asBelop(q, feilstavet);
            QFAIL("reading or writing an unknown field must throw");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(feilstavet), qPrintable(e.melding()));
        }
        // Ends the edit begun in the "tabell skrive" case.
        o.cancel();
    }

    void tilbakerullingGirBufferneTilbake_data()
    {
        QTest::addColumn<QString>("forTransaksjon"); // what the table object holds when it begins
        QTest::addColumn<int>("feilVedSkriving");    // the write that fails, counted from 1
        QTest::newRow("på en rad, første skriving feiler") << "rad" << 1;
        QTest::newRow("på en rad, tredje skriving feiler") << "rad" << 3;
        QTest::newRow("uten rad") << "tom" << 2;
        QTest::newRow("etter siste rad") << "siste" << 2;
    }

    // A multi-row write that fails leaves no row, and the table object as it was: the same object
    // is used again at once.
    void tilbakerullingGirBufferneTilbake()
    {
        QFETCH(QString, forTransaksjon);
        QFETCH(int, feilVedSkriving);
        Tabell& s = m_data->Selgere;
        for (const char* navn : { "Per", "Kari" }) {
            s.append();
            s.setValue(QStringLiteral("Navn"), QString::fromUtf8(navn));
            s.post();
        }
        // Three starting states: on row 1, on the last row, or after close and open, which the
        // test expects to leave no current row. harRad and the name are recorded so they can be
        // compared after the rollback.
        if (forTransaksjon == QLatin1String("rad")) {
            QVERIFY(s.locate(1));
        } else if (forTransaksjon == QLatin1String("siste")) {
            QVERIFY(s.last());
        } else {
            s.close();
            s.open();
        }
        const bool harRad = s.harRad();
        const QVariant navn = harRad ? s.value(QStringLiteral("Navn")) : QVariant();

        // Failure at write 1 hits the edit of row 2. Failure at write 2 hits the first insert.
        // Failure at write 3 hits the second insert, after the edit and one insert were already
        // written.
        m_data->db().settSkriveKrok([n = 0, feilVedSkriving](const QString&) mutable {
            if (++n == feilVedSkriving)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        try {
            Transaksjon t(m_data->db());
            QVERIFY(s.locate(2));
            s.edit();
            s.setValue(QStringLiteral("Navn"), QStringLiteral("Endret"));
            s.post();
            for (const char* ny : { "Ola", "Åse" }) {
                s.append();
                s.setValue(QStringLiteral("Navn"), QString::fromUtf8(ny));
                s.post();
            }
            t.commit();
            QFAIL("the injected failure must stop the transaction");
        } catch (const DbFeil&) {
        }
        m_data->db().settSkriveKrok({});

        // After the rollback the object is on the same row with the same buffered name. The table
        // holds the two original rows, with "Kari" unchanged.
        QCOMPARE(s.harRad(), harRad);
        if (harRad)
            QCOMPARE(s.value(QStringLiteral("Navn")), navn);
        QCOMPARE(tell(QStringLiteral("select count(*) from selgere")), 2);
        QCOMPARE(tell(QStringLiteral("select count(*) from selgere where navn = 'Kari'")), 1);

        // The same object must work in a new transaction, and the new row gets Selgerid 3: the ids
        // the rolled-back inserts took are free again.
        Transaksjon t(m_data->db());
        s.append();
        s.setValue(QStringLiteral("Navn"), QStringLiteral("Ola"));
        s.post();
        t.commit();
        QCOMPARE(s.asInt(QStringLiteral("Selgerid")), 3);
        QCOMPARE(tell(QStringLiteral("select count(*) from selgere")), 3);
    }

    void oppgraderingLeggerTilManglendeKolonner_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QString>("kolonne");
        QTest::newRow("adresser uten adresse2") << "adresser" << "Adresse2";
        QTest::newRow("ordre uten Kundeadresse2") << "ordre" << "Kundeadresse2";
    }

    // An older data folder lacks a column: the upgrade step adds it at the end, once, and keeps
    // the rows.
    void oppgraderingLeggerTilManglendeKolonner()
    {
        QFETCH(QString, tabell);
        QFETCH(QString, kolonne);
        // Rebuilds the table without the column. One row is inserted with its first column set to
        // 1, the rest is copied into "gammel", then the original is dropped and the copy renamed.
        // Adresser lives in the main schema, while ordre is attached under its own name, so the
        // copy is made in the table's own schema.
        const QStringList alle = kolonner(tabell);
        QStringList uten = alle;
        uten.removeAll(kolonne);
        const QString liste = QLatin1Char('"') + uten.join(QStringLiteral("\",\"")) + QLatin1Char('"');
        const QString skjema = tabell == QLatin1String("adresser") ? QStringLiteral("main") : tabell;
        m_data->db().kjorSkript(QStringLiteral("insert into %1 (%2) values (1);"
                                               "create table %4.gammel as select %3 from %1;"
                                               "drop table %4.%1;"
                                               "alter table %4.gammel rename to %1;")
                                    .arg(tabell, alle.first(), liste, skjema));
        QCOMPARE(kolonner(tabell), uten);
        OppgraderTabeller(*m_data);
        // The upgrade adds the column at the end, spelt Kundeadresse2 in ordre but adresse2 in
        // adresser. A second run adds nothing, and the row survives both runs.
        QCOMPARE(kolonner(tabell), uten + QStringList { tabell == QLatin1String("ordre") ? kolonne : kolonne.toLower() });
        OppgraderTabeller(*m_data);
        QCOMPARE(kolonner(tabell).size(), alle.size());
        QCOMPARE(tell(QStringLiteral("select count(*) from %1").arg(tabell)), 1);
    }

    // With the ordre table dropped, the upgrade must throw an error naming it, rather than treat
    // the failure as a column already present.
    void oppgraderingMeldingerAndreFeil()
    {
        m_data->db().kjorSkript(QStringLiteral("drop table ordre.ordre"));
        try {
            OppgraderTabeller(*m_data);
            QFAIL("a missing table is an error, not an upgrade that already ran");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("ordre")), qPrintable(e.melding()));
        }
    }

    // SQLite's own message, here "no such table", is carried in the DbFeil text.
    void motorfeilBlirDbFeilMedMotorensTekst()
    {
        Sporring q(m_data->db());
        q.setSql(QStringLiteral("select * from finnesikke"));
        try {
            q.open();
            QFAIL("expected an error");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("no such table")), qPrintable(e.melding()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatalag)
#include "tst_datalag.moc"
