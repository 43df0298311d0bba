#include "announcer.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// The label that assistive tools see as a notification, named by its text.
class NotificationLabel : public QLabel
{
public:
    using QLabel::QLabel;
};

class NotificationAccessible : public QAccessibleWidget
{
public:
    explicit NotificationAccessible(QWidget *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface *NotificationFactory(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<NotificationLabel *>(object))
        return new NotificationAccessible(label);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , Window(window)
    , Notification(new NotificationLabel(window))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(NotificationFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    Notification->setObjectName(QStringLiteral("Announcement"));
    // Unseen: one transparent pixel in the corner, and no text drawn.
    Notification->setGeometry(0, 0, 1, 1);
    Notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette invisible = Notification->palette();
    invisible.setColor(QPalette::WindowText, Qt::transparent);
    Notification->setPalette(invisible);
    Notification->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old && old == Target)
            QTimer::singleShot(0, this, &Announcer::Restore);
    });
}

void Announcer::Announce(const QString &text)
{
    QWidget *focused = Window->focusWidget();
    if (!focused || !Window->isAncestorOf(focused))
        focused = Window;
    if (focused != Target) {
        Restore();
        Target = focused;
        OwnDescription = focused->accessibleDescription();
    }
    LastText = text;
    // Shown anew with each text: a notification is read as it shows.
    Notification->hide();
    Notification->setText(text);
    Notification->show();
    // Announced to assistive tools at every call, the same text again too (a
    // key pressed twice: the player asked to hear it again).
    focused->setAccessibleDescription(text);
}

void Announcer::Restore()
{
    QWidget *target = Target;
    Target = nullptr;
    // A control whose description was set anew meanwhile keeps that one.
    if (target && target->accessibleDescription() == LastText)
        target->setAccessibleDescription(OwnDescription);
}
