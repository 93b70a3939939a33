// A group that cannot join its class is told why where the teacher looks: the window's title
// and the start-up log; on a real broker on 127.0.0.1.
#include <QtTest>

#include "classlink/broker_link.h"
#include "classroom/class_publisher.h"
#include "core/window_title.h"
#include "support/broker.h"
#include "support/headless.h"

namespace {

QStringList Printed(const std::vector<SurfaceOp>& ops) {
    QStringList lines;
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Print) lines << op.text;
    return lines;
}

}  // namespace

class ClassJoinTest : public QObject {
    Q_OBJECT
  private slots:
    void theReasonStandsInTheTitleAndTheLog_data() {
        QTest::addColumn<QString>("url");  // %1: the broker's port
        QTest::addColumn<QString>("reason");
        QTest::newRow("a wrong password") << "mqtt://han1:wrong@127.0.0.1:%1/2-1"
                                          << "ユーザー名かパスワードが違います";
        QTest::newRow("a malformed address") << "mqtt://han1:secret@/2-1"
                                             << "アドレスが正しくありません";
        // The broker puts the first off when a second signs in under the group's name: the
        // first gives way rather than put the second off in turn, again and again.
        QTest::newRow("another Kelvira of the same group name")
            << "mqtt://han1:right@127.0.0.1:%1/2-1"
            << "同じグループ名の別のけるびらが代わりに入りました（つなぎ直しません）";
        QTest::newRow("TLS to a port without it")
            << "mqtts://han1:right@127.0.0.1:%1/2-1"
            << "ブローカーのこのポートは TLS ではありません（mqtt:// で）";
    }
    void theReasonStandsInTheTitleAndTheLog() {
        QFETCH(QString, url);
        QFETCH(QString, reason);
        const bool sameName = QString(QTest::currentDataTag()).contains("same");
        QTemporaryDir dir;
        Broker broker;
        QProcess make;
        make.start("mosquitto_passwd", {"-c", "-b", dir.filePath("pw"), "han1", "right"});
        QVERIFY(make.waitForFinished(5000) && make.exitCode() == 0);
        broker.configure({"allow_anonymous false",
                          "password_file " + broker.share(dir.filePath("pw")),
                          "use_username_as_clientid true"});
        QVERIFY(broker.start());
        Headless h;
        std::vector<SurfaceOp> ops;
        h.window->Picture2Surface.log = &ops;
        const QString address = url.contains("%1") ? url.arg(broker.port()) : url;
        Vexo::JoinClass(address, "han1");
        std::unique_ptr<ClassLink::BrokerLink> other;
        if (sameName) {
            QVERIFY(QTest::qWaitFor(
                [&] { return h.window->windowTitle().contains("（クラスに接続）"); }, 5000));
            other = std::make_unique<ClassLink::BrokerLink>(
                ClassLink::ParseClassAddress(address), "other", ClassLink::BrokerConnection::Will{},
                ClassLink::BrokerConnection::Callbacks{});
            other->start();
        }
        const QString mark = "（クラス：" + reason + "）";
        QVERIFY2(QTest::qWaitFor([&] { return h.window->windowTitle().contains(mark); }, 8000),
                 qPrintable(h.window->windowTitle()));
        if (sameName) {
            // Signed in: the first, the second, the first once more, the second once more; and
            // no more, the second stays.
            const QString before = broker.log();
            QTest::qWait(3000);
            const QString after = broker.log();
            const int signIns =
                before.count("New client connected") + after.count("New client connected");
            QVERIFY2(signIns <= 4 && !after.contains("New client connected"),
                     qPrintable(before + after));
            QVERIFY(other->connected());
        }
        QVERIFY(Printed(ops).contains("クラス：" + reason));
        QVERIFY(!Printed(ops).join(' ').contains("secret"));
        Vexo::LeaveClass();
        QVERIFY(!h.window->windowTitle().contains(mark));
    }

    // A class a class view opened, joined without its code: the code is asked for once, and
    // the group joins with it, or is told it was refused.
    void theCodeIsAskedForOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("the code, as typed") << "abc def"
                                            << "（クラスに接続）";
        QTest::newRow("a wrong code")
            << "ABCDEG"
            << "（クラス：参加コードが違うか、同じ名前のグループがもう入っています）";
        QTest::newRow("none") << ""
                              << "（クラス：ユーザー名とパスワードが要ります）";
    }
    void theCodeIsAskedForOnce() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        Broker broker;
        broker.configure(GateLines(broker));
        QVERIFY(broker.start());
        Headless h;
        int asked = 0;
        Vexo::AskJoinCode = [&] {
            ++asked;
            return typed;
        };
        struct Left {
            ~Left() {
                Vexo::LeaveClass();
                Vexo::AskJoinCode = nullptr;
            }
        } left;
        Vexo::JoinClass(broker.url("2-1"), "han1");
        QVERIFY2(QTest::qWaitFor([&] { return h.window->windowTitle().contains(title); }, 8000),
                 qPrintable(h.window->windowTitle() + " | " + broker.log()));
        QTest::qWait(1000);
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(ClassJoinTest)
#include "class_join_test.moc"
