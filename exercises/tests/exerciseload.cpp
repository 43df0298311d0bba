// Loads exercise files the way the trainer's Load from File does, for tests
// that must load as another user (started through setpriv).
//
//   exerciseload <file>...
//
// Loads the files one after the other into one exercise and prints a line
// for each, "loaded" or "refused", then the headline the exercise has at the
// end.

#include "loadedexercise.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fputs("usage: exerciseload <file>...\n", stderr);
        return 2;
    }
    TExerciseLoad exercise;
    for (const QString &path : app.arguments().mid(1))
        std::puts(exercise.LoadFromFile(path) ? "loaded" : "refused");
    std::puts(qPrintable(exercise.GetHeadline()));
    return 0;
}
