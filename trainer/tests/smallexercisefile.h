#pragma once

#include "exercisefile.h"
#include "inifile.h"

#include <QFile>
#include <QString>

// Writes path anew as an exercise file of one colour question ("%P%e4",
// White) whose Author is author, as the editor would.
inline void WriteSmallExerciseFile(const QString &path, const QString &author)
{
    QFile::remove(path);
    IniFile file(path);
    ExerciseFile::MainSection main;
    main.Language = QStringLiteral("en");
    main.Headline = QStringLiteral("Colours");
    main.Type = AnswerColour;
    main.Text = QStringLiteral("Say the colour.");
    main.Author = author;
    ExerciseFile::Write(file, main, {{QStringLiteral("%P%e4"), QStringLiteral("w"), QStringLiteral("wBe4")}});
}
