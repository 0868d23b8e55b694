// The rules that hold back links and console lines, and reloads of a page
// that keeps breaking, over the times they are given.
#include "bridge/rate_limit.h"
#include "bridge/sliding_limit.h"

#include <QTest>

class TestRateLimit final : public QObject
{
    Q_OBJECT

private slots:
    void rateLimit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QString>("admitted"); // one letter per time: y or n
        QTest::newRow("one a second") << 1 << QList<qint64>{0, 10, 999, 1000, 1500, 2000} << "ynnyny";
        QTest::newRow("five a second") << 5 << QList<qint64>{0, 1, 2, 3, 4, 5, 999, 1000} << "yyyyynny";
        QTest::newRow("a quiet spell starts afresh") << 1 << QList<qint64>{0, 5000, 5001} << "yyn";
        // Refused events do not push the next admitted one further away.
        QTest::newRow("the second counts from the first admitted") << 1 << QList<qint64>{0, 900, 1000} << "yny";
    }

    void rateLimit()
    {
        QFETCH(int, count);
        QFETCH(QList<qint64>, times);
        QFETCH(QString, admitted);
        RateLimit limit(count, 1000);
        QString got;
        for (const qint64 time : times)
            got += limit.admit(time) ? u'y' : u'n';
        QCOMPARE(got, admitted);
    }

    void slidingLimit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QString>("admitted"); // one letter per time: y or n
        QTest::newRow("three a minute") << 3 << qint64(60000) << QList<qint64>{0, 30000, 30000, 60500, 60500}
                                        << "yyyyn";
        QTest::newRow("an event a whole period back still counts")
            << 1 << qint64(1000) << QList<qint64>{0, 1000, 1001} << "yny";
        // Not periods one after another: the period ends at each event.
        QTest::newRow("the period slides") << 2 << qint64(1000) << QList<qint64>{0, 900, 1001, 1500, 1901}
                                           << "yyyny";
        QTest::newRow("refused events are not counted")
            << 1 << qint64(1000) << QList<qint64>{0, 600, 900, 1001} << "ynny";
    }

    void slidingLimit()
    {
        QFETCH(int, count);
        QFETCH(qint64, period);
        QFETCH(QList<qint64>, times);
        QFETCH(QString, admitted);
        SlidingLimit limit(count, period);
        QString got;
        for (const qint64 time : times)
            got += limit.admit(time) ? u'y' : u'n';
        QCOMPARE(got, admitted);
    }
};

QTEST_APPLESS_MAIN(TestRateLimit)
#include "tst_rate_limit.moc"
