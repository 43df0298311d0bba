#include "resultsstore.h"

#include "inidocument.h"

#include "inifile.h"
#include "playerfile.h"
#include "registry.h"
#include "textcodec.h"
#include "textdigest.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Part of the player file's format: every stored checksum depends on them, so
// they must never change.
const QString ChecksumPrefix = QStringLiteral("Kp4~");
const QString ChecksumSuffix = QStringLiteral("w9Jz");

using PlayerFile::ChecksumKey;
using PlayerFile::LoadedChecksumSuffix;
using PlayerFile::ResultKeys;
const QString &CountKey = PlayerFile::ChecksumCountKey;
const QString ZeroSlot = QStringLiteral(".0,0");

QString Slot(int c, int p)
{
    return QLatin1Char('.') + QString::number(c) + QLatin1Char(',') + QString::number(p);
}

// Position of the exercise loaded from a file, or -1 when the registry has none.
int LoadedExercisePosition()
{
    const int last = ExerciseCount() - 1;
    return ResultsStore::IsLoadedExerciseSlot(last) ? last : -1;
}

struct StoredPair
{
    int C = 0;
    int P = 0;
};

// Reads from an IniFile or from one IniDocument, a single state of the file.
template <typename Source> StoredPair ReadPair(const Source &file, const QString &player, const ResultKeys &keys)
{
    return {file.ReadInteger(player, keys.Answers, 0), file.ReadInteger(player, keys.Points, 0)};
}

