#pragma once

#include "answerrecord.h"
#include "progress.h"
#include "weaksquares.h"

#include <QDialog>
#include <QList>
#include <QLocale>

#include <functional>

class HistoryStore;
class Language;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The progress of one player (Game > progress): for an exercise chosen in a
// list, charts of points, seconds and right answers per answer by session or
// by day with their trends, the averages, and for the square exercises the
// board of weak squares. Export writes the player's whole history as CSV.
// With no history it shows one sentence instead. The controls are private;
// each carries its member's name as its objectName (the three charts are
// PointsChart, SecondsChart and RightAnswersChart, the close button
// CloseButton).
class ProgressPage : public QDialog
{
    Q_OBJECT
public:
    // An exercise of the list: its identifier and the name shown for it.
    struct Choice
    {
        QString Id;
        QString Shown;
    };

    // Reads the player's history from store (none: no history to show).
    // choices lists the exercises the player has answers in; current is
    // preselected when among them.
    ProgressPage(HistoryStore *store, const Language &texts, const QString &player, const QList<Choice> &choices,
                 const QString &current, QWidget *parent = nullptr);

    // Shows the exercise of that identifier (one of the choices).
    void ShowExercise(const QString &id);
    // Groups the charts by day, or by session (the default), as choosing in
    // the grouping list does.
    void ShowByDay(bool byDay);
    // Writes the player's history as CSV to path; false after saying why.
    bool ExportTo(const QString &path);

    // Asks for the file to export to, starting at suggested; empty when the
    // user cancels. Tests replace it.
    std::function<QString(const QString &suggested)> ChooseExportFile;
    // Shows a message; tests replace it.
    std::function<void(const QString &message)> Inform;

private:
    QString Text(const QString &key) const;
    QLocale NumberLocale() const;
    void Refresh();
    void FillCharts(const QList<Progress::Part> &parts);
    void FillBoard(bool squares, const QList<WeakSquares::Group> &groups);
    void ExportClick();

    HistoryStore *Store;
    const Language &Texts;
    QString Player;
    QComboBox *ExerciseList = nullptr;
    QComboBox *Grouping = nullptr;
    QStackedWidget *Body = nullptr;
    QLabel *EmptyText = nullptr;
    QLabel *SummaryText = nullptr;
    QList<QChartView *> Charts; // points, seconds, right answers
    QWidget *BoardPanel = nullptr;
    QLabel *BoardPicture = nullptr;
    QLabel *WeakestText = nullptr;
    QPushButton *ExportButton = nullptr;
};
