#pragma once

#include "playerfile.h"

#include <QList>
#include <QString>

#include <optional>

class IniFile;
class TExercise;

// What LoadResults found.
struct LoadedResults
{
    int AnswerCount = 0;
    int PointTotal = 0;
    double TotalScore = 0.0;
    // True when the stored results failed their checksum (or a new player had
    // none) and were reset to zero in the file.
    bool WasReset = false;
};

// The results store: each player's answers (key <identifier>_c) and points
// (<identifier>_p) per registered exercise in the player's section of the
// player file, protected by a checksum over all of them (CS, with CScnt the
// number of exercises it covers).
//
// The registry's last entry, the exercise loaded from an exercise file, reports
// an identifier that changes with the file loaded. Its slot always adds ".0,0"
// to the checksum text, so CS does not depend on which file (if any) is loaded;
// the results stored under each loaded identifier X are covered by a checksum of
// their own, X_s, written together with X_c and X_p. A player's results are
// thus never reset because another file, or none, is loaded than at the last
// save, and numbers changed by hand are still caught.
namespace ResultsStore {

// True when the registry entry at position (from 0) is the exercise loaded from
// a file: the registry's last entry, with factor 0.
bool IsLoadedExerciseSlot(int position);

// The stem of the player-file keys ("<stem>_c", "<stem>_p", "<stem>_s") of
// the registry entry at position: PlayerFile::ResultsKeyStem() of its
// identifier. The loaded exercise's identifier comes from a file and may be
// anything; when it names another registered exercise or a key of the
// player's own section (Password, CS, CScnt), ASCII letter case ignored, it
// takes the escaped stem, so its results never mix with theirs.
QString KeyStem(int position);
// The keys of every registry entry, in registry order (KeyStem() with its
// suffixes): the one list the results store, the ranking and the printed
// ranking read a player's results by.
QList<PlayerFile::ResultKeys> ExerciseKeys();

// The bonus for c answers: log base 3 of c, divided by 5. 0 for c below 1.
double Bonus(int c);
// Average x (factor + Bonus) for c answers and p points; 0 when c is below 1.
double ExerciseScore(int c, int p, double factor);

// The results checksum of a checksum text (".c,p" per covered exercise).
QString Checksum(const QString &checksumText);
// The checksum X_s of the results c, p stored under a loaded identifier X.
QString LoadedExerciseChecksum(const QString &identifier, int c, int p);

// The answers and points of one exercise.
struct Tally
{
    int AnswerCount = 0;
    int PointTotal = 0;
    friend bool operator==(const Tally &, const Tally &) = default;
};

// What SaveResults stored.
struct SavedResults
{
    Tally Stored; // the numbers of current now in the file
    double TotalScore = 0.0; // the player's score over all registered exercises
};

// Stores the player's results in current (which may be nullptr or an exercise
// outside the registry: then nothing of it is written), rewrites CScnt and CS,
// all in one replace of the file, and returns what was stored with the
// player's TotalScore. Returns nullopt and writes nothing when player is empty.
//
// The numbers are stored as they are, unless lastStored is given: the numbers
// this trainer last loaded or saved for current. Then only what it added since
// (now less lastStored) is added onto the numbers the file holds at the time
// of writing, so that another trainer answering for the same player in the
// same exercise loses nothing. Other exercises' numbers and the checksum come
// from the file as read under the writers' lock, so a concurrent save of
// another exercise is never undone or left with a false checksum. The
// numbers stop at the 32-bit limits, and an answer count at 0.
//
// Throws IniFileError when the file cannot be written; the file is then unchanged.
std::optional<SavedResults> SaveResults(IniFile &file, const QString &player, const TExercise *current, Tally now,
                                        std::optional<Tally> lastStored = std::nullopt);

// Reads the player's results: AnswerCount and PointTotal of current (0 when it
// is nullptr or not registered) and TotalScore. When CS does not match the
// stored numbers, or the loaded exercise's numbers fail their own checksum,
// every result of the player is reset to zero in one replace of the file (the
// keys of every registered exercise are written as 0, those of other loaded
// identifiers are removed), and all three numbers come back 0. A player with
// no results yet gets a complete set of zeros that way. Values that are not
// integers read as 0. Whether to reset is decided again on the file as read
// under the writers' lock, so a save of another trainer that comes between
// never causes a reset. Throws IniFileError when a reset cannot be written.
LoadedResults LoadResults(IniFile &file, const QString &player, const TExercise *current);

// Counters that stop at the 32-bit limits instead of wrapping.
int AddAnswer(int answerCount);
int AddPoints(int pointTotal, int points);

} // namespace ResultsStore
