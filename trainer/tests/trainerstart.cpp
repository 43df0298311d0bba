// Starts the trainer's main window as the program does, for tests that must
// start it as another user (through setpriv) or under limits of its own.
// Prints the text of every message box it shows, one line each, closes the
// box, and ends once the window has stood for a moment with no box open.
//
//   trainerstart <program path>
//
// The program path stands for where the trainer was installed: the player
// file mox.plr and the language files are looked for beside it.

#include "mainwindow.h"
#include "registry.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fputs("usage: trainerstart <program path>\n", stderr);
        return 2;
    }
    PrepareApplication();
    RegisterBuiltInExercises();
    TForm1 window(app.arguments().at(1));

    int quietTicks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++quietTicks == 50)
                QApplication::quit();
            return;
        }
        quietTicks = 0;
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        else if (auto *label = modal->findChild<QLabel *>(QStringLiteral("msg")))
            text = label->text();
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        std::printf("%s\n", text.toLocal8Bit().constData());
        std::fflush(stdout);
        modal->close();
    });
    poll.start(10);
    window.show();
    return app.exec();
}
