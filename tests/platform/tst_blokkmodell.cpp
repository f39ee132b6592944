#include "platform/blokkmodell.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

constexpr int Blokk = Blokkmodell::RaderPerBlokk;

// A list of `antall` rows whose value is the row number, read through `leser` when it is given,
// and counting the reads and the first rows they began at.
class Tallmodell : public Blokkmodell {
public:
    Tallmodell()
        : Blokkmodell({ QStringLiteral("Tall"), QStringLiteral("Belop") }, { Qt::AlignRight })
    {
    }

    using Blokkmodell::rad;
    using Blokkmodell::radForVisning;

    std::function<QVector<QVariant>(int forste, int antall)> leser;
    mutable QList<int> lesinger;

    void sett(int antall)
    {
        beginResetModel();
        settAntall(antall);
        endResetModel();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        return role == Qt::DisplayRole ? radForVisning(index.row()) : QVariant();
    }

protected:
    QVector<QVariant> lesRader(int forste, int antall) const override
    {
        lesinger << forste;
        if (leser)
            return leser(forste, antall);
        QVector<QVariant> rader;
        for (int i = 0; i < antall; ++i)
            rader << forste + i;
        return rader;
    }
};

} // namespace

// The rows of a long list read a block at a time, only when asked for, with a bounded number
// of blocks held.
class TestBlokkmodell : public QObject {
    Q_OBJECT

private slots:
    void blokkerLesesNarDeBes_data()
    {
        QTest::addColumn<int>("antall");
        QTest::addColumn<QList<int>>("rader");
        QTest::addColumn<QList<int>>("lesinger"); // the first row of each block read, in order
        QTest::addColumn<int>("lesteRader");
        QTest::newRow("ingen bedt om") << 300 << QList<int> {} << QList<int> {} << 0;
        QTest::newRow("forste rad") << 300 << QList<int> { 0 } << QList<int> { 0 } << Blokk;
        QTest::newRow("samme blokk to ganger") << 300 << QList<int> { 5, Blokk - 1, 0 } << QList<int> { 0 } << Blokk;
        QTest::newRow("siste korte blokk") << 300 << QList<int> { 299 } << QList<int> { 2 * Blokk } << 300 - 2 * Blokk;
        QTest::newRow("to blokker") << 300 << QList<int> { 2 * Blokk, Blokk - 1 } << QList<int> { 2 * Blokk, 0 }
                                    << 300 - Blokk;
        QTest::newRow("utenfor listen") << 300 << QList<int> { -1, 300 } << QList<int> {} << 0;
        QTest::newRow("tom liste") << 0 << QList<int> { 0 } << QList<int> {} << 0;
    }
    void blokkerLesesNarDeBes()
    {
        QFETCH(int, antall);
        QFETCH(QList<int>, rader);
        QFETCH(QList<int>, lesinger);
        QFETCH(int, lesteRader);
        Tallmodell modell;
        modell.sett(antall);
        QCOMPARE(modell.rowCount(), antall);
        for (const int rad : rader) {
            const QVariant verdi = modell.rad(rad);
            QCOMPARE(verdi, rad >= 0 && rad < antall ? QVariant(rad) : QVariant());
        }
        QCOMPARE(modell.lesinger, lesinger);
        QCOMPARE(modell.lesteRader(), lesteRader);
    }

    // A column without an alignment of its own is aligned left; a heading changed is signalled.
    void overskrifter()
    {
        Tallmodell modell;
        QCOMPARE(modell.columnCount(), 2);
        QCOMPARE(modell.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tall"));
        QCOMPARE(modell.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(modell.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!modell.headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!modell.headerData(0, Qt::Vertical).isValid());
        QSignalSpy endret(&modell, &QAbstractItemModel::headerDataChanged);
        modell.settOverskrift(1, QStringLiteral("Beløp"));
        modell.settOverskrift(1, QStringLiteral("Beløp"));
        modell.settOverskrift(2, QStringLiteral("Utenfor"));
        QCOMPARE(endret.count(), 1);
        QCOMPARE(modell.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Beløp"));
    }

    // The block used longest ago goes first, not the one read first.
    void blokkenBruktLengstSidenSlippesForst()
    {
        Tallmodell modell;
        modell.sett((Blokkmodell::MaksBlokker + 1) * Blokk);
        for (int b = 0; b < Blokkmodell::MaksBlokker; ++b)
            modell.rad(b * Blokk);
        QCOMPARE(modell.lesteRader(), Blokkmodell::MaksBlokker * Blokk);
        modell.rad(3); // block 0 used again, so block 1 is now the oldest
        modell.rad(Blokkmodell::MaksBlokker * Blokk);
        QCOMPARE(modell.lesinger.size(), Blokkmodell::MaksBlokker + 1);
        QCOMPARE(modell.lesteRader(), Blokkmodell::MaksBlokker * Blokk);
        QCOMPARE(modell.rad(Blokk - 1), QVariant(Blokk - 1));
        QCOMPARE(modell.lesinger.size(), Blokkmodell::MaksBlokker + 1);
        QCOMPARE(modell.rad(Blokk), QVariant(Blokk));
        QCOMPARE(modell.lesinger.size(), Blokkmodell::MaksBlokker + 2);
        QCOMPARE(modell.lesinger.last(), Blokk);
    }

    // Rows whose records are gone have no value; the others keep theirs.
    void radUtenPostErTom()
    {
        Tallmodell modell;
        modell.leser = [](int forste, int) { return QVector<QVariant> { forste, QVariant(), forste + 2 }; };
        modell.sett(5);
        QCOMPARE(modell.rad(0), QVariant(0));
        QVERIFY(!modell.rad(1).isValid());
        QCOMPARE(modell.rad(2), QVariant(2));
        QVERIFY(!modell.rad(4).isValid());
        QCOMPARE(modell.lesinger.size(), 1);
    }

    // Asked for directly, an error reaches the caller and nothing is held; asked for while
    // painting, the block shows empty, the error is kept and signalled once for the block.
    void lesefeil()
    {
        Tallmodell modell;
        modell.leser = [](int, int) -> QVector<QVariant> { throw std::runtime_error("disk I/O error"); };
        modell.sett(2 * Blokk);
        QSignalSpy feil(&modell, &Blokkmodell::lesefeil);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, modell.rad(0));
        QCOMPARE(modell.lesteRader(), 0);
        QCOMPARE(feil.count(), 0);
        QVERIFY(!modell.sisteFeil());

        QCOMPARE(modell.data(modell.index(0, 0)), QVariant());
        QCOMPARE(modell.data(modell.index(Blokk - 1, 0)), QVariant());
        QCOMPARE(feil.count(), 1);
        QCOMPARE(modell.lesteRader(), Blokk);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(modell.sisteFeil()));
        QCOMPARE(modell.data(modell.index(Blokk, 0)), QVariant());
        QCOMPARE(feil.count(), 2);
        QCOMPARE(modell.lesinger.size(), 3);

        // A new list starts without the error and without the blocks.
        modell.leser = {};
        modell.sett(Blokk);
        QVERIFY(!modell.sisteFeil());
        QCOMPARE(modell.lesteRader(), 0);
        QCOMPARE(modell.data(modell.index(7, 0)), QVariant(7));
    }
};

QTEST_MAIN(TestBlokkmodell)
#include "tst_blokkmodell.moc"
