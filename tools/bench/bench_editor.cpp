// The exercise editor on an exercise of many questions (65,536, the most an
// exercise asks, unless given):
//   - Save into a new file, and "delete question 1, save over the file" (every
//     question moves up one section, texts of varying length), each against
//     the true floor of a durable replace of the same bytes (write, fsync,
//     rename, folder fsync), timed in turns;
//   - Open (EditorCore::Open) of the saved file;
//   - the main window, offscreen and shown: opening the file into the list,
//     selecting a row, deleting the selected question.
//
// Run: bench_editor [questions] [rounds] [folder]

#include "benchtools.h"
#include "editorcore.h"
#include "editorwindow.h"
#include "inidocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace BenchTools;

namespace {

EditorCore::Exercise MakeExercise(int count)
{
    EditorCore::Exercise exercise;
    exercise.Language = QStringLiteral("en");
    exercise.Type = 1;
    exercise.Headline = QStringLiteral("Is this mate?");
    exercise.Description = QStringLiteral("Say whether Black is mate.");
    exercise.Author = QStringLiteral("Bench");
    exercise.Questions.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Question texts of 13 to 21 characters, so that every line changes
        // length when the questions move up by one.
        const QString text = QStringLiteral("Mate? #%1 ").arg(i) + QString(i % 9, u'x');
        const QString square = QStringLiteral("%1%2").arg(QChar(u'a' + i % 8)).arg(1 + i / 8 % 8);
        exercise.Questions.append({text.left(21), i % 2 ? QStringLiteral("y") : QStringLiteral("n"),
                                   QStringLiteral("wK") + square + QStringLiteral(",wDg7,sKh8")});
    }
    return exercise;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Turns
{
    std::vector<double> Save;
    std::vector<double> Floor;
    void Print(const char *what, qsizetype bytes) const
    {
        const double save = Median(Save);
        const double floor = Median(Floor);
        std::printf("%-44s %9.1f ms   floor %7.1f ms   ratio %6.2f   (%.2f MB)\n", what, save, floor, save / floor,
                    static_cast<double>(bytes) / 1e6);
    }
};

// One save timed, then the floor with the bytes it wrote, in the same folder.
void SaveAndFloor(const QString &path, const QString &floorPath, const EditorCore::Exercise &exercise, Turns &turns)
{
    QElapsedTimer timer;
    timer.start();
    EditorCore::Save(path, exercise);
    turns.Save.push_back(Ms(timer));
    const QByteArray bytes = FileBytes(path);
    timer.restart();
    if (!DurableReplace(floorPath, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(floorPath));
        std::exit(1);
    }
    turns.Floor.push_back(Ms(timer));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 65536;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir temp;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : temp.path();
    const QString path = folder + QStringLiteral("/bench.vnx");
    const QString floorPath = folder + QStringLiteral("/floor.vnx");

    const EditorCore::Exercise full = MakeExercise(count);
    EditorCore::Exercise shorter = full;
    shorter.Questions.removeFirst();
    std::printf("%d questions, %d rounds\n", count, rounds);

    Turns fresh;
    Turns over;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(path);
        SaveAndFloor(path, floorPath, full, fresh);
        // Question 1 deleted: the file holds `full`, the save writes one question less.
        SaveAndFloor(path, floorPath, shorter, over);
    }
    fresh.Print("Save into a new file", QFile(path).size());
    over.Print("Delete question 1, save over the file", QFile(path).size());

    // The part of a save spent in memory: the changes that Save makes, built
    // and applied to the file's bytes, with nothing read or written.
    {
        EditorCore::Save(path, full);
        const QByteArray bytes = FileBytes(path);
        std::vector<double> build;
        std::vector<double> apply;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            QList<IniChange> changes{IniChange::ChooseEncoding()};
            changes.reserve(3 * count + 1);
            for (int i = 1; i < shorter.Questions.size(); ++i) {
                const QString section = QStringLiteral("Q%1").arg(i);
                changes.append(IniChange::WriteValue(section, QStringLiteral("Q"), shorter.Questions[i - 1].Q));
                changes.append(IniChange::WriteValue(section, QStringLiteral("A"), shorter.Questions[i - 1].A));
                changes.append(IniChange::WriteValue(section, QStringLiteral("B"), shorter.Questions[i - 1].B));
            }
            build.push_back(Ms(timer));
            IniDocument doc(bytes);
            timer.restart();
            doc.Apply(changes);
            apply.push_back(Ms(timer));
        }
        std::printf("%-44s %9.1f ms\n", "  in memory: the changes built", Median(build));
        std::printf("%-44s %9.1f ms\n", "  in memory: IniDocument::Apply of them", Median(apply));
    }

    QFile::remove(path);
    EditorCore::Save(path, full);
    std::vector<double> opens;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const EditorCore::OpenResult opened = EditorCore::Open(path);
        opens.push_back(Ms(timer));
        if (opened.Data.Questions.size() != count)
            std::printf("  unexpected: %lld questions read\n", static_cast<long long>(opened.Data.Questions.size()));
    }
    std::printf("%-44s %9.1f ms\n", "EditorCore::Open", Median(opens));

    std::vector<double> windowOpens;
    std::vector<double> selects;
    std::vector<double> deletes;
    for (int round = 0; round < rounds; ++round) {
        TForm1 window;
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.OpenFile(path);
        QApplication::processEvents();
        windowOpens.push_back(Ms(timer));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("q"));
        timer.restart();
        list->setCurrentRow(count / 2);
        QApplication::processEvents();
        selects.push_back(Ms(timer));
        timer.restart();
        window.qdClick();
        QApplication::processEvents();
        deletes.push_back(Ms(timer));
    }
    std::printf("%-44s %9.1f ms\n", "window: open the file into the list", Median(windowOpens));
    std::printf("%-44s %9.1f ms\n", "window: select a row", Median(selects));
    std::printf("%-44s %9.1f ms\n", "window: delete the selected question", Median(deletes));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".lock"));
    QFile::remove(floorPath);
    return 0;
}
