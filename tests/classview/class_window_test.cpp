// The class view says in its window why the class's broker is not reached: its title is hidden
// on a projector's full screen. On a real broker on 127.0.0.1.
#include <QtTest>

#include "classlink/class_messages.h"
#include "classview/class_window.h"
#include "support/broker.h"

class ClassWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Forty groups ticking: a burst of messages is shown once, after a quarter of a second,
    // not once a message.
    void aBurstOfTicksIsShownOnce() {
        ClassView::ClassWindow window;
        window.show();
        const int before = window.showings();
        const QString id = "2026-12-08T10:00:00";
        for (int g = 0; g < 40; ++g) {
            const QString group = QString("han%1").arg(g + 1);
            window.receive(
                ClassLink::Topic("", group, ClassLink::Kind::Status),
                ClassLink::StatusPayload({group, true, true, "liquid", -10, 100, id, "t"}));
            for (int t = 0; t < 2; ++t)
                window.receive(ClassLink::Topic("", group, ClassLink::Kind::Tick),
                               ClassLink::TickPayload({id, t, t / 2.0, 20.0 + g, 100}));
        }
        QCOMPARE(window.received(), 120);
        QCOMPARE(window.showings(), before);
        QTRY_COMPARE_WITH_TIMEOUT(window.showings(), before + 1, 2000);
        QTest::qWait(2 * ClassView::ClassWindow::ShowEveryMs);
        QCOMPARE(window.showings(), before + 1);  // nothing more came: nothing more shown
        QCOMPARE(window.model().groups().size(), size_t(40));
    }

    // A group that sends faster than its box could is named under the graph, with how many of
    // its messages were dropped.
    void aGroupTooFastIsSaid() {
        ClassView::ClassWindow window;
        for (int i = 0; i < 40; ++i)
            window.receive(ClassLink::Topic("", "han1", ClassLink::Kind::Reading),
                           ClassLink::ReadingPayload({20.0 + i, 63}));
        QVERIFY(window.dropped() >= 20);
        QTRY_VERIFY(window.countsShown().contains(
            QString("破棄 %1（速すぎ %1：han1）").arg(window.dropped())));
    }

    void theWindowSaysWhyTheBrokerIsNotReached() {
        QTemporaryDir dir;
        Broker broker;
        QProcess make;
        make.start("mosquitto_passwd", {"-c", "-b", dir.filePath("pw"), "teacher", "right"});
        QVERIFY(make.waitForFinished(5000) && make.exitCode() == 0);
        broker.configure(
            {"allow_anonymous false", "password_file " + broker.share(dir.filePath("pw"))});
        QVERIFY(broker.start());
        ClassView::ClassWindow window;
        window.watch(ClassLink::ParseClassAddress(
            "mqtt://teacher:wrong@127.0.0.1:" + QString::number(broker.port()) + "/2-1"));
        QVERIFY(QTest::qWaitFor(
            [&] { return window.faultShown().contains("ユーザー名かパスワードが違います"); },
            5000));
        QVERIFY(window.windowTitle().contains("ユーザー名かパスワードが違います"));

        ClassView::ClassWindow right;
        right.watch(ClassLink::ParseClassAddress(
            "mqtt://teacher:right@127.0.0.1:" + QString::number(broker.port()) + "/2-1"));
        QVERIFY(!right.faultShown().isEmpty());  // connecting…
        QVERIFY(QTest::qWaitFor([&] { return right.faultShown().isEmpty(); }, 5000));
    }

    // A second view signed in as the same user puts the first off: the first says so, in its
    // window and title, and gives way rather than put the second off in turn.
    void aSecondViewOfTheSameUserTakesThePlace() {
        QTemporaryDir dir;
        Broker broker;
        QProcess make;
        make.start("mosquitto_passwd", {"-c", "-b", dir.filePath("pw"), "teacher", "right"});
        QVERIFY(make.waitForFinished(5000) && make.exitCode() == 0);
        broker.configure({"allow_anonymous false",
                          "password_file " + broker.share(dir.filePath("pw")),
                          "use_username_as_clientid true"});
        QVERIFY(broker.start());
        const auto address = ClassLink::ParseClassAddress(
            "mqtt://teacher:right@127.0.0.1:" + QString::number(broker.port()) + "/2-1");
        ClassView::ClassWindow first;
        first.watch(address);
        QVERIFY(QTest::qWaitFor([&] { return first.faultShown().isEmpty(); }, 5000));
        ClassView::ClassWindow second;
        second.watch(address);
        const QString said = "同じユーザー名の別のクラスビューが代わりに入りました";
        QVERIFY2(QTest::qWaitFor([&] { return first.faultShown().contains(said); }, 8000),
                 qPrintable(first.faultShown()));
        QVERIFY(first.windowTitle().contains(said));
        QTest::qWait(2000);
        QVERIFY2(second.faultShown().isEmpty(), qPrintable(second.faultShown()));
        QVERIFY(first.faultShown().contains(said));
    }
};

QTEST_MAIN(ClassWindowTest)
#include "class_window_test.moc"
