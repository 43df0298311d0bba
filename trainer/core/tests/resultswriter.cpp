// Answers questions on a player file the way the trainer does: log in, then
// after each answer add 10 points and save what it added since its last save.
// Prints the answer count after every completed save, so that a test killing
// it knows what reached the disk.
//
//   resultswriter <player file> <player> <answers, 0 for no end> <exercise number>
//
// With a fifth argument "login" it logs the player in that many times instead,
// as a third trainer would, and prints how many of the logins reset the results.

#include "inifile.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && !(args.size() == 6 && args.at(5) == QLatin1String("login"))) {
        std::fputs("usage: resultswriter <file> <player> <answers> <exercise> [login]\n", stderr);
        return 2;
    }
    RegisterTestExercises();
    IniFile file(args.at(1));
    const QString player = args.at(2);
    const int answers = args.at(3).toInt();
    TExercise *exercise = ExerciseAt(args.at(4).toInt() - 1);
    if (!exercise)
        return 2;

    try {
        if (args.size() == 6) {
            int resets = 0;
            for (int i = 0; i < answers; ++i)
                resets += ResultsStore::LoadResults(file, player, exercise).WasReset ? 1 : 0;
            std::printf("resets %d\n", resets);
            return 0;
        }
        const LoadedResults loaded = ResultsStore::LoadResults(file, player, exercise);
        int count = loaded.AnswerCount;
        int points = loaded.PointTotal;
        ResultsStore::Tally lastStored{count, points};
        std::printf("ready %d %d\n", count, loaded.WasReset ? 1 : 0);
        std::fflush(stdout);
        for (int i = 0; answers == 0 || i < answers; ++i) {
            count = ResultsStore::AddAnswer(count);
            points = ResultsStore::AddPoints(points, 10);
            const auto saved = ResultsStore::SaveResults(file, player, exercise, {count, points}, lastStored);
            lastStored = saved->Stored;
            count = lastStored.AnswerCount;
            points = lastStored.PointTotal;
            std::printf("%d\n", count);
            std::fflush(stdout);
            // A player takes a moment before the next answer. Saving back to
            // back, with the lock free for microseconds between two saves, a
            // writer could keep another one (which looks at the lock every
            // few milliseconds) out for the whole lock wait on a busy machine.
            QThread::msleep(1);
        }
    } catch (const IniFileError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
