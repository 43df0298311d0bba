#include "helpwindow.h"

#include "shell.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHeaderView>
#include <QShortcut>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace {

// Where a tree item keeps the address of its topic.
constexpr int UrlRole = Qt::UserRole;

// The address without its fragment: a topic and an anchor in it are one
// place for the tree.
QUrl TopicOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

bool OpensOutside(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine &engine, QWidget *parent)
    : QTextBrowser(parent)
    , Engine(engine)
{
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    Q_UNUSED(type);
    if (url.scheme() == u"qthelp")
        return Engine.fileData(url);
    // Nothing outside the help file is read: a topic is not a file browser.
    return QVariant();
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    if (OpensOutside(name)) {
        Shell::OpenAddress(name);
        return;
    }
    QTextBrowser::doSetSource(name, type);
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Varnel \u2013 Help"));
    resize(760, 560);

    Engine = new QHelpEngine(CollectionDir.filePath(QStringLiteral("mox.qhc")), this);

    Back = new QToolButton(this);
    Back->setObjectName(QStringLiteral("B_HelpBack"));
    Back->setArrowType(Qt::LeftArrow);
    Back->setEnabled(false);
    Forward = new QToolButton(this);
    Forward->setObjectName(QStringLiteral("B_HelpForward"));
    Forward->setArrowType(Qt::RightArrow);
    Forward->setEnabled(false);

    ContentsTree = new QTreeWidget;
    ContentsTree->setObjectName(QStringLiteral("HelpContents"));
    ContentsTree->setHeaderHidden(true);
    ContentsTree->setColumnCount(1);
    ContentsTree->setIndentation(14);
    // The trainer's small face would be hard to read beside the topics' text.
    QFont treeFont = ContentsTree->font();
    treeFont.setPixelSize(13);
    ContentsTree->setFont(treeFont);
    TopicView = new HelpBrowser(*Engine);
    TopicView->setObjectName(QStringLiteral("HelpTopic"));

    Panes = new QSplitter(Qt::Horizontal);
    Panes->addWidget(ContentsTree);
    Panes->addWidget(TopicView);
    Panes->setStretchFactor(1, 1);
    Panes->setSizes({220, 540});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Back);
    buttons->addWidget(Forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(Panes, 1);

    connect(Back, &QToolButton::clicked, TopicView, &QTextBrowser::backward);
    connect(Forward, &QToolButton::clicked, TopicView, &QTextBrowser::forward);
    // Shortcuts of the window rather than of the buttons, which would only
    // animate a click and act a moment later.
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, TopicView, &QTextBrowser::backward);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, TopicView, &QTextBrowser::forward);
    connect(TopicView, &QTextBrowser::backwardAvailable, Back, &QToolButton::setEnabled);
    connect(TopicView, &QTextBrowser::forwardAvailable, Forward, &QToolButton::setEnabled);
    connect(TopicView, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowTopic);
    connect(ContentsTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { ContentsItemChosen(item); });
}

// The engine goes before the folder that holds its collection file.
HelpWindow::~HelpWindow()
{
    delete TopicView;
    TopicView = nullptr;
    // The engine starts reading its contents and keywords again on its own
    // (also while the message about a file it cannot use is shown). Deleted
    // while such a thread reads, it stops the thread halfway, and that path
    // of the help library can free memory twice and abort the trainer: let
    // the reading end first, which takes a moment.
    for (QThread *reader : Engine->findChildren<QThread *>())
        reader->wait(QDeadlineTimer(10000));
    delete Engine;
    Engine = nullptr;
}

bool HelpWindow::Open(const QString &helpFile)
{
    if (!CollectionDir.isValid() || !QFileInfo(helpFile).isFile())
        return false;
    // A read-only engine neither makes the collection nor registers in it.
    Engine->setReadOnly(false);
    if (!Engine->setupData() || !Engine->registerDocumentation(helpFile))
        return false;
    const QString space = QHelpEngineCore::namespaceName(helpFile);
    const QList<QUrl> files = Engine->files(space, QString());
    for (const QUrl &url : files) {
        const QString name = url.fileName();
        if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            Topics.insert(name, url);
    }
    if (Topics.isEmpty())
        return false;
    ReadContents();
    // The engine may read its contents again on its own once the window is
    // open; the tree then takes the new items.
    connect(Engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        ShownSection.clear();
        if (!TopicView->source().isEmpty())
            FollowTopic(TopicView->source());
    });
    return true;
}

