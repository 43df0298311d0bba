#pragma once

// What the tests of the real trainer window share: where it keeps its files,
// an exercise with typed answers, and a way to act on its modal dialogs.

#include "exercise.h"
#include "installsettings.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Points the trainer's settings at folder: a varnel.ini there names the folder
// itself as the data folder, so the player file and everything beside it stay
// in the test's folder. False when the settings file cannot be written.
inline bool UseDataFolder(const QString &folder)
{
    const QString settings = folder + QStringLiteral("/varnel.ini");
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("[Folders]\r\nDataFolder=" + folder.toLocal8Bit() + "\r\n");
    file.close();
    InstallSettings::SetFilePath(settings);
    return true;
}

// An exercise with typed answers whose one question is fixed.
class TypedExercise : public TExercise
{
public:
    AnswerKind GetAnswerKind() const override { return AnswerTyped; }
    QString GetHeadline() const override { return QStringLiteral("Typed"); }
    QString GetDescription() const override { return QStringLiteral("Type the move."); }
    QString GetName() const override { return QStringLiteral("Typed#1"); }
    QString GetMenuCaption() const override { return QStringLiteral("&Typed"); }
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override
    {
        question = {QStringLiteral("wKe1,wTa1,sKe8"), QStringLiteral("%White%: %K%e1, %R%a1\n\r%Black%: %K%e8 ?"),
                    QStringLiteral("%R%a8+")};
    }
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override
    {
        return CheckTypedAnswer(question, answer);
    }
};

// Runs action on the first modal widget that has a child of that name, looking
// every 5 ms from the event loop (a modal dialog runs its own).
inline void WhenModalWith(QObject *context, const QString &child, std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, child, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->findChild<QObject *>(child))
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(5);
}
