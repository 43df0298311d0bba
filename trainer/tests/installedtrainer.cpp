// The trainer as an installed program, for the test of a system install:
//
//   installedtrainer <system settings file> <player>
//
// Started from a copy named "mox" in a program folder, it reads the system's
// settings file given (and varnel.ini beside itself), starts the main window
// as mox does, adds the player as a user does and quits. It prints the player
// file's path and exits 0 when the player was added; 1 otherwise.

#include "addplayerdialog.h"
#include "inifile.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "playerfile.h"
#include "registry.h"
#include "trainerprobe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: installedtrainer <system settings file> <player>\n", stderr);
        return 2;
    }
    PrepareApplication();
    RegisterBuiltInExercises();
    InstallSettings::SetFilePath(QDir(QCoreApplication::applicationDirPath()).filePath("varnel.ini"), args.at(1));
    TForm1 window;
    window.show();

    const QString player = args.at(2);
    // Fills in the Add Player dialog; any other box (a player file that
    // cannot be written) is reported and closed, so that nothing hangs.
    bool refused = false;
    QTimer *poll = FillInAddPlayer(&window, player, [&refused](QWidget *dialog) {
        refused = true;
        std::fprintf(stderr, "%s: %s\n", dialog->metaObject()->className(), qPrintable(dialog->windowTitle()));
        for (QLabel *label : dialog->findChildren<QLabel *>())
            std::fprintf(stderr, "  %s\n", qPrintable(label->text()));
    });
    TrainerProbe probe(window);
    probe.B_addPlayerClick();

    const QString path = probe.Session().PlayerFile().FileName();
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    poll->stop();
    return !refused && PlayerFile::Players(IniFile(path)).contains(player) && probe.CB_Player()->findText(player) >= 0
        ? 0
        : 1;
}
