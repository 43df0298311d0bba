#pragma once

#include <QDialog>

class Language;
class Panel;
class Picture;
class PictureBook;
class QPushButton;
class RxLabel;

// The About box of Help > About: a borderless modal window of 543 x 365
// pixels in the middle of the screen, filled by a lowered panel that shows
// the about picture. On it, in white: the version, the credits and, when the
// language names its translator, a credit for the translation. Create one per
// opening; BitBtn1 (the default button), Enter and Escape close it.
class TAboutDlg : public QDialog
{
    Q_OBJECT

public:
    // versionText is what follows "Version " (the program file's version, or
    // empty). The translation credit shows when the language's entry
    // "Translator" of section "Lang" looks up to anything but the key itself
    // (so never without a language file): lang_head reads the language's Name
    // and its "translation" word of section "Core", lang_name the translator.
    TAboutDlg(const Language &language, const QString &versionText, QWidget *parent = nullptr);

private:
    // Controls by their component names, which are also their objectNames;
    // labels and the button stand on Panel1 at the places of the design.
    Panel *Panel1;
    Picture *Image1;
    RxLabel *VersionLabel;
    RxLabel *RxLabel4;
    RxLabel *RxLabel2;
    RxLabel *RxLabel3;
    RxLabel *lang_head;
    RxLabel *lang_name;
    QPushButton *BitBtn1;
    PictureBook *Pictures;
};
