/*
 * Pins down the contents of PermutationTables for n from 3 to 6 and k from 1 to n. The count and
 * the distinct-surjection checks work together: as many different rows as there are surjections
 * means none is missing. The order checks then fix the sequence, which neither of those would
 * notice changing.
 */
#include "base/permutationtables.h"

#include <QTest>

#include <set>
#include <string>

class TestPermutationTables : public QObject
{
    Q_OBJECT

    static QString row(const PermutationTables &t, int n, int k, int r)
    {
        QString s;
        // Rows lie end to end, n entries each: for T(3,2), row 2 is entries 6 to 8, "211".
        for (int h = 0; h < n; ++h)
            s += QString::number(t.tables[n - 3][k - 1][r * n + h]);
        return s;
    }

  private slots:
    void rowCounts()
    {
        // Surjections of n positions onto k labels, e.g. T(4,2) = 2^4 - 2 = 14; the zeros pad k >
        // n and are not compared.
        const int expected[4][6] = {{1, 6, 6, 0, 0, 0},
                                    {1, 14, 36, 24, 0, 0},
                                    {1, 30, 150, 240, 120, 0},
                                    {1, 62, 540, 1560, 1800, 720}};
        PermutationTables t;
        for (int n = 3; n <= 6; ++n)
            for (int k = 1; k <= n; ++k)
                QCOMPARE(t.counts[n - 3][k - 1], expected[n - 3][k - 1]);
    }

    // Every row of T(n, k) is distinct and uses exactly the labels 1..k.
    void rowsAreDistinctSurjections()
    {
        PermutationTables t;
        for (int n = 3; n <= 6; ++n) {
            for (int k = 1; k <= n; ++k) {
                std::set<QString> seen;
                for (int r = 0; r < t.counts[n - 3][k - 1]; ++r) {
                    const QString s = row(t, n, k, r);
                    // insert() reports false for a row already seen.
                    QVERIFY(seen.insert(s).second);
                    for (int l = 1; l <= k; ++l)
                        QVERIFY(s.contains(QString::number(l)));
                    for (QChar c : s)
                        QVERIFY(c.digitValue() >= 1 && c.digitValue() <= k);
                }
            }
        }
    }

    void order_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("rows");
        // Not lexicographic: 321 comes before 312.
        QTest::newRow("T(3,3)") << 3 << 3 << QStringList{"123", "132", "213", "231", "321", "312"};
        QTest::newRow("T(3,2)") << 3 << 2 << QStringList{"112", "121", "211", "122", "212", "221"};
        QTest::newRow("T(4,1)") << 4 << 1 << QStringList{"1111"};
        QTest::newRow("T(4,2) head")
            << 4 << 2 << QStringList{"1122", "1212", "1221", "2112", "2121", "2211", "1112"};
    }
    void order()
    {
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(QStringList, rows);
        PermutationTables t;
        // Only the listed rows are compared, so T(4,2) checks 7 of its 14.
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(row(t, n, k, r), rows[r]);
    }
};

QTEST_GUILESS_MAIN(TestPermutationTables)
#include "tst_permutationtables.moc"
