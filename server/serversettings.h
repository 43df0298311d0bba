#pragma once

#include "submission.h"

#include <QString>

class IniDocument;

// The web server's settings file (INI, given with --settings). Every entry is
// optional:
//
//   [Online]
//   SubmissionPrefix=...      ; the same key as the trainer's varnel.ini
//   SubmissionSuffix=...
//   [Updates]
//   NewestVersion=1.4         ; default: this program's own version
//   DownloadAddress=https://varnel.example.org/download.html
//   [Limits]
//   SubmissionsPerMinute=30   ; from one address; 0 for no limit
//   UploadsPerMinute=5
//   UploadKiB=512             ; the largest exercise file taken
//   UploadsPerAddressPerDay=20 ; files stored for one address in 24 hours; 0 for no limit
//   RepositoryMiB=256         ; all stored files together; 0 for no limit
//   ConnectionsPerAddress=64  ; open at once from one address; 0 for no limit
//   RequestSeconds=10         ; to send a whole request, from the connection's
//                             ; start or the previous answer
struct ServerSettings
{
    Submission::Key Key = Submission::BuiltInKey();
    QString NewestVersion;
    QString DownloadAddress;
    int SubmissionsPerMinute = 30;
    int UploadsPerMinute = 5;
    int UploadKiB = 512;
    int UploadsPerAddressPerDay = 20;
    int RepositoryMiB = 256;
    int ConnectionsPerAddress = 64;
    int RequestSeconds = 10;
};

// Reads the settings file; no file name gives the built-in values. A file
// that does not exist is an error (the name is likely mistyped): false, with
// error set. Integers that are no number, or negative, keep the built-in value.
bool ReadServerSettings(const QString &fileName, ServerSettings *settings, QString *error);
// The settings a settings file of this content gives, without the version
// default (NewestVersion stays empty when the file names none).
ServerSettings ServerSettingsFrom(const IniDocument &document);
