// The main window's doors to the outside: the Online menu, the start of the
// exercise editor and the reference page's link.
#include "mainwindow.h"
#include "pagecontrols.h"
#include "installsettings.h"
#include "onlinelinks.h"
#include "programfiles.h"
#include "shell.h"
#include "textkeys.h"
#include "trainersession.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

using namespace MainWindowPages;

bool TForm1::OpenWebAddress(const QUrl &address, const QString &setting)
{
    if (!address.isValid() || address.isEmpty()) {
        ShowMessageDialog(Texts()
                              .Core(TextKeys::Text::WebAddressNotSet)
                              .arg(setting, QDir::toNativeSeparators(InstallSettings::EditableFilePath())),
                          MessageError);
        return false;
    }
    // What the browser then does is its own affair; only a shell that takes
    // nothing is worth a word.
    if (!Shell::OpenAddress(address)) {
        ShowMessageDialog(Texts().Core(TextKeys::Text::WebPageNotOpened).arg(address.toDisplayString()), MessageError);
        return false;
    }
    return true;
}

void TForm1::OpenProjectPage(const QString &page)
{
    OpenWebAddress(OnlineLinks::PageAddress(OnlineLinks::ReadSettings(), page), OnlineLinks::ProjectAddressKey);
}

void TForm1::M_HomePageClick()
{
    OpenProjectPage(OnlineLinks::HomePage);
}

void TForm1::M_OnlineRankingClick()
{
    OpenProjectPage(OnlineLinks::RankingPage);
}

void TForm1::M_OnlineExercisesClick()
{
    OpenProjectPage(OnlineLinks::RepositoryPage);
}

void TForm1::M_UpdatesClick()
{
    OpenProjectPage(OnlineLinks::UpdatePage(QString::fromLatin1(Version::Short)));
}

void TForm1::M_SubmitClick()
{
    if (Session->Player().isEmpty())
        return;
    // Saves the results and leaves the session's total score up to date.
    FillRanking();
    OpenWebAddress(
        OnlineLinks::SubmissionAddress(OnlineLinks::ReadSettings(), Session->Player(), Session->TotalScore()),
        OnlineLinks::ProjectAddressKey);
}

void TForm1::L_IMClick()
{
    OpenWebAddress(OnlineLinks::ReferenceAddress(OnlineLinks::ReadSettings()), OnlineLinks::ReferenceAddressKey);
}

void TForm1::M_ReferenceClick()
{
    ShowPage(PageIm);
    UpdateMenuStates();
}

void TForm1::M_starteditorClick()
{
    const QString editor = ProgramFiles::EditorProgram(ProgramPath);
    const QFileInfo file(editor);
    const QString shown = QDir::toNativeSeparators(editor);
    if (!file.isFile()) {
        ShowMessageDialog(Texts().Core(TextKeys::Text::EditorNotFound).arg(shown), MessageError);
        return;
    }
    if (!Shell::StartProgram(editor))
        ShowMessageDialog(Texts().Core(TextKeys::Text::EditorNotStarted).arg(shown), MessageError);
}
