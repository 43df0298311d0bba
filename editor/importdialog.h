#pragma once

#include "importrun.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// File > Import: the file of puzzles and what to take from it (the filter,
// how many, the first ones or a random sample, the answer kind, an engine
// that confirms each answer, the headline and description). Holds no logic
// of its own: Options() is what ImportRun is given.
class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportDialog(QWidget *parent = nullptr);

    QString Path() const;
    ImportOptions Options() const;

    // Chooses the file to import; empty when the user cancels. The file
    // dialog by default; tests put their own in.
    std::function<QString()> ChooseFile;

private:
    void Browse();
    void PathChanged();
    void KindChanged();
    void UpdateControls();

    QLineEdit *File;
    QComboBox *Format;
    QComboBox *Kind;
    QComboBox *PgnPositions;
    QSpinBox *MaxPieces;
    QLineEdit *Themes;
    QSpinBox *RatingLow;
    QSpinBox *RatingHigh;
    QSpinBox *Limit;
    QRadioButton *First;
    QRadioButton *Sample;
    QCheckBox *UseEngine;
    QLineEdit *Engine;
    QSpinBox *Margin;
    QLineEdit *Headline;
    QLineEdit *Description;
    QPushButton *ImportButton;
};