void HelpWindow::ReadContents()
{
    Engine->contentModel()->createContents(QString());
    WaitForContents();
}

void HelpWindow::WaitForContents()
{
    QHelpContentModel *model = Engine->contentModel();
    if (model->isCreatingContents()) {
        QEventLoop wait;
        connect(model, &QHelpContentModel::contentsCreated, &wait, &QEventLoop::quit);
        // The model reports nothing when its thread found no contents at all.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &wait, [&wait, model] {
            if (!model->isCreatingContents())
                wait.quit();
        });
        poll.start(5);
        // The tree is wanted at once, and the reading takes a moment; the
        // user's clicks and keys wait for it.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The thread's end reaches the model as a queued call, which the thread
    // posts a moment after it stops counting as running; on a busy machine
    // the poll above falls into that moment. The reading thread is the
    // engine's child: wait until the ending one has posted the call (others
    // still running, such as the keyword index's, are left alone).
    for (QThread *reader : Engine->findChildren<QThread *>(Qt::FindDirectChildrenOnly)) {
        if (!reader->isRunning())
            reader->wait(QDeadlineTimer(10000));
    }
    QCoreApplication::sendPostedEvents(model, QEvent::MetaCall);
}

bool HelpWindow::ShowSectionOf(const QUrl &url)
{
    // The engine reads its contents again on its own a moment after the
    // window opens, and has none while it reads; a topic shown then would
    // find no section. (The new contents, once there, may show the section
    // of the topic already, through the handler Open() connects.)
    WaitForContents();
    QHelpContentModel *model = Engine->contentModel();
    const QUrl topic = TopicOf(url);
    const std::function<bool(QHelpContentItem *)> holds = [&](QHelpContentItem *item) {
        if (TopicOf(item->url()) == topic)
            return true;
        for (int i = 0; i < item->childCount(); ++i) {
            if (holds(item->child(i)))
                return true;
        }
        return false;
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        QHelpContentItem *section = model->contentItemAt(model->index(row, 0));
        if (!section || !holds(section))
            continue;
        if (TopicOf(section->url()) == ShownSection)
            return true;
        const QSignalBlocker quiet(ContentsTree);
        ContentsTree->clear();
        AddContentsItem(nullptr, section);
        ContentsTree->expandAll();
        WidenContents();
        ShownSection = TopicOf(section->url());
        setWindowTitle(section->title());
        return true;
    }
    return false;
}

void HelpWindow::WidenContents()
{
    ContentsTree->resizeColumnToContents(0);
    const int wanted = ContentsTree->columnWidth(0) + 2 * ContentsTree->frameWidth()
        + ContentsTree->verticalScrollBar()->sizeHint().width();
    const QList<int> sizes = Panes->sizes();
    if (sizes.size() == 2 && sizes.at(0) < wanted)
        Panes->setSizes({wanted, qMax(sizes.at(1) - (wanted - sizes.at(0)), 300)});
}

void HelpWindow::AddContentsItem(QTreeWidgetItem *parent, QHelpContentItem *item)
{
    auto *entry = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ContentsTree);
    entry->setText(0, item->title());
    entry->setData(0, UrlRole, item->url());
    for (int i = 0; i < item->childCount(); ++i)
        AddContentsItem(entry, item->child(i));
}

bool HelpWindow::HasTopic(const QString &topic) const
{
    return Topics.contains(topic);
}

void HelpWindow::ShowTopic(const QString &topic)
{
    const QUrl url = Topics.value(topic);
    if (url.isEmpty()) {
        TopicView->clear();
        return;
    }
    TopicView->setSource(url);
}

QString HelpWindow::CurrentTopic() const
{
    return TopicView->source().fileName();
}

void HelpWindow::FollowTopic(const QUrl &url)
{
    ShowSectionOf(url);
    const QUrl topic = TopicOf(url);
    const QSignalBlocker quiet(ContentsTree);
    for (QTreeWidgetItemIterator it(ContentsTree); *it; ++it) {
        if (TopicOf((*it)->data(0, UrlRole).toUrl()) == topic) {
            ContentsTree->setCurrentItem(*it);
            ContentsTree->scrollToItem(*it);
            return;
        }
    }
    // A topic outside the contents: no item may claim to be the one shown.
    ContentsTree->setCurrentItem(nullptr);
}

void HelpWindow::ContentsItemChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QUrl url = item->data(0, UrlRole).toUrl();
    if (TopicOf(url) != TopicOf(TopicView->source()))
        TopicView->setSource(url);
}
