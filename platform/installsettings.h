#pragma once

#include <QString>
#include <QStringList>

// The installation's settings. An administrator edits them by hand; the
// programs only read them. Two files may hold them, read in this order:
//
//   1. the system's settings file, /etc/varnel/varnel.ini on Linux (and other
//      Unix systems but macOS), where a packaged installation keeps them;
//   2. varnel.ini beside the programs, where a copied folder keeps them.
//
// A setting is taken from the first file that has its entry (an entry left
// empty counts: it is read as empty). Layout:
//
//   [Folders]
//   ; where the shared player file lives
//   DataFolder=/srv/varnel
//
// A comment must stand on a line of its own: text after a value belongs to the
// value. Every setting is optional; missing files mean every setting is empty.
namespace InstallSettings {

// The settings file beside the running program.
QString FilePath();
// The system's settings file; empty where there is none (Windows, macOS).
QString SystemFilePath();
// The settings files in the order they are read.
QStringList FilePaths();
// The file an administrator should add a setting to: the system's settings
// file when it exists, else the one beside the programs.
QString EditableFilePath();
// Overrides the files (tests): path stands for the file beside the programs,
// systemPath for the system's file (empty: none). An empty path restores both
// defaults.
void SetFilePath(const QString &path, const QString &systemPath = QString());

// True when the program lies where an installation puts it:
// <prefix>/lib/varnel/<name>, with <prefix>/bin/<name> leading to it. Such a
// program folder belongs to the installation and holds no user's files.
bool IsInstalledProgram(const QString &programPath);

// Reads a setting; empty when no file has the entry.
QString Read(const QString &section, const QString &key);
// The file Read takes the setting from; empty when no file has the entry.
QString SourceOf(const QString &section, const QString &key);

} // namespace InstallSettings

// The folder shared by all users of the machine, for the shared player file
// and exercise files: on Windows the common documents folder of all users;
// elsewhere the folder named by [Folders] DataFolder in the settings (a
// relative one is taken from the folder of the file that names it), else the
// user's documents folder. Where the user has none, empty, which leaves the
// player file beside the program; but for an installed program
// (IsInstalledProgram) the user's own data folder for Varnel
// (~/.local/share/varnel), made when missing.
QString DocumentsFolder();
