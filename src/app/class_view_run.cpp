#include "app/class_view_run.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QInputDialog>
#include <QLineEdit>
#include <QStyleFactory>
#include <cstdio>

#include "app/class_opening.h"
#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/install_layout.h"
#include "classlink/class_address.h"
#include "platform/message_box.h"
#ifdef KELVIRA_SHARING
#include <QHostAddress>

#include "classshare/sharing.h"
#endif
#include "classview/class_window.h"
#include "config/config_folders.h"
#include "config/customization.h"
#include "platform/fonts.h"
#include "ui/icon.h"
#include "zoom/zoom.h"

namespace App {

namespace {

const char* const Help =
    "Usage: kelvira-class [options] [URL] [FILE...]\n"
    "The class view of Kelvira: every group of the class at URL (mqtt://HOST/CLASS,\n"
    "mqtt://USER:PASSWORD@HOST:PORT/CLASS, mqtts://HOST/CLASS?cafile=PATH) on one screen,\n"
    "and the group lesson files FILE... shown like groups. Without URL, the class of\n"
    "Kurasu= in VEXO.TXT (found as Kelvira finds it) is watched.\n"
    "\n"
    "Options:\n"
    "  --open CLASS opens the class CLASS on this PC: starts a broker of its own for it\n"
    "               (Mosquitto) and shows the PC's name, the class and a join code made\n"
    "               anew, with which the groups join (Kurasu=mqtt://PC/CLASS, Kode=CODE)\n"
    "  --open-at [HOST:]PORT\n"
    "               where the opened class listens (every address, the first free port\n"
    "               from 1883)\n"
    "  --csv FILE   writes the class's lesson to FILE when the program ends\n"
#ifdef KELVIRA_SHARING
    "  --share[=[HOST:]PORT]\n"
    "               shares the class with the pupils' tablets: a read-only page at\n"
    "               http://<this PC>:PORT/<token>/ (port 8300), its QR code in the window\n"
#endif
    "  --password-file FILE\n"
    "               the password of the address's user, the first line of FILE\n"
    "               (else of ~/.config/kelvira/class-password)\n"
    "  -h, --help   shows this help and ends\n"
    "  --version    shows the version and ends\n";

int Mistake(const QString& why) {
    std::fprintf(stderr, "kelvira-class: %s\n\n%s", qPrintable(why), Help);
    return 2;
}

}  // namespace

int RunClassView(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const ShareAsked share = TakeShare(arguments);
    if (!share.error.isEmpty()) return Mistake(share.error);
#ifdef KELVIRA_SHARING
    if (!share.host.isEmpty() && QHostAddress(share.host).isNull())
        return Mistake(
            QStringLiteral("--share takes [HOST:]PORT, HOST an address of this PC, not ") +
            share.host);
#endif
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version(QStringLiteral("version"), {});
    const QCommandLineOption csv(QStringLiteral("csv"), {}, QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), {},
                                          QStringLiteral("FILE"));
    const QCommandLineOption openClass(QStringLiteral("open"), {}, QStringLiteral("CLASS"));
    const QCommandLineOption openAt(QStringLiteral("open-at"), {}, QStringLiteral("PLACE"));
    parser.addOptions({help, version, csv, passwordFile, openClass, openAt});
    if (!parser.parse(arguments)) return Mistake(parser.errorText());
    if (parser.isSet(help)) return std::fputs(Help, stdout), 0;
    if (parser.isSet(version)) return std::printf("kelvira-class %s\n", KELVIRA_VERSION), 0;
    OpenPlace openPlace;
    if (parser.isSet(openAt)) {
        const QString at = parser.value(openAt);
        const qsizetype colon = at.lastIndexOf(QLatin1Char(':'));
        bool number = false;
        openPlace.host = colon < 0 ? QString() : at.left(colon);
        openPlace.port = at.mid(colon + 1).toInt(&number);
        if (!number || openPlace.port < 1 || openPlace.port > 65535)
            return Mistake(QStringLiteral("--open-at takes [HOST:]PORT, not ") + at);
    }
    QStringList files = parser.positionalArguments();
    if (parser.isSet(openClass) && !files.isEmpty() &&
        files.first().contains(QStringLiteral("://")))
        return Mistake(QStringLiteral("--open opens a class of its own: no URL with it"));
    // The class named on the command line, else by Kurasu= in the customization file, as the
    // menu starts the view on the teacher's PC.
    QString url =
        !files.isEmpty() && files.first().contains(QStringLiteral("://")) ? files.takeFirst()
        : parser.isSet(openClass)                                         ? QString()
                                  : Vexo::CustomizationValue(QLatin1StringView("KURASU="));
    ClassLink::ClassAddress address;
    HidePasswords(argc, argv);
    if (!url.isEmpty()) {
        address = ClassLink::ParseClassAddress(url);
        const QString file = parser.value(passwordFile);
        if (address.valid())
            ClassLink::TakePassword(address, file.isEmpty() ? Vexo::DefaultPasswordFile() : file,
                                    !file.isEmpty());
        if (!address.valid()) return Mistake(address.error);
    }
    CatchEndSignals();

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvira-class"));
    QApplication::setDesktopFileName(QStringLiteral("kelvira-class"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ReadFontConfiguration();
    LoadShippedFonts();
    UseGothicByDefault();

    ClassView::ClassWindow window;
    window.setWindowIcon(ThermometerIcon());
    AttachZoom(window);
    for (const QString& file : files)
        if (!window.openLesson(file))
            std::fprintf(stderr, "kelvira-class: not a lesson file: %s\n", qPrintable(file));
    if (!address.host.isEmpty()) window.watch(address);
    // A class opened here: its broker ends with the window, and it is announced on the local
    // network meanwhile.
    const std::unique_ptr<ClassFind::ClassAnnouncer> announcer = ClassFind::SystemAnnouncer();
    ClassOpen::OwnBroker broker;
    QString opened;
    if (parser.isSet(openClass)) {
        QString why;
        if (!OpenClassHere(window, broker, parser.value(openClass), openPlace, why,
                           announcer.get())) {
            std::fprintf(stderr, "kelvira-class: cannot open the class: %s\n", qPrintable(why));
            return 1;
        }
        opened = parser.value(openClass);
        std::fprintf(stderr, "kelvira-class: class %s open on port %d, join code %s\n",
                     qPrintable(opened), broker.open().port, qPrintable(broker.open().code));
    } else if (address.host.isEmpty()) {
        window.openClassAsked = [&window, &broker, &announcer, openPlace] {
            bool ok = false;
            const QString name = QInputDialog::getText(
                &window, QStringLiteral("クラスをひらく"),
                QStringLiteral("クラスの名前（たとえば 2-1）："), QLineEdit::Normal, {}, &ok);
            if (!ok || name.trimmed().isEmpty()) return;
            QString why;
            if (!OpenClassHere(window, broker, name.trimmed(), openPlace, why, announcer.get()))
                MsgBox(QStringLiteral("クラスをひらけません：") + why, vbOKOnly);
            else
                window.openClassAsked = nullptr;
        };
    }
#ifdef KELVIRA_SHARING
    ClassShare::Sharing sharing(window, opened.isEmpty() ? address.className : opened);
    if (share.asked) {
        const QString page = sharing.start(ClassShare::PlaceAsked(share.host, share.port));
        if (page.isEmpty())
            std::fprintf(stderr, "kelvira-class: cannot share the class\n");
        else
            std::fprintf(stderr, "kelvira-class: sharing at %s\n", qPrintable(page));
    }
#else
    if (share.asked) std::fprintf(stderr, "kelvira-class: this build cannot share the class\n");
#endif
    window.show();
    WatchEndSignals([] { QCoreApplication::exit(0); });
    const int code = QApplication::exec();
    if (parser.isSet(csv) && !window.saveCsv(parser.value(csv))) {
        std::fprintf(stderr, "kelvira-class: cannot write %s\n", qPrintable(parser.value(csv)));
        return 1;
    }
    return code;
}

}  // namespace App
