#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> &Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

namespace QtTranslations {

bool Use(const QString &code, const QString &folder)
{
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    QString name = code.trimmed();
    name.replace(u'-', u'_');
    // A code that is no plain name must not reach outside the folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u'.'))
        return false;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // QTranslator falls back from "qt_pt_BR" to "qt_pt", and from there to
    // "qt", which Qt does not ship: English.
    if (!translator->load(QStringLiteral("qt_") + name, from) || translator->isEmpty())
        return false;
    QCoreApplication::installTranslator(translator.get());
    Installed() = std::move(translator);
    return true;
}

} // namespace QtTranslations
