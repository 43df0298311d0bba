#pragma once

#include <QWidget>

class Language;
class PictureBook;

// The reference page ("im"): a heading, two paragraphs, a portrait and a link,
// whose click is LinkClicked. Its texts are captions that language files may
// replace.
class ReferencePage : public QWidget
{
    Q_OBJECT
public:
    ReferencePage(PictureBook *pictures, QWidget *parent);

    // Gives the page's controls the captions of language (MainWindowPages::ApplyCaptions).
    void ApplyTexts(const Language &language);

signals:
    void LinkClicked();
};
