// The main window's players and results: accounts, login, results, ranking
// and the status bar.
#include "mainwindow.h"

#include "accounts.h"
#include "messagedialog.h"
#include "playerdialogs.h"
#include "pagecontrols.h"
#include "playerfile.h"
#include "playerpage.h"
#include "ranking.h"
#include "rankingpage.h"
#include "trainerhistory.h"
#include "textkeys.h"
#include "statusbar.h"
#include "trainersession.h"

using namespace MainWindowPages;

// --- Players and results

MessageResult TForm1::ShowMessageDialog(const QString &text, MessageKind kind)
{
    return ::ShowMessageDialog(this, CurrentLanguage, text, kind);
}

void TForm1::FillPlayerList()
{
    Player->SetPlayers(PlayerFile::Players(Session->PlayerFile()));
}

void TForm1::B_addPlayerClick()
{
    TAddPlayerDlg dialog(CurrentLanguage, this);
    if (dialog.exec() == QDialog::Accepted) {
        const QString refusal = Accounts::ValidateNewPlayer(dialog.UserName(), dialog.NewPassword1(),
                                                            dialog.NewPassword2(), Player->Players());
        if (!refusal.isEmpty()) {
            ShowMessageDialog(CurrentLanguage.Core(refusal), MessageError);
            return;
        }
        const QString password = dialog.NewPassword1();
        PlayerFile::AddPlayer(Session->PlayerFile(), dialog.UserName(),
                              password.isEmpty() ? QString() : Accounts::PasswordHash(password));
    }
    FillPlayerList();
    Player->ChoosePlayer(dialog.UserName());
}

bool TForm1::AskPassword(const QString &player, TPasswordDlg::Purpose purpose)
{
    if (!Session->NeedsPassword(player))
        return true;
    TPasswordDlg dialog(CurrentLanguage, purpose, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (Session->PasswordAccepted(player, dialog.Text()))
        return true;
    ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::WrongPassword), MessageError);
    return false;
}

void TForm1::B_Continue2Click()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    if (!AskPassword(player, TPasswordDlg::Login))
        return;
    Session->Login(player);
    ShowPage(PageStats);
    ShowPlayerStatus();
    FillRanking();
}

void TForm1::B_removePlayerClick()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    if (!AskPassword(player, TPasswordDlg::Remove))
        return;
    const QString question = CurrentLanguage.Core(TextKeys::Text::ReallyDeletePlayer) + QLatin1Char('\r') + player;
    if (ShowMessageDialog(question, MessageConfirmation) == MessageResultYes) {
        PlayerFile::RemovePlayer(Session->PlayerFile(), player);
        History->PlayerRemoved(player);
    }
    FillPlayerList();
}

void TForm1::B_changePwdClick()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    const QString stored = PlayerFile::PasswordHash(Session->PlayerFile(), player);
    TPasswordChg dialog(CurrentLanguage, this);
    if (stored.isEmpty())
        dialog.DisableOldPassword();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString refusal = Accounts::CheckPasswordChange(stored, dialog.OldPassword(), dialog.NewPassword1(),
                                                          dialog.NewPassword2(), Accounts::RecoveryPhraseDigest());
    if (!refusal.isEmpty()) {
        ShowMessageDialog(CurrentLanguage.Core(refusal), MessageError);
        return;
    }
    if (!dialog.NewPassword1().isEmpty()) {
        PlayerFile::SetPasswordHash(Session->PlayerFile(), player, Accounts::PasswordHash(dialog.NewPassword1()));
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::PasswordChanged), MessageInformation);
    } else {
        PlayerFile::SetPasswordHash(Session->PlayerFile(), player, QString());
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::PasswordRemoved), MessageInformation);
    }
}

void TForm1::FillRanking()
{
    Session->Save();
    Stats->FillRanking(CurrentLanguage, Session->PlayerFile(), Player->Players());
}

void TForm1::M_showStatsClick()
{
    FillRanking();
    ShowPage(PageStats);
}

void TForm1::stats_playerClick()
{
    // Only the details follow the row: the other players' scores stay as the
    // page was filled, and the selected player's own row is brought up to date
    // with its details.
    QString player;
    if (!Stats->SelectedPlayer(&player)) {
        FillRanking();
        return;
    }
    Stats->ShowSelectedDetails(Ranking::ComputeDetails(Session->PlayerFile(), player, CurrentLanguage.NumberLocale()));
}

void TForm1::ShowPlayerStatus()
{
    const Ranking::PlayerStatus status
        = Ranking::PlayerStatusTexts(Session->Player(), Session->Exercise() != nullptr, Session->PointTotal(),
                                     Session->TotalScore(), CurrentLanguage, CurrentLanguage.NumberLocale());
    Panel1->ShowStatus(status.Player, status.Points);
    if (Saving == AnswerSaving::Failing)
        Panel1->ShowSaving(CurrentLanguage.Core(TextKeys::Text::AnswersNotSaved), SaveFailure);
    else if (Saving == AnswerSaving::WorkingAgain)
        Panel1->ShowSaving(CurrentLanguage.Core(TextKeys::Text::SavingWorksAgain), QString());
    else
        Panel1->ShowSaving(QString(), QString());
}
