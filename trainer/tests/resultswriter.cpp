// Answers questions on a player file the way the trainer does: log in, then
// after each answer add 10 points and save. Prints the answer count after
// every completed save, so that a test killing it knows what reached the disk.
//
//   resultswriter <player file> <player> <answers, 0 for no end> <exercise number>

#include "inifile.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("usage: resultswriter <file> <player> <answers> <exercise>\n", stderr);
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
        const LoadedResults loaded = ResultsStore::LoadResults(file, player, exercise);
        int count = loaded.AnswerCount;
        int points = loaded.PointTotal;
        std::printf("ready %d %d\n", count, loaded.WasReset ? 1 : 0);
        std::fflush(stdout);
        for (int i = 0; answers == 0 || i < answers; ++i) {
            count = ResultsStore::AddAnswer(count);
            points = ResultsStore::AddPoints(points, 10);
            ResultsStore::SaveResults(file, player, exercise, count, points);
            std::printf("%d\n", count);
            std::fflush(stdout);
        }
    } catch (const IniFileError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
