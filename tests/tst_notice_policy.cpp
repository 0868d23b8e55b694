// Which news the notice over the map shows when more than one comes: the
// choice on its own, then the notice itself with the passing news's time.
#include "app/map_notice.h"
#include "app/notice_policy.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

class TestNoticePolicy final : public QObject
{
    Q_OBJECT

private slots:
    void newsGivesWayAsItsKindSays_data()
    {
        // Events: kind:text for news offered (trouble, late, note, pass,
        // answer; once is a note told once in a run), map (the map is on
        // screen), close (the user closed the notice, or a passing one's or an
        // answer's time ran out).
        QTest::addColumn<QString>("events");
        // What the notice shows after each event; - for nothing.
        QTest::addColumn<QString>("shown");

        QTest::newRow("passing news, closed") << "pass:a close" << "a -";
        QTest::newRow("passing news after passing news") << "pass:a pass:b" << "a b";
        QTest::newRow("passing news never over trouble") << "trouble:t pass:a" << "t t";
        QTest::newRow("passing news never over a note") << "note:n pass:a" << "n n";
        QTest::newRow("passing news never over late news") << "late:l pass:a" << "l l";
        QTest::newRow("trouble over passing news") << "pass:a trouble:t" << "a t";
        QTest::newRow("late news over passing news") << "pass:a late:l" << "a l";
        QTest::newRow("late news never over trouble") << "trouble:t late:l" << "t t";
        QTest::newRow("late news never over a note") << "note:n late:l" << "n n";
        QTest::newRow("late news never over late news") << "late:l late:m" << "l l";
        QTest::newRow("trouble over a note, and the other way") << "note:n trouble:t note:m" << "n t m";
        QTest::newRow("trouble over trouble") << "trouble:t trouble:u" << "t u";
        QTest::newRow("the map takes trouble down") << "trouble:t map" << "t -";
        QTest::newRow("the map takes late news down") << "late:l map" << "l -";
        QTest::newRow("the map leaves a note") << "note:n map" << "n n";
        QTest::newRow("the map leaves passing news") << "pass:a map" << "a a";
        QTest::newRow("an answer over trouble, which comes back") << "trouble:t answer:a close" << "t a t";
        QTest::newRow("an answer over a note, which comes back") << "note:n answer:a close" << "n a n";
        QTest::newRow("an answer over late news, which comes back") << "late:l answer:a close" << "l a l";
        QTest::newRow("an answer over passing news, which does not") << "pass:p answer:a close" << "p a -";
        QTest::newRow("an answer over nothing") << "answer:a close" << "a -";
        QTest::newRow("an answer over an answer over trouble")
            << "trouble:t answer:a answer:b close" << "t a b t";
        QTest::newRow("passing and late news give way to what an answer covers")
            << "trouble:t answer:a pass:p late:l close" << "t a a a t";
        QTest::newRow("passing news over an answer that covers nothing") << "answer:a pass:p close" << "a p -";
        QTest::newRow("trouble over an answer, for good") << "note:n answer:a trouble:t close" << "n a t -";
        QTest::newRow("the map takes down trouble an answer covers")
            << "trouble:t answer:a map close" << "t a a -";
        QTest::newRow("told once in a run, even after it was closed or covered")
            << "once:k close once:k trouble:t once:k map once:k" << "k - - t t - -";
    }

    void newsGivesWayAsItsKindSays()
    {
        QFETCH(QString, events);
        QFETCH(QString, shown);
        const QHash<QString, NoticeKind> kinds{{"trouble", NoticeKind::Trouble},
                                               {"late", NoticeKind::Late},
                                               {"note", NoticeKind::Note},
                                               {"once", NoticeKind::Note},
                                               {"pass", NoticeKind::Passing},
                                               {"answer", NoticeKind::Answer}};
        NoticePolicy policy;
        QStringList seen;
        for (const QString &event : events.split(u' ')) {
            if (event == "map")
                policy.mapShown();
            else if (event == "close")
                policy.closed();
            else if (kinds.contains(event.section(u':', 0, 0)))
                policy.offer({event.section(u':', 1), kinds[event.section(u':', 0, 0)]}, event.startsWith("once"));
            else
                QFAIL(qPrintable("no such event: " + event));
            seen << (policy.shown() ? policy.shown()->text : QStringLiteral("-"));
        }
        QCOMPARE(seen.join(u' '), shown);
    }

    void onlyNewsOfTroubleOffersRetry()
    {
        for (const auto &[kind, retry] : {std::pair(NoticeKind::Trouble, true), std::pair(NoticeKind::Late, true),
                                          std::pair(NoticeKind::Note, false), std::pair(NoticeKind::Passing, false),
                                          std::pair(NoticeKind::Answer, false)})
            QCOMPARE(Notice({QString(), kind}).offersRetry(), retry);
    }

    // A passing notice's time runs on after news that stays has replaced it:
    // the news that stays must outlast it, and later passing news must not
    // cover it.
    void aPassingNoticesTimeNeverTakesDownNewsThatStays()
    {
        QWidget map;
        map.resize(400, 300);
        auto *notice = new MapNotice(&map);
        notice->setPassingMs(20);
        map.show();

        notice->offer("Página guardada", NoticeKind::Passing);
        QVERIFY(notice->isVisible());
        notice->offer("No se pudo cargar", NoticeKind::Trouble);
        QTest::qWait(5 * notice->passingMs());
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("No se pudo cargar"));
        QVERIFY(notice->offersRetry());

        notice->offer("Enlace copiado", NoticeKind::Passing);
        QTest::qWait(5 * notice->passingMs());
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("No se pudo cargar"));

        // An answer covers it for the passing time; then it is back.
        notice->offer("No hay mapa del que tomar la vista", NoticeKind::Answer);
        QCOMPARE(notice->text(), QString("No hay mapa del que tomar la vista"));
        QVERIFY(!notice->offersRetry());
        QTRY_COMPARE(notice->text(), QString("No se pudo cargar"));
        QVERIFY(notice->offersRetry());
        QTest::qWait(5 * notice->passingMs());
        QCOMPARE(notice->text(), QString("No se pudo cargar"));

        // Once the trouble is over, passing news goes after its time again.
        notice->mapShown();
        QVERIFY(notice->isHidden());
        notice->offer("Enlace copiado", NoticeKind::Passing);
        QVERIFY(notice->isVisible());
        QTRY_VERIFY(notice->isHidden());
    }

    void theCloseButtonTakesTheNewsDown()
    {
        QWidget map;
        auto *notice = new MapNotice(&map);
        map.show();
        notice->offer("El servicio de mapas rechaza la clave", NoticeKind::Note);
        QVERIFY(notice->isVisible() && !notice->offersRetry());
        const QList<QAbstractButton *> buttons = notice->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->isVisible())
                button->click();
        }
        QVERIFY(notice->isHidden());
        // Gone for good: news that stays no longer stands in the way.
        notice->offer("Página guardada", NoticeKind::Passing);
        QVERIFY(notice->isVisible());
    }
};

QTEST_MAIN(TestNoticePolicy)
#include "tst_notice_policy.moc"
