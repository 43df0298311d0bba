// Renders every page and dialog of the trainer to PNG files, for looking at
// layouts (in each language) without clicking through the program.
//
// Run: screens OUTPUT_FOLDER [LANGUAGE_CODE]   (under xvfb-run, or offscreen)
// The trainer runs as if installed in OUTPUT_FOLDER, with the language files
// and the help file that lie beside this program and a new player file there.
#include "clock.h"
#include "helpwindow.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "placeholders.h"
#include "registry.h"
#include "speechengine.h"
#include "trainerprobe.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

QString Output;

void Save(QWidget *widget, const QString &name)
{
    widget->grab().save(QDir(Output).filePath(name + QStringLiteral(".png")));
}

// Grabs the next modal dialog that has a child named marker, then runs action on it.
void GrabNextDialog(const QString &marker, const QString &name, std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->findChild<QObject *>(marker))
            return;
        poll->stop();
        poll->deleteLater();
        Save(dialog, name);
        action(dialog);
    });
    poll->start(10);
}

// Grabs the next modal dialog that inherits className, then cancels it.
void GrabAndCancelNext(const char *className, const QString &name)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits(className))
            return;
        poll->stop();
        poll->deleteLater();
        // Laid out and painted before the picture is taken.
        QTimer::singleShot(300, dialog, [dialog, name] {
            Save(dialog, name);
            dialog->reject();
        });
    });
    poll->start(10);
}

void Fill(QWidget *dialog, const char *field, const QString &text)
{
    dialog->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
}

