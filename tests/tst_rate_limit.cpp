// The rule that holds back links and console lines, over the times it is given.
#include "bridge/rate_limit.h"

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
};

QTEST_APPLESS_MAIN(TestRateLimit)
#include "tst_rate_limit.moc"
