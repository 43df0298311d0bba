#include "textkeys.h"

namespace TextKeys {

QStringList CoreTexts()
{
    using namespace Text;
    return {Ok, Cancel, BtnYes, BtnNo, Total, NoPlayer, EnterPassword, WrongPassword, AddPlayer, UserName, NewPassword,
            RepeatNewPassword, OldPassword, ChangePassword, EnterUserName, PasswordsDidNotMatch, UserAlreadyExists,
            InvalidCharacter, ReallyDeletePlayer, OldPasswordWrong, PasswordChanged, PasswordRemoved, Player, Score,
            Exercise, Answers, Points, Average, Factor, Bonus, OfflineRankingTitle, RankingNotPrinted,
            ErrorInExerciseFile, Translation, LanguageNotSaved, Subtitle, WebAddressNotSet, WebPageNotOpened,
            EditorNotFound, EditorNotStarted, HelpFileMissing, HelpFileUnreadable, SpeechNotInstalled,
            // Typed moves and the exercise file dialog
            RightMoveWritten, LoadFromFile, ExerciseFiles,
            // Saving the answers: the status bar while saves fail
            AnswersNotSaved, SavingWorksAgain,
            // Reading aloud not heard
            SpeechNotHeard,

            // Screen readers
            NoQuestionYet, ElapsedSeconds, YourAnswer, PositionName, PlayersAndScores, ResultsByExercise};
}

QList<Component> Components()
{
    return {
        // Menus and menu items
        {"M_Player", "&Game"},
        {"M_switchPlayer", "&switch Player"},
        {"M_showStats", "offline &ranking"},
        {"M_Print", "&print offline ranking"},
        {"M_starteditor", "exercise &editor"},
        {"M_Quit", "&Quit"},
        {"M_Exercises", "&Exercises"},
        {"M_Options", "O&ptions"},
        {"M_showChessBoard", "&show Chess Board"},
        {"M_Speak", "read questions &aloud"},
        {"M_EyesClosed", "&eyes closed"},
        {"M_Language", "&Language"},
        {"M_Online", "&Online"},
        {"M_HomePage", "MOX &Home Page"},
        {"M_OnlineRanking", "&Online Ranking"},
        {"M_OnlineExercises", "&Exercise repository"},
        {"M_Updates", "&Updates"},
        {"M_Submit", "&Submit your data"},
        {"M_Help", "&Help"},
        {"M_Help1", "&Help"},
        {"M_Reference", "&Reference"},
        {"M_About", "About"},
        // Page labels
        {"L_corrAnswer", "Your answer was correct"},
        {"L_elTime", "Elapsed time:"},
        {"L_erPoints", "Points earned:"},
        {"L_sec", "seconds"},
        {"L_WrongAnswer", "Sorry, your answer was not correct."},
        {"L_showCorrect", "The correct answer was:"},
        {"L_lost", "You lost 5 points."},
        {"L_PlayerSelect", "Login: Select Player"},
        {"L_Stats", "Ranking"},
        {"L_IM0", "Seeing the board without a board"},
        {"L_IM1",
         "Strong players calculate far ahead without moving a piece. What they train is not a "
         "trick of memory but a picture of the board that stays clear while the pieces move in the mind."},
        {"L_IM2",
         "Begin with single squares and their colours, then diagonals and knight jumps, and only then "
         "whole positions. A few minutes every day do more than an hour once a week: the picture grows "
         "sharper with every question answered, and it is this picture that finds the right move in "
         "your own games."},
        {"L_IM", "Visit the website"},
        // Speed buttons
        {"Btn_White", "White"},
        {"Btn_Black", "Black"},
        {"Btn_Yes", "Yes"},
        {"Btn_No", "No"},
        {"Btn_Answer", "Ok"},
        {"B_addPlayer", "Add Player"},
        {"B_removePlayer", "Remove Player"},
        {"B_changePwd", "Change Password"},
        {"B_Start", "Start"},
        // Status bar panels
        {"P_cPlayer", " Current Player: "},
        {"P_cPoints", " Points:"},
        // Buttons
        {"B_Continue1", "Continue"},
        {"B_Continue2", "Continue"},
        // Typed moves
        {"M_judgeMove", "&judge the move, not how it is written"},
    };
}

QStringList ChessWords()
{
    return {"White", "Black", "K", "Q", "R", "B", "N", "P"};
}

QStringList CommonAnswers()
{
    return {"White", "Black", "Yes", "No"};
}

QStringList AnswerKeys()
{
    return {AnswerKey::White, AnswerKey::Black, AnswerKey::Yes, AnswerKey::No};
}

QStringList ExerciseKeys()
{
    return {ExerciseKey::Name, ExerciseKey::Headline, ExerciseKey::Description, ExerciseKey::Menu};
}

} // namespace TextKeys
