// The class view says in its window why the class's broker is not reached: its title is hidden
// on a projector's full screen. On a real broker on 127.0.0.1.
#include <QtTest>

#include "classview/class_window.h"
#include "support/broker.h"

class ClassWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowSaysWhyTheBrokerIsNotReached() {
        QTemporaryDir dir;
        Broker broker;
        QProcess make;
        make.start("mosquitto_passwd", {"-c", "-b", dir.filePath("pw"), "teacher", "right"});
        QVERIFY(make.waitForFinished(5000) && make.exitCode() == 0);
        broker.configure({"allow_anonymous false", "password_file " + broker.share(dir.filePath("pw"))});
        QVERIFY(broker.start());
        ClassView::ClassWindow window;
        window.watch(ClassLink::ParseClassAddress(
            "mqtt://teacher:wrong@127.0.0.1:" + QString::number(broker.port()) + "/2-1"));
        QVERIFY(QTest::qWaitFor(
            [&] { return window.faultShown().contains("ユーザー名かパスワードが違います"); }, 5000));
        QVERIFY(window.windowTitle().contains("ユーザー名かパスワードが違います"));

        ClassView::ClassWindow right;
        right.watch(ClassLink::ParseClassAddress(
            "mqtt://teacher:right@127.0.0.1:" + QString::number(broker.port()) + "/2-1"));
        QVERIFY(!right.faultShown().isEmpty());  // connecting…
        QVERIFY(QTest::qWaitFor([&] { return right.faultShown().isEmpty(); }, 5000));
    }
};

QTEST_MAIN(ClassWindowTest)
#include "class_window_test.moc"
