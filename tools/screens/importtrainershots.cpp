// The trainer playing an exercise file that the editor imported: the
// question, a right answer's verdict and a wrong answer's, in a language,
// each taken of the whole screen with ImageMagick's `import`.
// Run: xvfb-run -a -s "-screen 0 1024x768x24" importtrainershots FOLDER FILE.vnx [LANGUAGE_CODE]
// The trainer runs as if installed in FOLDER, with the language files beside
// this program and a new player file there.
#include "clock.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "registry.h"
#include "trainerprobe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString Output;
QString Prefix;

void Shot(const QString &name)
{
    QTest::qWait(300);
    const QString path = QDir(Output).filePath(Prefix + name + QStringLiteral(".png"));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    if (argc < 3)
        return 2;
    Output = QString::fromLocal8Bit(argv[1]);
    QString exercise = QString::fromLocal8Bit(argv[2]);
    const QByteArray language = argc > 3 ? QByteArray(argv[3]) : QByteArray("en");
    Prefix = QStringLiteral("trainer-%1-").arg(QString::fromLatin1(language));
    const QString home = QDir(Output).filePath(QStringLiteral("trainer"));
    QDir().mkpath(home);
    const QString settings = QDir(home).filePath(QStringLiteral("varnel.ini"));
    QFile file(settings);
    if (file.open(QIODevice::WriteOnly))
        file.write("[Folders]\r\nDataFolder=" + home.toLocal8Bit() + "\r\n");
    file.close();
    InstallSettings::SetFilePath(settings);
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString &name : bin.entryList({QStringLiteral("mox"), QStringLiteral("mox.lng.*")}, QDir::Files)) {
        QFile::remove(QDir(home).filePath(name));
        QFile::copy(bin.filePath(name), QDir(home).filePath(name));
    }
    const QString playerFile = QDir(home).filePath(QStringLiteral("mox.plr"));
    QFile::remove(playerFile);
    QFile players(playerFile);
    if (players.open(QIODevice::WriteOnly))
        players.write("[Language]\r\nInstallLanguage=" + language + "\r\n[Player]\r\nAnna=1\r\n[Anna]\r\n");
    players.close();
    RegisterBuiltInExercises();
    Clock::SeedRandom(3);

    TForm1 window(QDir(home).filePath(QStringLiteral("mox")));
    TrainerProbe probe(window);
    window.move(0, 0);
    window.show();
    probe.CB_Player()->setCurrentIndex(probe.CB_Player()->findText(QStringLiteral("Anna")));
    probe.B_Continue2Click();
    probe.SetExerciseFileChooser([exercise](const QString &) { return exercise; });
    probe.ExerciseItemClick(ExerciseCount() - 1);
    const QString typed = QString(probe.Session().Question().Answer).remove(QLatin1Char('%'));
    // The answer as a player of this language types it: the piece letters of the language.
    const QString answer = QString(probe.Session().Question().Answer);
    QString local = answer;
    for (const char *piece : {"K", "Q", "R", "B", "N"})
        local.replace(QStringLiteral("%%1%").arg(QLatin1String(piece)),
                      probe.Lookup(QLatin1String(piece), QStringLiteral("Chess")));
    probe.T_Answer()->setText(local);
    Shot(QStringLiteral("question"));
    probe.Answer(local);
    Shot(QStringLiteral("right"));
    probe.B_Continue1Click();
    probe.T_Answer()->setText(QStringLiteral("Kb2"));
    Shot(QStringLiteral("question2"));
    probe.Answer(QStringLiteral("Kb2"));
    Shot(QStringLiteral("wrong"));
    std::printf("answered %s (%s) right, Kb2 wrong\n", qPrintable(local), qPrintable(typed));
    return 0;
}
