// The command line: what each option gives, the mistakes, and the real program's exit code.
#include <QProcess>
#include <QtTest>
#include <cstring>

#include "app/command_line.h"
#include "app/demo.h"
#include "app/install_layout.h"
#include "classlink/class_address.h"

using App::CommandLine;
using Outcome = CommandLine::Outcome;
Q_DECLARE_METATYPE(Outcome)

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("configDir");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("said");  // a part of the text to print
        QTest::newRow("nothing") << QStringList{} << Outcome::Run << ""
                                 << "" << false << "";
        QTest::newRow("all") << QStringList{"--port", "/dev/ttyUSB0", "--config-dir=/c", "--demo",
                                            "--no-record"}
                             << Outcome::Run << "/dev/ttyUSB0"
                             << "/c" << true << "";
        QTest::newRow("help") << QStringList{"--port", "/x", "-h"} << Outcome::Help << ""
                              << "" << false << "$XDG_CONFIG_HOME/kelvira";
        QTest::newRow("version") << QStringList{"--version"} << Outcome::Version << ""
                                 << "" << false << "kelvira " KELVIRA_VERSION "\n";
        QTest::newRow("unknown") << QStringList{"--bogus"} << Outcome::Mistake << ""
                                 << "" << false << "bogus";
        QTest::newRow("no device") << QStringList{"--port"} << Outcome::Mistake << ""
                                   << "" << false << "port";
        QTest::newRow("empty device") << QStringList{"--port="} << Outcome::Mistake << ""
                                      << "" << false << "--port needs a device";
        QTest::newRow("stray argument") << QStringList{"VEXO.TXT"} << Outcome::Mistake << ""
                                        << "" << false << "VEXO.TXT";
    }
    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(Outcome, outcome);
        QFETCH(QString, port);
        QFETCH(QString, configDir);
        QFETCH(bool, demo);
        QFETCH(QString, said);
        const CommandLine line = App::ParseCommandLine(QStringList{"kelvira"} + arguments);
        QCOMPARE(line.outcome, outcome);
        QCOMPARE(line.options.port, port);
        QCOMPARE(line.options.configDir, configDir);
        QCOMPARE(line.options.noRecord, arguments.contains("--no-record"));
        QCOMPARE(line.options.demo, demo);
        QVERIFY2(line.text.contains(said), qPrintable(line.text));
        // A mistake is followed by the usage.
        QCOMPARE(line.text.contains("Usage: kelvira [options]"),
                 outcome == Outcome::Mistake || outcome == Outcome::Help);
    }

    // The class view's --share, taken out before the rest is parsed.
    void shareIsTaken_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("mistake");
        QTest::newRow("none") << QStringList{"--csv", "c.csv"} << false << "" << -1 << false;
        QTest::newRow("default") << QStringList{"--share"} << true << "" << -1 << false;
        QTest::newRow("port") << QStringList{"--share=8400"} << true << "" << 8400 << false;
        QTest::newRow("host and port")
            << QStringList{"mqtt://h/c", "--share=127.0.0.1:8400"} << true << "127.0.0.1" << 8400
            << false;
        QTest::newRow("no number") << QStringList{"--share=x"} << true << "" << 0 << true;
        QTest::newRow("past the ports") << QStringList{"--share=70000"} << true << "" << 70000
                                        << true;
        QTest::newRow("the program's name is not an option")
            << QStringList{} << false << "" << -1 << false;
    }
    void shareIsTaken() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, mistake);
        QStringList line = QStringList{"--share"} + arguments;  // "--share" as the program's name
        const App::ShareAsked share = App::TakeShare(line);
        QCOMPARE(share.asked, asked);
        QCOMPARE(share.host, host);
        QCOMPARE(share.port, port);
        QCOMPARE(!share.error.isEmpty(), mistake);
        QVERIFY(!line.mid(1).filter(QRegularExpression("^--share")).size());
        QCOMPARE(line.first(), QStringLiteral("--share"));
    }

    // The real program answers a mistake before it needs a display: without one, making the
    // window would end it with another code.
    // A password on the command line is written over as soon as it is read, and an address
    // refused for another reason is said without it.
    void passwordsAreHidden_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("password");
        QTest::newRow("user and password") << "mqtt://han1:pw42@host/2-1" << "mqtt://han1:***@host/2-1" << "pw42";
        QTest::newRow("a long password, the same mask") << "mqtt://han1:pw42pw42pw42@host/2-1"
                                                         << "mqtt://han1:***@host/2-1" << "pw42pw42pw42";
        QTest::newRow("an @ in the password") << "mqtt://u:a@b@h/c" << "mqtt://u:***@h/c" << "a@b";
        QTest::newRow("a / in the password") << "mqtt://teacher:SEC/RET@host/class"
                                             << "mqtt://teacher:***@host/class" << "SEC/RET";
        QTest::newRow("? and # in the password") << "mqtts://t:pw?4#2@host:8883/2-1"
                                                 << "mqtts://t:***@host:8883/2-1" << "pw?4#2";
        QTest::newRow("user alone") << "mqtt://han1@host/2-1" << "mqtt://han1@host/2-1" << "";
        QTest::newRow("no address") << "--group=a:b@c" << "--group=a:b@c" << "";
        QTest::newRow("a port, no user") << "mqtt://host:1883/2-1" << "mqtt://host:1883/2-1" << "";
    }
    void passwordsAreHidden() {
        QFETCH(QString, argument);
        QFETCH(QString, hidden);
        QFETCH(QString, password);
        // The arguments in one piece of memory, as the system lays them out.
        QByteArray memory = QByteArray("kelvira") + '\0' + argument.toUtf8() + '\0' + "--group" + '\0' +
                            "han1" + '\0';
        char* argv[4];
        argv[0] = memory.data();
        for (int i = 1; i < 4; ++i) argv[i] = argv[i - 1] + std::strlen(argv[i - 1]) + 1;
        App::HidePasswords(4, argv);
        QCOMPARE(QString::fromUtf8(argv[1]), hidden);
        QCOMPARE(QString(argv[2]) + " " + argv[3], QString("--group han1"));
        if (password.isEmpty()) return;
        QVERIFY(!memory.contains(password.toUtf8()));
        // Said with the mask, whether the address is one or not.
        for (const QString& text : {argument, QString(argument).replace("host", "h o"),
                                    QString(argument).remove(QRegularExpression("^mqtts?://"))}) {
            QVERIFY2(!ClassLink::ParseClassAddress(text).error.contains(password),
                     qPrintable(ClassLink::ParseClassAddress(text).error));
            QVERIFY(!ClassLink::WithoutPassword(text).contains(password));
        }
    }

    void aPasswordIsReadFromAFile() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("s3cret\r\nnext line\r\n");
        file.close();
        ClassLink::ClassAddress a = ClassLink::ParseClassAddress("mqtt://han1@h/2-1");
        ClassLink::TakePassword(a, file.fileName(), true);
        QCOMPARE(a.password, QString("s3cret"));
        ClassLink::ClassAddress b = ClassLink::ParseClassAddress("mqtt://han1@h/2-1");
        ClassLink::TakePassword(b, file.fileName() + ".none", true);
        QVERIFY(!b.valid());
        ClassLink::ClassAddress c = ClassLink::ParseClassAddress("mqtt://han1@h/2-1");
        ClassLink::TakePassword(c, file.fileName() + ".none", false);  // the user's own, absent
        QVERIFY(c.valid() && c.password.isEmpty());
    }

    // Two demonstration groups of one class draw two traces: each cools a cup of its own.
    void demonstrationGroupsCoolCupsOfTheirOwn() {
        QSet<QString> cups;
        for (const QString name : {"han1", "han2", "han3", "han4", "1班", "2班"}) {
            QVERIFY(App::DemoCup(name).startsWith("cooling:"));
            cups << App::DemoCup(name);
        }
        QCOMPARE(cups.size(), 6);
        QCOMPARE(App::DemoCup("han1"), App::DemoCup("han1"));
    }

    void mistakeEndsWithTwoBeforeAnyWindow() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(env);
        program.start(qEnvironmentVariable("KELVIRA_BIN"), {"--bogus"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardOutput().isEmpty());
        QVERIFY(program.readAllStandardError().contains("Usage: kelvira [options]"));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
