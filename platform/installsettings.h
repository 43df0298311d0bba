#pragma once

#include <QString>

// The installation's settings file, `varnel.ini` beside the programs. An
// administrator edits it by hand; the programs only read it. Layout:
//
//   [Folders]
//   ; where the shared player file lives
//   DataFolder=/srv/varnel
//
// A comment must stand on a line of its own: text after a value belongs to the
// value. Every setting is optional; a missing file means every setting is empty.
namespace InstallSettings {

// The settings file beside the running program.
QString FilePath();
// Overrides the file's path (tests); an empty path restores the default.
void SetFilePath(const QString &path);

// Reads a setting; empty when the file or the entry is missing.
QString Read(const QString &section, const QString &key);

} // namespace InstallSettings

// The folder shared by all users of the machine, for the shared player file
// and exercise files: on Windows the common documents folder of all users;
// elsewhere the folder named by [Folders] DataFolder in the settings file (a
// relative one is taken from the settings file's folder), else the user's
// documents folder. Empty when there is none.
QString DocumentsFolder();
