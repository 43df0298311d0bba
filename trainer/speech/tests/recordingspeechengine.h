#pragma once

#include "speechengine.h"

#include <QStringList>

#include <memory>

// A speech engine for tests: records what it is told and speaks nothing. A
// text "ends" when the test calls EndSpeech.
class RecordingSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    // What every engine made by one factory was told, in order.
    struct Record
    {
        QStringList Spoken;
        QStringList Languages;
        int Stops = 0;
        int Made = 0;
        // How the engines take a text: heard at once, heard once the test
        // calls BeginSpeech (never: a hung service), or failing at once (a
        // service that cannot play sound).
        enum class Behaviour { Speaks, Waits, Fails };
        Behaviour Mode = Behaviour::Speaks;
        RecordingSpeechEngine *Last = nullptr;
    };

    explicit RecordingSpeechEngine(std::shared_ptr<Record> record)
        : Log(std::move(record))
    {
        ++Log->Made;
        Log->Last = this;
    }
    ~RecordingSpeechEngine() override
    {
        if (Log->Last == this)
            Log->Last = nullptr;
    }

    void Speak(const QString &text) override
    {
        Log->Spoken << text;
        Speaking = Log->Mode != Record::Behaviour::Fails;
        Heard = false;
        if (Log->Mode == Record::Behaviour::Speaks)
            BeginSpeech();
        else if (Log->Mode == Record::Behaviour::Fails)
            emit Failed();
    }
    void Stop() override
    {
        ++Log->Stops;
        Speaking = false;
    }
    void SetLanguage(const QString &code) override { Log->Languages << code; }
    QStringList Locales() const override { return {QStringLiteral("en_GB"), QStringLiteral("de_DE")}; }

    bool IsSpeaking() const { return Speaking; }
    // The text being spoken comes to be heard.
    void BeginSpeech()
    {
        if (!Speaking || Heard)
            return;
        Heard = true;
        emit Started();
    }
    // The text being spoken comes to its end.
    void EndSpeech()
    {
        if (!Speaking)
            return;
        Speaking = false;
        emit Finished();
    }

    // Makes every engine that SpeechEngines::Make gives a recording one,
    // recording into record.
    static void Install(const std::shared_ptr<Record> &record)
    {
        SpeechEngines::SetFactory([record] { return std::make_unique<RecordingSpeechEngine>(record); });
    }

private:
    std::shared_ptr<Record> Log;
    bool Speaking = false;
    bool Heard = false;
};
