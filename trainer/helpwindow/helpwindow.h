#pragma once

#include <QHash>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpContentItem;
class QHelpEngine;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The topic view of the help window: shows topics of a help engine, and
// reads what they link to (style sheets, pictures, other topics) from it.
// A link to a web page or a mail address (http, https, mailto) opens outside,
// through QDesktopServices, and leaves the topic and its history as they are.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine &engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QHelpEngine &Engine;
};

// The trainer's help window: the contents of one language of a help file
// (.qch) beside the topic they lead to, with Back and Forward (also Alt+Left
// and Alt+Right).
//
// The help engine needs a collection file; each window makes its own in a
// temporary folder, which goes when the window is destroyed, so trainers
// running side by side never share one and none is left behind.
//
// The help file holds one contents section per language, headed by that
// language's start topic. The tree shows only the section of the topic shown;
// a topic in no section leaves the tree as it was.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    ~HelpWindow() override;

    // Registers helpFile in the window's own collection and reads its
    // contents. False when the collection cannot be made or the help file
    // cannot be read; the window then shows nothing. Call once.
    bool Open(const QString &helpFile);

    // Whether the help file holds a topic of that file name ("en_start.html").
    bool HasTopic(const QString &topic) const;
    // Shows the topic of that file name, and the contents section it belongs
    // to; an unknown name shows an empty page.
    void ShowTopic(const QString &topic);
    // The file name of the topic shown; empty before the first.
    QString CurrentTopic() const;

    // The folder of the window's collection file.
    QString CollectionFolder() const { return CollectionDir.path(); }
    QTreeWidget *Contents() const { return ContentsTree; }
    HelpBrowser *Browser() const { return TopicView; }
    QToolButton *BackButton() const { return Back; }
    QToolButton *ForwardButton() const { return Forward; }

private:
    // Has the engine read its contents, and waits for them.
    void ReadContents();
    // Waits while the engine reads its contents, which it does in a thread
    // of its own; returns at once when it is not reading.
    void WaitForContents();
    // Fills the tree with the section that holds url; false when none does.
    bool ShowSectionOf(const QUrl &url);
    void AddContentsItem(QTreeWidgetItem *parent, QHelpContentItem *item);
    // Gives the tree the room its longest title needs, at the topic's cost.
    void WidenContents();
    // Selects the tree item of url, changing the section where needed.
    void FollowTopic(const QUrl &url);
    void ContentsItemChosen(QTreeWidgetItem *item);

    QTemporaryDir CollectionDir;
    QHelpEngine *Engine = nullptr;
    // Topic file name -> its address inside the help file.
    QHash<QString, QUrl> Topics;
    // The start topic of the section the tree shows.
    QUrl ShownSection;

    QSplitter *Panes = nullptr;
    QTreeWidget *ContentsTree = nullptr;
    HelpBrowser *TopicView = nullptr;
    QToolButton *Back = nullptr;
    QToolButton *Forward = nullptr;
};
