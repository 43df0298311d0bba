/*
 * Chooses the speech engine and the locale of its voice. A factory that has been set takes
 * precedence over the built-in engine in both Installed and Make, and ChooseLocale works on names
 * alone, so it needs no engine.
 */
#include "speechengine.h"

#include <QLocale>

#ifdef VARNEL_TEXT_TO_SPEECH
#include "qtspeechengine.h"
#endif

namespace {
SpeechEngines::Factory &TestFactory()
{
    static SpeechEngines::Factory factory;
    return factory;
}
} // namespace

namespace SpeechEngines {

bool Installed()
{
    // The factory is run to get the answer, and the engine it makes is discarded at once.
    if (TestFactory())
        return TestFactory()() != nullptr;
#ifdef VARNEL_TEXT_TO_SPEECH
    return !QtSpeechEngine::Engines().isEmpty();
#else
    return false;
#endif
}

std::unique_ptr<SpeechEngine> Make()
{
    if (TestFactory())
        return TestFactory()();
#ifdef VARNEL_TEXT_TO_SPEECH
    if (!QtSpeechEngine::Engines().isEmpty())
        return std::make_unique<QtSpeechEngine>();
#endif
    return nullptr;
}

void SetFactory(Factory factory)
{
    TestFactory() = std::move(factory);
}

QString ChooseLocale(const QStringList &locales, const QString &code)
{
    // territory AnyTerritory: any locale of the language.
    auto find = [&](QLocale::Language language, QLocale::Territory territory) {
        // The first match in list order wins.
        for (const QString &name : locales) {
            const QLocale locale(name);
            if (locale.language() == language
                && (territory == QLocale::AnyTerritory || locale.territory() == territory))
                return name;
        }
        return QString();
    };
    auto choose = [&](const QLocale &wanted, bool ownTerritory) {
        QString chosen;
        if (ownTerritory)
            chosen = find(wanted.language(), wanted.territory());
        if (chosen.isEmpty())
            chosen = find(wanted.language(), QLocale(wanted.language()).territory());
        if (chosen.isEmpty())
            chosen = find(wanted.language(), QLocale::AnyTerritory);
        return chosen;
    };
    const QLocale wanted(code);
    // "de_AT" names its country; "de" gives the language's own (de_DE).
    const bool namesTerritory = code.contains(u'_') || code.contains(u'-');
    // QLocale turns a code it does not know into the C locale, which goes straight to English.
    // With de_CH and de_DE on offer, "de_AT" finds no Austrian voice and takes de_DE; with de_CH
    // alone it takes that.
    QString chosen = wanted.language() == QLocale::C ? QString() : choose(wanted, namesTerritory);
    if (chosen.isEmpty())
        chosen = choose(QLocale(QLocale::English), false);
    return chosen;
}

} // namespace SpeechEngines
