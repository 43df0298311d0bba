#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// For the trainer stand-ins that run without a test around them: fills in
// the Add Player dialog with player whenever it opens, and hands any other
// modal box to other (which reports it) before closing it, so that nothing
// waits for a user. The timer returned, a child of owner, is running.
inline QTimer *FillInAddPlayer(QObject *owner, const QString &player, std::function<void(QWidget *)> other)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [player, other = std::move(other)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("user"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"));
        if (user && ok && user->text().isEmpty()) {
            user->setText(player);
            ok->click();
            return;
        }
        other(dialog);
        dialog->close();
    });
    poll->start(5);
    return poll;
}