void Click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Reading aloud without a sound: the pictures need the menu items enabled,
// not a voice. Once Fails is set it fails every text, as a speech service
// that cannot play sound.
class SilentEngine : public SpeechEngine
{
public:
    static inline bool Fails = false;
    void Speak(const QString &) override
    {
        if (Fails)
            emit Failed();
        else
            emit Started();
    }
    void Stop() override { }
    void SetLanguage(const QString &) override { }
    QStringList Locales() const override { return {}; }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    if (argc < 2)
        return 2;
    Output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(Output);
    const QString settings = QDir(Output).filePath(QStringLiteral("varnel.ini"));
    QFile file(settings);
    if (file.open(QIODevice::WriteOnly))
        file.write("[Folders]\r\nDataFolder=" + Output.toLocal8Bit() + "\r\n");
    file.close();
    InstallSettings::SetFilePath(settings);
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString &name :
         bin.entryList({QStringLiteral("mox"), QStringLiteral("mox.lng.*"), QStringLiteral("mox.qch")}, QDir::Files)) {
        QFile::remove(QDir(Output).filePath(name));
        QFile::copy(bin.filePath(name), QDir(Output).filePath(name));
    }
    const QString playerFile = QDir(Output).filePath(QStringLiteral("mox.plr"));
    QFile::remove(playerFile);
    QFile players(playerFile);
    if (players.open(QIODevice::WriteOnly) && argc > 2)
        players.write("[Language]\r\nInstallLanguage=" + QByteArray(argv[2]) + "\r\n");
    players.close();
    RegisterBuiltInExercises();
    SpeechEngines::SetFactory([] { return std::make_unique<SilentEngine>(); });

    // A fixed clock and seed, so that two runs draw the same questions and
    // show the same seconds, and their pictures can be compared pixel by pixel.
    Clock::SetTickSource([] { return qint64(0); });
    TForm1 window(QDir(Output).filePath(QStringLiteral("mox")));
    Clock::SeedRandom(1);
    TrainerProbe probe(window);
    window.show();
    Save(&window, QStringLiteral("01-login-empty"));

    for (const char *name : {"Anna", "Ben", "Chris"}) {
        GrabNextDialog(QStringLiteral("OKBtn"), QStringLiteral("02-add-player"), [name](QWidget *d) {
            Fill(d, "user", QLatin1String(name));
            Fill(d, "newPass1", QStringLiteral("pw"));
            Fill(d, "newPass2", QStringLiteral("pw"));
            Click(d, "OKBtn");
        });
        probe.B_addPlayerClick();
    }
    GrabNextDialog(QStringLiteral("msg"), QStringLiteral("03-message-error"), [](QWidget *d) { Click(d, "ok"); });
    GrabNextDialog(QStringLiteral("OKBtn"), QStringLiteral("02-add-player-refused"), [](QWidget *d) {
        Fill(d, "user", QStringLiteral("anna"));
        Click(d, "OKBtn");
    });
    probe.B_addPlayerClick();
    GrabNextDialog(QStringLiteral("OKBtn"), QStringLiteral("04-change-password"), [](QWidget *d) {
        Fill(d, "oldPass", QStringLiteral("pw"));
        Click(d, "OKBtn");
    });
    GrabNextDialog(QStringLiteral("msg"), QStringLiteral("05-message-information"), [](QWidget *d) { Click(d, "ok"); });
    probe.B_changePwdClick();
    GrabNextDialog(QStringLiteral("msg"), QStringLiteral("06-message-confirmation"),
                   [](QWidget *d) { Click(d, "no"); });
    probe.B_removePlayerClick();
    Save(&window, QStringLiteral("07-login-players"));

    GrabNextDialog(QStringLiteral("OKBtn"), QStringLiteral("08-password"), [](QWidget *d) {
        Fill(d, "Password", QStringLiteral("pw"));
        Click(d, "OKBtn");
    });
    probe.B_Continue2Click();
    Save(&window, QStringLiteral("09-ranking"));

    for (int position : {0, 1, 5, 10}) {
        if (position >= ExerciseCount())
            continue;
        probe.ExerciseItemClick(position);
        if (probe.T_Answer()->isVisible())
            probe.T_Answer()->setText(QStringLiteral("Qh5"));
        Save(&window, QStringLiteral("10-question-%1").arg(position + 1));
    }
    probe.ExerciseItemClick(ExerciseCount() > 7 ? 7 : 0);
    Save(&window, QStringLiteral("11-question"));
    // One right and one wrong answer for the two verdict pages.
    probe.Answer(probe.Session().Question().Answer.left(1));
    Save(&window, QStringLiteral("12-correct"));
    probe.B_Continue1Click();
    probe.Answer(QStringLiteral("?"));
    Save(&window, QStringLiteral("13-wrong"));
    // A typed answer that is the right move written otherwise: the page of a
    // wrong answer says so below the answer.
    if (ExerciseCount() > 10) {
        probe.ExerciseItemClick(10);
        probe.Answer(QLatin1Char(' ') + ExpandWithCurrentChessWords(probe.Session().Question().Answer));
        Save(&window, QStringLiteral("13-wrong-right-move"));
    }
    probe.M_showStatsClick();
    Save(&window, QStringLiteral("14-ranking-after"));
    probe.ShowPage(QStringLiteral("im"));
    Save(&window, QStringLiteral("15-reference"));
    // The About box, with the version of the program file copied above.
    GrabNextDialog(QStringLiteral("BitBtn1"), QStringLiteral("17-about"), [](QWidget *d) { Click(d, "BitBtn1"); });
    probe.M_AboutClick();
    // Reading aloud with eyes closed: the question's text stays hidden.
    for (const char *item : {"M_Speak", "M_EyesClosed"})
        qobject_cast<QAction *>(probe.Component(QLatin1String(item)))->trigger();
    probe.ExerciseItemClick(ExerciseCount() > 7 ? 7 : 0);
    Save(&window, QStringLiteral("20-question-eyes-closed"));
    // Eyes closed when speech fails: told once, and the question shows.
    SilentEngine::Fails = true;
    bool told = false;
    GrabNextDialog(QStringLiteral("qt_msgbox_label"), QStringLiteral("21-speech-not-heard"), [&told](QWidget *d) {
        told = true;
        d->close();
    });
    probe.ExerciseItemClick(0);
    while (!told)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Save(&window, QStringLiteral("22-question-speech-not-heard"));
    SilentEngine::Fails = false;
    // The menus, opened one by one.
    int menuNumber = 0;
    for (QAction *menuAction : window.menuBar()->actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu || menu->actions().isEmpty())
            continue;
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        Save(menu, QStringLiteral("16-menu-%1").arg(++menuNumber));
        menu->hide();
    }
    // The standard dialogs, which speak the trainer's language through Qt's
    // own translations: the file dialog of "Load from File..." and the print
    // dialog of "print offline ranking".
    GrabAndCancelNext("QFileDialog", QStringLiteral("18-file-dialog"));
    probe.ExerciseItemClick(ExerciseCount() - 1);
    GrabAndCancelNext("QPrintDialog", QStringLiteral("19-print-dialog"));
    probe.M_PrintClick();
    probe.M_Help1Click();
    if (HelpWindow *help = probe.Help()) {
        QApplication::processEvents();
        Save(help, QStringLiteral("17-help"));
    }
    return 0;
}
