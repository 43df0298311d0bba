#pragma once

#include "diskfile.h"
#include "editorcore.h"

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class ImportDialog;
class QuestionRows;
class Tqedit;
struct ImportReport;

// The editor's main window (TForm1): the exercise's general fields, its list
// of questions, and the File and Help menus. Work that changed since the
// last New, Open or Save is never dropped without asking.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Choose the file to open and to save into; empty when the user cancels.
    // The file dialogs by default; tests put their own in.
    std::function<QString()> ChooseOpenFile;
    std::function<QString()> ChooseSaveFile;
    // Shows what an import did: a message box by default; tests put their own in.
    std::function<void(const ImportReport &)> ShowImportReport;

    void New1Click();
    void Open1Click();
    // File > Import: the import dialog, then the import with its progress
    // (which Cancel stops, leaving the window as it was), then what it did;
    // the exercise made opens as unsaved work.
    void Import1Click();
    // Checks and saves the exercise. Returns true when it was written.
    bool Save1Click();
    void Quit1Click();
    void About1Click();
    void qaClick();
    void qeClick();
    void qdClick();

    // Reads a file into the window (after asking about unsaved work has been
    // done). A refused file is reported and changes nothing.
    bool OpenFile(const QString &path);
    // Opens the file named first after the program on its command line (what
    // a file manager passes on a double-click) as File > Open does, with the
    // same checks and messages; without one it does nothing.
    void OpenFromCommandLine(const QStringList &arguments);

    // The exercise as the window holds it.
    EditorCore::Exercise CurrentExercise() const;
    // True when the exercise differs from what the last New, Open or Save left.
    bool IsModified() const;
    Tqedit *QuestionDialog() const { return Dialog; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks whether to save changed work; true when the caller may go on
    // (nothing changed, saved, or discarded).
    bool MayDiscard();
    void Show(const EditorCore::Exercise &exercise);
    // Runs the import on a worker thread behind a progress dialog.
    ImportReport RunImport(const ImportDialog &dialog);
    void MarkUnchanged();
    // Notes the file as this window last read or wrote it, for Save to tell
    // whether another program changed it since.
    void NoteFile(const QString &path, const DiskFile::Stamp &stamp);
    // True when path is the file last opened or saved and it changed on disk
    // since, and the user does not want it replaced.
    bool KeepChangedFile(const QString &path);
    void qClick();
    bool TypeSelected();

    QLineEdit *lng;
    QComboBox *typ;
    QLineEdit *hl;
    QPlainTextEdit *des;
    QLineEdit *auth;
    QLineEdit *url;
    QListWidget *q;
    QuestionRows *Rows;
    QPushButton *qa;
    QPushButton *qe;
    QPushButton *qd;
    Tqedit *Dialog;
    EditorCore::Exercise Unchanged;
    QString KnownPath;
    DiskFile::Stamp KnownStamp;
    bool Utf8 = false; // the exercise came from a UTF-8 file
};
