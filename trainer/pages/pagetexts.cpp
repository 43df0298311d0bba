#include "pagetexts.h"

#include "inifile.h"
#include "language.h"
#include "questiondisplay.h"
#include "textcodec.h"
#include "textkeys.h"
#include "widgets.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace MainWindowPages {

QObject *Named(const QObject &root, const QString &name)
{
    const auto children = root.findChildren<QObject *>();
    for (QObject *child : children) {
        if (!child->objectName().isEmpty() && TextCodec::AsciiEqualsIgnoreCase(child->objectName(), name))
            return child;
    }
    return nullptr;
}

void ApplyCaptions(QObject &root, const Language &language)
{
    IniFile *file = language.File();
    if (!file)
        return;
    const QStringList keys = file->ReadSection(TextKeys::Core);
    for (const QString &key : keys) {
        // Looked up anew for each entry, as a caption may remake a control's own children.
        QObject *component = Named(root, key);
        if (!component)
            continue;
        const QString value = file->ReadString(TextKeys::Core, key, QString());
        QString broken = value;
        broken.replace(u'_', QLatin1String("\n\r"));
        if (auto *menu = qobject_cast<QMenu *>(component))
            menu->setTitle(value);
        else if (auto *action = qobject_cast<QAction *>(component))
            action->setText(value);
        else if (auto *label = qobject_cast<RxLabel *>(component)) {
            label->setText(QuestionCycle::DisplayText(broken));
            if (label->property("autoSize").toBool())
                label->adjustSize();
        } else if (auto *speedButton = qobject_cast<SpeedButton *>(component))
            speedButton->setText(value);
        else if (auto *panel = qobject_cast<Panel *>(component))
            panel->SetCaption(QuestionCycle::DisplayText(broken));
        else if (auto *button = qobject_cast<QPushButton *>(component))
            button->setText(value);
    }
}

} // namespace MainWindowPages
