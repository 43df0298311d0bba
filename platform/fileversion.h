#pragma once

#include <QByteArray>
#include <QString>

// The version stamped into a file of ours: the marker (FileVersionMarker)
// followed by four decimal numbers of 0 to 65535 joined by '.', ending in a
// zero byte. The build stamps the programs this way (varnel_stamp_version in
// platform/CMakeLists.txt), on every platform.
//
// "-1" when fileName names no file (nothing there, a broken link, or a
// folder, which holds no stamp of its own). Otherwise the four numbers of the
// file's first marker that is followed by a valid version, as
// "major.minor.release.build" in plain decimal ("01" reads as "1"); the empty
// text when no marker is followed by one, and also when the file cannot be
// opened or mapped into memory (no rights, a device or pipe): the caller then
// shows no version. Never throws and never reports an error otherwise.
QString GetFileVersionText(const QString &fileName);

// The marker in front of a stamp's version. Built at run time, so that a
// program that reads stamps holds no stamp-like text of its own.
QByteArray FileVersionMarker();
