#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every text the trainer looks up in its language files, in one place. Code
// looks texts up through these names, and the language test checks every
// shipped language file against these lists, so a new text cannot be
// forgotten in a translation.
namespace TextKeys {

// Section names of the language file.
inline const QString Lang = QStringLiteral("Lang");
inline const QString Core = QStringLiteral("Core");
inline const QString Chess = QStringLiteral("Chess");
inline const QString Common = QStringLiteral("Common");
inline const QString Key = QStringLiteral("Key");
// The words that questions and verdicts are spoken with (trainer/speech/speechwords.h).
inline const QString Speech = QStringLiteral("Speech");

// Keys of section "Lang".
namespace LangKey {
inline const QString Name = QStringLiteral("Name");
inline const QString ID = QStringLiteral("ID");
inline const QString Translator = QStringLiteral("Translator");
} // namespace LangKey

// Keys of an exercise's own section.
namespace ExerciseKey {
inline const QString Name = QStringLiteral("Name");
inline const QString Headline = QStringLiteral("Headline");
inline const QString Description = QStringLiteral("Description");
inline const QString Menu = QStringLiteral("Menu");
} // namespace ExerciseKey

// Keys of section "Key": the answer letters.
namespace AnswerKey {
inline const QString White = QStringLiteral("w");
inline const QString Black = QStringLiteral("b");
inline const QString Yes = QStringLiteral("y");
inline const QString No = QStringLiteral("n");
} // namespace AnswerKey

// Keys of section "Key": the keys that tell the position, the seconds and the
// score on demand (trainer/access/tellkeys.h).
namespace TellKey {
inline const QString PositionByPieces = QStringLiteral("PositionByPieces");
inline const QString PositionByRanks = QStringLiteral("PositionByRanks");
inline const QString PositionByFiles = QStringLiteral("PositionByFiles");
inline const QString Seconds = QStringLiteral("TellSeconds");
inline const QString Score = QStringLiteral("TellScore");
} // namespace TellKey

// Text keys of section "Core": the English text is the key.
namespace Text {
inline const QString Ok = QStringLiteral("Ok");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString BtnYes = QStringLiteral("Btn_Yes");
inline const QString BtnNo = QStringLiteral("Btn_No");
inline const QString Total = QStringLiteral("total");
inline const QString NoPlayer = QStringLiteral("no player");
inline const QString EnterPassword = QStringLiteral("Enter password");
inline const QString WrongPassword = QStringLiteral("Wrong Password");
inline const QString AddPlayer = QStringLiteral("Add Player");
inline const QString UserName = QStringLiteral("user name");
inline const QString NewPassword = QStringLiteral("new password");
inline const QString RepeatNewPassword = QStringLiteral("repeat new password");
inline const QString OldPassword = QStringLiteral("old password");
inline const QString ChangePassword = QStringLiteral("Change password");
inline const QString EnterUserName = QStringLiteral("Please enter a user name");
inline const QString PasswordsDidNotMatch = QStringLiteral("Passwords did not match");
inline const QString UserAlreadyExists = QStringLiteral("User already exists");
inline const QString InvalidCharacter = QStringLiteral("Invalid character in user name");
inline const QString ReallyDeletePlayer = QStringLiteral("Really delete Player ?");
inline const QString OldPasswordWrong = QStringLiteral("Old password wrong");
inline const QString PasswordChanged = QStringLiteral("Password changed sucessfully.");
inline const QString PasswordRemoved = QStringLiteral("Password removed.");
inline const QString Player = QStringLiteral("Player");
inline const QString Score = QStringLiteral("Score");
inline const QString Exercise = QStringLiteral("Exercise");
inline const QString Answers = QStringLiteral("Answers");
inline const QString Points = QStringLiteral("Points");
inline const QString Average = QStringLiteral("Average");
inline const QString Factor = QStringLiteral("Factor");
inline const QString Bonus = QStringLiteral("Bonus");
inline const QString OfflineRankingTitle = QStringLiteral("Varnel Offline Ranking");
inline const QString RankingNotPrinted = QStringLiteral("The offline ranking could not be printed.");
inline const QString ErrorInExerciseFile = QStringLiteral("Error in exercise file");
inline const QString Translation = QStringLiteral("translation");
inline const QString LanguageNotSaved = QStringLiteral("The language could not be stored in the player file.");
inline const QString Subtitle = QStringLiteral("Blindfold chess trainer");
// %1 the setting, %2 the settings file.
inline const QString WebAddressNotSet
    = QStringLiteral("The web address is not set or not valid: enter %1 in section [Online] of %2.");
// %1 the address.
inline const QString WebPageNotOpened = QStringLiteral("The web page %1 could not be opened.");
// %1 the editor's program file.
inline const QString EditorNotFound = QStringLiteral("The exercise editor %1 was not found.");
inline const QString EditorNotStarted = QStringLiteral("The exercise editor %1 could not be started.");
// %1 is the full path of the help file.
inline const QString HelpFileMissing = QStringLiteral("The help file %1 is missing.");
inline const QString HelpFileUnreadable = QStringLiteral("The help file %1 cannot be read.");
// Reading aloud: the tool tip of its menu items when no speech engine is installed.
inline const QString SpeechNotInstalled
    = QStringLiteral("Reading aloud needs a speech engine (speech-dispatcher), and none is installed.");
// Typed moves: the verdict page's line under a wrong answer that is the
// question's move written otherwise; %1 the answer as the trainer writes it.
inline const QString RightMoveWritten = QStringLiteral("the right move, written %1");
// The exercise file dialog: its title (also the menu item's caption) and its
// filter's name, which "(*.vnx)" follows.
inline const QString LoadFromFile = QStringLiteral("Load from File...");
inline const QString ExerciseFiles = QStringLiteral("Varnel Exercises");
// Saving the answers: the status bar while saves fail, and once they work again.
inline const QString AnswersNotSaved = QStringLiteral("Answers are not being saved");
inline const QString SavingWorksAgain = QStringLiteral("Saving works again");
// Reading aloud: told once when speech does not start in time or fails.
inline const QString SpeechNotHeard = QStringLiteral("Reading aloud is not heard: the speech engine did not answer in "
                                                     "time or could not play sound. The questions are shown until it "
                                                     "works again.");
// Screen readers: what the tell keys say, and the names of controls without a caption.
inline const QString NoQuestionYet = QStringLiteral("No question has been asked yet.");
// %1 the seconds.
inline const QString ElapsedSeconds = QStringLiteral("Elapsed time: %1 seconds");
inline const QString YourAnswer = QStringLiteral("Your answer");
inline const QString PositionName = QStringLiteral("Position");
inline const QString PlayersAndScores = QStringLiteral("Players and scores");
inline const QString ResultsByExercise = QStringLiteral("Results by exercise");
} // namespace Text

// All text keys of section "Core" that the trainer looks up.
QStringList CoreTexts();

// A control of the main window whose caption a language file may set, with
// its caption when no language file names it.
struct Component
{
    QString Name;
    QString DefaultCaption;
};
// All component keys of section "Core".
QList<Component> Components();

// Keys of section "Chess" (placeholder words), "Common" (answers as shown) and
// "Key" (answer letters).
QStringList ChessWords();
QStringList CommonAnswers();
QStringList AnswerKeys();
// Keys of an exercise's own section.
QStringList ExerciseKeys();

} // namespace TextKeys
