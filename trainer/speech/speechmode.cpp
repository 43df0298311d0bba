#include "speechmode.h"

#include "inifile.h"
#include "language.h"
#include "screenreader.h"
#include "textkeys.h"
#include "trainersession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

SpeechMode::SpeechMode(QMenu *options, QAction *after, QWidget *questionLabel, QAbstractButton *answerButton,
                       const Language &language, QWidget *window)
    : SpeechController(language, window)
    , Window(window)
    , M_Speak(new QAction(QStringLiteral("read questions &aloud"), options))
    , M_EyesClosed(new QAction(QStringLiteral("&eyes closed"), options))
    , AnswerButton(answerButton)
    , Installed(SpeechEngines::Installed())
{
    M_Speak->setObjectName(QStringLiteral("M_Speak"));
    M_EyesClosed->setObjectName(QStringLiteral("M_EyesClosed"));
    const QList<QAction *> items = options->actions();
    const qsizetype at = items.indexOf(after);
    QAction *before = at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr;
    for (QAction *item : {M_Speak, M_EyesClosed}) {
        item->setCheckable(true);
        options->insertAction(before, item);
    }
    connect(M_Speak, &QAction::triggered, this, &SpeechMode::SpeakToggled);
    connect(M_EyesClosed, &QAction::triggered, this, &SpeechMode::EyesClosedToggled);
    // A disabled item says why in its tool tip.
    options->setToolTipsVisible(true);
    connect(this, &SpeechController::QuestionTextShown, questionLabel, &QWidget::setVisible);
    connect(this, &SpeechController::SpeechFailed, this, [this] {
        QMessageBox::warning(Window, QApplication::applicationDisplayName(),
                             CurrentLanguage.Core(TextKeys::Text::SpeechNotHeard));
    });
    ShowOptions();
}

void SpeechMode::UpdateMenuStates(TrainerSession &session)
{
    const QString player = session.Player();
    if (&session != Session || player != Player) {
        Session = &session;
        Player = player;
        const SpeechSettings::Options stored = session.SpeechOptions();
        // A screen reader speaks already: the two would talk at once. Reading
        // aloud waits until the player turns it on in this run.
        const bool quiet = !TurnedOn.contains(player) && ScreenReader::Running();
        SetReadAloud(Installed && stored.ReadAloud && !quiet);
        SetEyesClosed(stored.EyesClosed);
    }
    ShowOptions();
}

void SpeechMode::ShowOptions()
{
    const bool usable = Installed && !Player.isEmpty();
    M_Speak->setChecked(usable && ReadAloud());
    // EyesClosed() is false while reading aloud is off, so the item loses its mark although the
    // setting itself is kept.
    M_EyesClosed->setChecked(usable && EyesClosed());
    M_Speak->setEnabled(usable);
    M_EyesClosed->setEnabled(usable && ReadAloud());
    const QString why = Installed ? QString() : CurrentLanguage.Core(TextKeys::Text::SpeechNotInstalled);
    M_Speak->setToolTip(why);
    M_EyesClosed->setToolTip(why);
}

void SpeechMode::SpeakToggled(bool on)
{
    if (on)
        TurnedOn.insert(Player);
    SetReadAloud(on);
    Store();
    ShowOptions();
}

void SpeechMode::EyesClosedToggled(bool on)
{
    SetEyesClosed(on);
    Store();
    ShowOptions();
}

void SpeechMode::Store()
{
    if (!Session || Player.isEmpty())
        return;
    try {
        Session->SetSpeechOptions({ReadAloud(), EyesClosedSet()});
    } catch (const IniFileError &error) {
        QMessageBox::critical(Window, QApplication::applicationDisplayName(), error.Message());
    }
}

bool SpeechMode::KeyReleased(int key, AnswerKind answerKind, bool answerEmpty)
{
    switch (KeyOnQuestion(key, answerKind, answerEmpty)) {
    case KeyAction::None:
        return false;
    case KeyAction::Repeat:
        return true;
    case KeyAction::HandIn:
        // click() takes the same path as a press of the button, and does nothing while the button
        // is disabled.
        AnswerButton->click();
        return true;
    }
    return false;
}

void SpeechMode::LanguageChanged(const QString &code)
{
    // The base method is not virtual, so this one hides it; a call through a SpeechController
    // pointer would skip the new tool tips.
    SpeechController::LanguageChanged(code);
    ShowOptions();
}