int Saturated(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

namespace ResultsStore {

QString KeyStem(int position)
{
    const QString id = ExerciseAt(position)->GetName();
    if (!IsLoadedExerciseSlot(position))
        return PlayerFile::ResultsKeyStem(id);
    bool taken = false;
    for (const QString &key : {PlayerFile::PasswordKey, CountKey, ChecksumKey})
        taken = taken || TextCodec::AsciiEqualsIgnoreCase(key, id);
    for (int i = 0; i < position && !taken; ++i)
        taken = TextCodec::AsciiEqualsIgnoreCase(ExerciseAt(i)->GetName(), id);
    return taken ? PlayerFile::EscapedKeyStem(id) : PlayerFile::ResultsKeyStem(id);
}

QList<ResultKeys> ExerciseKeys()
{
    const int count = ExerciseCount();
    QList<ResultKeys> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.append(PlayerFile::KeysOfStem(KeyStem(i)));
    return keys;
}

bool IsLoadedExerciseSlot(int position)
{
    if (position < 0 || position != ExerciseCount() - 1)
        return false;
    return ExerciseAt(position)->GetFactor() == 0.0;
}

double Bonus(int c)
{
    if (c < 1)
        return 0.0;
    return std::log(static_cast<double>(c)) / std::log(3.0) / 5.0;
}

double ExerciseScore(int c, int p, double factor)
{
    if (c < 1)
        return 0.0;
    return static_cast<double>(p) / c * (factor + Bonus(c));
}

QString Checksum(const QString &checksumText)
{
    return TextDigest(ChecksumPrefix + checksumText + ChecksumSuffix);
}

QString LoadedExerciseChecksum(const QString &identifier, int c, int p)
{
    return TextDigest(ChecksumPrefix + identifier + Slot(c, p) + ChecksumSuffix);
}

namespace {

// Reads the player's results into loaded and tells whether they pass their
// checksums (CS over the covered exercises, X_s for the loaded exercise).
bool ReadChecked(const IniDocument &file, const QString &player, const TExercise *current, LoadedResults &loaded)
{
    const int count = ExerciseCount();
    const int currentPosition = current ? ExercisePosition(current) : -1;
    const int loadedPosition = LoadedExercisePosition();
    const int covered = std::max(file.ReadInteger(player, CountKey, count), 1);

    const QList<ResultKeys> keys = ExerciseKeys();
    loaded = LoadedResults();
    QString text;
    text.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        const TExercise *exercise = ExerciseAt(i);
        const StoredPair pair = ReadPair(file, player, keys[i]);
        if (pair.C >= 1)
            loaded.TotalScore += ExerciseScore(pair.C, pair.P, exercise->GetFactor());
        if (i < covered)
            text += i == loadedPosition ? ZeroSlot : Slot(pair.C, pair.P);
        if (i == currentPosition) {
            loaded.AnswerCount = pair.C;
            loaded.PointTotal = pair.P;
        }
    }

    if (Checksum(text) != file.ReadString(player, ChecksumKey, QString()))
        return false;
    if (loadedPosition < 0)
        return true;
    const QString id = ExerciseAt(loadedPosition)->GetName();
    const ResultKeys &loadedKeys = keys[loadedPosition];
    const StoredPair pair = ReadPair(file, player, loadedKeys);
    if (pair.C == 0 && pair.P == 0 && !file.ValueExists(player, loadedKeys.Checksum))
        return true;
    return file.ReadString(player, loadedKeys.Checksum, QString()) == LoadedExerciseChecksum(id, pair.C, pair.P);
}

// The changes that set every result of the player to zero.
QList<IniChange> ResetChanges(const IniFile &file, const QString &player)
{
    const int count = ExerciseCount();
    QList<IniChange> changes;
    // Results of loaded files not loaded now are reset too: their own checksum
    // would let them come back at the next load otherwise.
    const QStringList keys = file.ReadSection(player);
    for (const QString &key : keys) {
        if (key.size() < LoadedChecksumSuffix.size()
            || !TextCodec::AsciiEqualsIgnoreCase(key.right(LoadedChecksumSuffix.size()), LoadedChecksumSuffix))
            continue;
        const ResultKeys other = PlayerFile::KeysOfStem(key.chopped(LoadedChecksumSuffix.size()));
        changes.append(IniChange::Delete(player, other.Answers));
        changes.append(IniChange::Delete(player, other.Points));
        changes.append(IniChange::Delete(player, key));
    }
    QString zeros;
    zeros.reserve(count * ZeroSlot.size());
    for (const ResultKeys &exercise : ExerciseKeys()) {
        changes.append(IniChange::WriteInteger(player, exercise.Answers, 0));
        changes.append(IniChange::WriteInteger(player, exercise.Points, 0));
        zeros += ZeroSlot;
    }
    changes.append(IniChange::WriteInteger(player, CountKey, count));
    changes.append(IniChange::WriteValue(player, ChecksumKey, Checksum(zeros)));
    return changes;
}

} // namespace

std::optional<SavedResults> SaveResults(IniFile &file, const QString &player, const TExercise *current, Tally now,
                                        std::optional<Tally> lastStored)
{
    if (player.isEmpty())
        return std::nullopt;

    const int count = ExerciseCount();
    const int currentPosition = current ? ExercisePosition(current) : -1;
    const QString currentId = currentPosition >= 0 ? current->GetName() : QString();
    const QList<ResultKeys> keys = ExerciseKeys();
    const int loadedPosition = LoadedExercisePosition();

    SavedResults saved;
    // Everything is read under the lock: numbers read before it could be
    // replaced by another trainer's save before ours lands.
    file.Update([&] {
        Tally stored = now;
        if (currentPosition >= 0 && lastStored) {
            const StoredPair onFile = ReadPair(file, player, keys[currentPosition]);
            stored.AnswerCount = std::max(0, Saturated(qint64(onFile.C) + now.AnswerCount - lastStored->AnswerCount));
            stored.PointTotal = Saturated(qint64(onFile.P) + now.PointTotal - lastStored->PointTotal);
        }
        QList<IniChange> changes;
        if (currentPosition >= 0) {
            const ResultKeys &currentKeys = keys[currentPosition];
            changes.append(IniChange::WriteInteger(player, currentKeys.Answers, stored.AnswerCount));
            changes.append(IniChange::WriteInteger(player, currentKeys.Points, stored.PointTotal));
            if (currentPosition == loadedPosition)
                changes.append(
                    IniChange::WriteValue(player, currentKeys.Checksum,
                                          LoadedExerciseChecksum(currentId, stored.AnswerCount, stored.PointTotal)));
        }

        double total = 0.0;
        QString text;
        text.reserve(count * 8);
        for (int i = 0; i < count; ++i) {
            const TExercise *exercise = ExerciseAt(i);
            const StoredPair pair = i == currentPosition ? StoredPair{stored.AnswerCount, stored.PointTotal}
                                                         : ReadPair(file, player, keys[i]);
            if (pair.C >= 1)
                total += ExerciseScore(pair.C, pair.P, exercise->GetFactor());
            text += i == loadedPosition ? ZeroSlot : Slot(pair.C, pair.P);
        }
        changes.append(IniChange::WriteInteger(player, CountKey, count));
        changes.append(IniChange::WriteValue(player, ChecksumKey, Checksum(text)));
        saved = SavedResults{stored, total};
        return changes;
    });
    return saved;
}

LoadedResults LoadResults(IniFile &file, const QString &player, const TExercise *current)
{
    LoadedResults loaded;
    // The numbers and their checksum are read from one state of the file:
    // read one by one, they could come from before and after another
    // trainer's save, and fail the check for nothing.
    const auto readChecked = [&] {
        bool valid = false;
        file.Read([&](const IniDocument &document) { valid = ReadChecked(document, player, current, loaded); });
        return valid;
    };
    if (readChecked())
        return loaded;
    // The reset is decided again under the lock, on the file as it is then.
    file.Update([&]() -> QList<IniChange> {
        if (readChecked())
            return {};
        loaded = LoadedResults{0, 0, 0.0, true};
        return ResetChanges(file, player);
    });
    return loaded;
}

int AddAnswer(int answerCount)
{
    return answerCount == std::numeric_limits<int>::max() ? answerCount : answerCount + 1;
}

int AddPoints(int pointTotal, int points)
{
    return Saturated(static_cast<qint64>(pointTotal) + points);
}

} // namespace ResultsStore
