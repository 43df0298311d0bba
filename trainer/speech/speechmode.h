#pragma once

#include "speechcontroller.h"
#include "speechsettings.h"

#include <QSet>

class TrainerSession;
class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

// Reading aloud in the trainer's window: the flow of SpeechController, plus
// the two check items of the Options menu, M_Speak "read questions aloud"
// and M_EyesClosed "eyes closed", kept per player in the player file
// (SpeechSettings), the hiding of the question's label, and Enter handing in
// a typed answer.
//
// Without a speech engine (SpeechEngines::Installed) both items are disabled
// with a tool tip that says why, and nothing else changes. Without a player
// logged in they are disabled and off: there is nobody to keep them for.
// "eyes closed" is enabled only while reading aloud is on. Speech that is not
// heard (SpeechFailed) is told in a message box; the question's clock starts
// once it is closed. While a screen reader runs (ScreenReader::Running, asked
// at each login), a player's stored reading aloud stays off until the player
// turns it on in this run, so that the two never speak at once; the stored
// option is left as it is.
class SpeechMode : public SpeechController
{
    Q_OBJECT
public:
    // Adds the items to options after the item after; questionLabel is the
    // label that eyes closed hides; answerButton hands in a typed answer.
    SpeechMode(QMenu *options, QAction *after, QWidget *questionLabel, QAbstractButton *answerButton,
               const Language &language, QWidget *window);

    // The window's menu states are set anew (after a page change, a login, a
    // language change): enables the items, and on a change of the session's
    // player reads that player's options, which the session stores.
    void UpdateMenuStates(TrainerSession &session);
    // A key released on the question page; true when it acted (repeated the
    // question, or handed in the typed answer with answerButton).
    bool KeyReleased(int key, AnswerKind answerKind, bool answerEmpty);
    void LanguageChanged(const QString &code);

private:
    void SpeakToggled(bool on);
    void EyesClosedToggled(bool on);
    // Stores the options of the player; a file that cannot be written is
    // reported, and the options stay in effect for this run.
    void Store();
    void ShowOptions();

    QWidget *Window;
    QAction *M_Speak;
    QAction *M_EyesClosed;
    QAbstractButton *AnswerButton;
    TrainerSession *Session = nullptr;
    QString Player;
    // The players who turned reading aloud on in this run.
    QSet<QString> TurnedOn;
    bool Installed;
};
