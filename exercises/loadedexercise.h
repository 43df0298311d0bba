#pragma once

#include "dataexercise.h"

#include "diskfile.h"
#include "exercisefile.h"

#include <QHash>

#include <memory>

class IniFile;

// The exercise that asks the questions of an exercise file chosen by the
// player (see exercisefile.h for the file). It starts empty; each successful
// LoadFromFile() replaces the file and its description, a failed one changes
// nothing. The exercise only reads its file, never writes it.
class TExerciseLoad : public TExercise
{
public:
    TExerciseLoad();
    ~TExerciseLoad() override;

    // Loads the exercise file at path, which is kept as given (the trainer
    // passes a full path). Returns false, keeping the file and description in
    // use before, when the file cannot be read (missing, a folder, no rights),
    // or lacks a Type of 0, 1 or 2, a non-empty Headline, a non-empty Text or a
    // Count of at least 1, checked in that order. Read-only files and files in
    // write-protected folders load. The values of section Main are taken now
    // and kept; the questions are read when they are asked.
    bool LoadFromFile(const QString &path);

    // Before the first successful load: kind 0, every text empty, count 0.
    AnswerKind GetAnswerKind() const override { return Data.AnswerKind; }
    QString GetHeadline() const override { return Data.Headline; }
    QString GetDescription() const override { return Data.Description; }
    // The file's Author; its path when it has no Author key; empty when the key is empty.
    QString GetName() const override { return Data.Name; }
    // Always "Load from File...", whatever is loaded.
    QString GetMenuCaption() const override;
    double GetFactor() const override { return Data.Factor; }
    // Asks question number (draw below Count, lowest 16 bits, plus 1) of the
    // file. A question asked before is taken from what was read then while
    // the file is unchanged; whether it changed is looked at no more often
    // than every RecheckMs milliseconds (by Clock::TickCount). So a change to
    // its question sections shows in every question asked from RecheckMs
    // after the change on, and an unchanged file is not parsed again. A missing section
    // or key gives "Error in File" as question and answer and an empty board.
    // Answers map as for a bank: "y"/"n", "w"/"b" by kind. Before the first
    // load the question is left empty.
    void NewQuestion(TMOXQuestion &question) override;
    // As for a bank exercise. For the colour and yes/no kinds an empty answer
    // in the file is wrong for every answer.
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override;

    // The description of the loaded file: AnswerKind from Type, Name from
    // Author, Headline, Description from Text, QuestionCount from Count,
    // Factor 0, no menu caption and no bank.
    const TExData &GetData() const { return Data; }

    // How long questions read from the file are asked again without looking
    // at the file: questions come at a person's pace, far slower than this.
    static constexpr qint64 RecheckMs = 250;

private:
    // The file last loaded successfully, kept for reading its questions.
    std::unique_ptr<::IniFile> IniFile;
    TExData Data;
    // Questions read from IniFile, by number, while the file has ReadStamp.
    QHash<int, ExerciseFile::Question> Read;
    DiskFile::Stamp ReadStamp;
    QByteArray NativePath;
    bool Checked = false;
    qint64 CheckedAt = 0; // tick count of the last look at the file's stamp
};
