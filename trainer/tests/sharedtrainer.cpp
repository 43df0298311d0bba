// The trainer as one member of a group folder uses it, for the test of a
// shared player file and history:
//
//   sharedtrainer <settings file> <player> <answers> <umask>
//
// Under the umask given (octal) it starts the main window with the settings
// file given, logs the player in (adding him when he is missing), answers
// that many questions of the first exercise as a user does and quits. Every
// box or history warning it meets goes to stderr; it exits 0 when there was
// none, 1 otherwise.

#include "addplayerdialog.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "registry.h"
#include "trainerhistory.h"
#include "trainerprobe.h"
#include "trainersession.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fputs("usage: sharedtrainer <settings file> <player> <answers> <umask>\n", stderr);
        return 2;
    }
    ::umask(mode_t(args.at(4).toUInt(nullptr, 8)));
    PrepareApplication();
    RegisterBuiltInExercises();
    InstallSettings::SetFilePath(args.at(1));
    const QString player = args.at(2);
    bool troubled = false;
    auto window = std::make_unique<TForm1>();
    window->show();
    window->findChild<TrainerHistory *>()->Warn = [&troubled](const QString &message) {
        troubled = true;
        std::fprintf(stderr, "history: %s\n", qPrintable(message));
    };
    // Fills in the Add Player dialog; any other box is reported and closed.
    QObject owner;
    FillInAddPlayer(&owner, player, [&troubled](QWidget *dialog) {
        troubled = true;
        const auto *box = qobject_cast<QMessageBox *>(dialog);
        std::fprintf(stderr, "box: %s\n", qPrintable(box ? box->text() : dialog->windowTitle()));
    });

    TrainerProbe probe(*window);
    if (probe.CB_Player()->findText(player) < 0)
        probe.B_addPlayerClick();
    probe.CB_Player()->setCurrentIndex(probe.CB_Player()->findText(player));
    probe.B_Continue2Click();
    if (probe.Session().Player() != player) {
        std::fprintf(stderr, "%s could not log in\n", qPrintable(player));
        return 1;
    }
    probe.ExerciseItemClick(0);
    const int answers = args.at(3).toInt();
    for (int i = 0; i < answers; ++i) {
        probe.Answer(probe.Session().Question().Answer.left(1).toUpper());
        QCoreApplication::processEvents(); // the history is written after the verdict
        probe.B_Continue1Click();
    }
    window.reset();
    return troubled ? 1 : 0;
}
