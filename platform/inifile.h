#pragma once

#include "inidocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// Raised when an INI file cannot be written. what() and FileName() name the file.
class IniFileError : public std::runtime_error
{
public:
    IniFileError(const QString &fileName, const QString &reason);
    QString FileName() const { return File; }
    QString Reason() const { return Why; }
    // A message for the error box: the reason and the file.
    QString Message() const;

private:
    QString File;
    QString Why;
};

// An INI file on disk, read and written the way the classic Windows profile
// functions do it (see docs/ini-files.md in the repository).
//
// The object holds no state of its own beyond a parsed copy of the file: every
// read looks at the file as it is now (a file changed on disk by another
// program is parsed again, an unchanged one is not), and every write reaches
// the disk at once. Writes re-read the file under a system lock (see Locking;
// by default on the file "<file>.lock" beside it) and replace
// it atomically, so two programs writing different keys lose nothing and a
// crash leaves either the old or the new file, never a mix.
//
// Lines the object does not change are kept byte for byte. Names and values
// are single-byte text (Windows-1252); a file that starts with a UTF-8
// byte-order mark, or that is UTF-8 text throughout, is read and written as
// UTF-8 instead. A write never changes what another entry reads as: a
// Windows-1252 file whose bytes would come to form UTF-8 throughout is written
// as UTF-8 with a byte-order mark instead (IniDocument). An Apply() whose
// changes hold IniChange::ChooseEncoding()
// picks between the two by the text the file then holds (see there).
//
// Reads never throw: a missing file reads as empty, and so does one that
// cannot be read, which ReadError() reports and no write replaces. Writes that
// fail throw IniFileError naming the file; the file on disk is then unchanged.
//
// An object may be used from one thread at a time; objects on the same file in
// other threads or programs coordinate through the lock file. A write waits up
// to twelve seconds for another writer, then throws.
class IniFile
{
public:
    // How the writers of one file keep each other out; all of them must use
    // the same. LockFileBeside locks the file "<file>.lock", made on the first
    // write and left in place; NoLockFile locks the file itself (its folder
    // while it does not exist) and leaves nothing behind, for files in a
    // user's own folders.
    enum class Locking { LockFileBeside, NoLockFile };

    explicit IniFile(const QString &fileName, Locking locking = Locking::LockFileBeside);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString FileName() const;
    // Empty when the file was read or does not exist. When it is there but
    // cannot be read (no rights, an I/O error, a folder, device or pipe in its
    // place), a message naming the file and the reason: every read then gives
    // the defaults, and every write throws IniFileError and leaves the file
    // as it is.
    QString ReadError() const;

    // Returns the value of key in section, or def when there is no such entry.
    // An entry written "key=" exists and gives the empty text.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Returns the value as an integer (decimal with optional sign, or hexadecimal
    // written $1F or 0x1F); def when the entry is missing or is not such a number
    // within the 32-bit range.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Returns the keys of section in file order, each once and spelled as in the
    // file; empty when there is no such section.
    QStringList ReadSection(const QString &section) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Calls read once with the file as it is now. The values read there come
    // from one version of the file, for the cost of one look at the disk; the
    // document must not be kept beyond the call.
    void Read(const std::function<void(const IniDocument &)> &read) const;

    // Sets key in section to value. A new key goes at the end of its section, a
    // new section at the end of the file. Throws IniFileError, also for a name
    // or value that would not read back: an empty key, a key that holds '=' or
    // starts with ';' or '[', or a line break anywhere.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    // Removes the key's lines, so that it reads as missing. Throws IniFileError.
    void DeleteKey(const QString &section, const QString &key);
    // Removes the section's header and all its lines (every block of that name,
    // should the name occur twice). Throws IniFileError.
    void EraseSection(const QString &section);
    // Applies all changes, in order, as one atomic replace of the file.
    // Throws IniFileError; then none of the changes is on disk.
    void Apply(const QList<IniChange> &changes);
    // A read-modify-write that no other writer can come between: takes the
    // writers' lock, reads the file as it is now, calls decide, and applies the
    // changes it returns as one atomic replace (nothing when it returns none).
    // decide reads the file through this object and must not write to it.
    // Throws IniFileError (also when decide throws it); then none of the
    // changes is on disk.
    void Update(const std::function<QList<IniChange>()> &decide);
    // A read-modify-write for a writer that makes the whole file at once: takes
    // the writers' lock, reads the file as it is now, and replaces it with the
    // bytes rewrite returns for it, in one atomic replace (nothing when they
    // are the bytes it has). rewrite must not use this object. Throws
    // IniFileError (also for IniChangeRefused from rewrite); then the file is
    // unchanged.
    void Rewrite(const std::function<QByteArray(const IniDocument &)> &rewrite);

    // The bytes that a value of this text becomes in this file (Windows-1252 or UTF-8).
    QByteArray Encode(const QString &text) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
