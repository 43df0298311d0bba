#pragma once

#include <QByteArray>
#include <QString>

// Reading and replacing whole files. Replacing is atomic: the bytes go to a temporary file in the
// same folder, which is flushed to the disk and then renamed over the file, and
// the folder is flushed so that the new name survives a power cut. A crash or a
// kill leaves either the old file or the new one, never a mix; at worst a
// temporary file is left behind (see RemoveLeftovers()).
namespace DiskFile {

// What identifies one version of a file on disk: a file rewritten in place
// or replaced by rename gets another stamp, except (clock ticks being coarse)
// one changed within the same tick and at the same size.
struct Stamp
{
    bool Exists = false;
    bool Regular = false; // a plain file, not a folder, device or pipe
    qint64 Size = 0;
    qint64 ModifiedNs = 0; // modification time in ns since the epoch
    quint64 Inode = 0;
    quint64 Device = 0;

    bool operator==(const Stamp &) const = default;
};

// The stamp of the file at path now; a default Stamp when there is none.
Stamp StampOf(const QString &path);
// The same for a path already in the system's encoding, for frequent checks.
Stamp StampOf(const QByteArray &nativePath);

// Sets file to what path stands for: path itself, or for a symbolic link the
// file at the end of its chain of links, which is what ReadAll() reads,
// Replace() replaces and a writers' lock must lock. A link is followed only
// where no other user can have put it to send this user's writes elsewhere:
// when the folder it stands in may be written by its owner alone, or when the
// link belongs to the owner of what it points to (the system's own rule in
// sticky folders). Returns why, with file empty, when a link may not be
// followed or the chain is endless; an empty text otherwise. A file that does
// not exist, also at the end of a chain, is returned as it is.
QString ResolveLinks(const QString &path, QString &file);

// Reads the whole file and sets stamp to the version read. A file that does
// not exist reads as empty, with failure empty. One that is there but cannot
// be read (no rights, an I/O error, a folder, device, pipe or socket in its
// place) reads as empty too, and failure says why; it must not be taken for
// an empty file. Never waits for a writer.
QByteArray ReadAll(const QString &path, Stamp &stamp, QString &failure);

// Replaces the file at path with bytes. A path that is a symbolic link
// replaces the file at the end of its links (see ResolveLinks()), and the
// links stay; a link that may not be followed is refused. Anything but a
// regular file (a folder, device, pipe or socket) is never replaced.
//
// An existing file is replaced only when this user may write the file itself
// (as the system judges it: owner, group, others, ACLs), not merely its
// folder; otherwise the reason is returned and the file stays as it is.
//
// Every step is checked, the write of each byte, the flush to the disk and the
// close included, so that a full disk (ENOSPC), a file-size limit (EFBIG) or a
// failing device is reported instead of leaving a short file. On any failure
// the temporary file is removed, the old file is left as it was, and the
// reason is returned; an empty result means the new bytes are on the disk.
//
// An existing file keeps its permission bits, its group and, where the
// process may set it, its owner, so that a file shared by the users of one
// group stays writable for all of them after any one of them wrote it. A new
// file gets the usual rights of a new file (0666 less the umask; the group of
// a setgid folder).
//
// The caller must keep other writers of the same file out while this runs (a
// lock); readers see the old or the new file.
QString Replace(const QString &path, const QByteArray &bytes);

// Gives the file at path the rights a file shared like model needs, for a
// file that another library writes in place (a database) and so cannot keep
// rights the way Replace() does. path names the file itself, links already
// resolved (see ResolveLinks()); a link there is refused.
//
// Where there is no file, makes an empty one with model's read and write bits
// and, where this user may give it, model's group; it appears under its name
// with those rights already, so that no other user ever finds it with fewer
// than model's, whatever this process's umask. Without a model it gets the
// usual rights of a new file. Another process making the file first is no
// failure.
//
// A file that is there and belongs to this user gains the read and write
// bits model has and it lacks (model's rights were widened since the file was
// made); it loses none, and nothing else about it changes. The file of another
// owner is left as it is.
//
// Returns why the file could not be made; empty otherwise.
QString MakeShared(const QString &path, const QString &model);

// Makes a write past the process's file-size limit (ulimit -f) fail with
// EFBIG, which Replace() reports like a full disk, instead of ending the
// program without a word (what the signal SIGXFSZ does by default). Each
// program calls it once at start.
void ReportFileSizeLimit();

// Removes the temporary files that Replace() of this path left behind when
// the program was killed mid-write: "<file>.~" followed by six letters or
// digits, and the temporary files of earlier versions ("<file>." followed by
// six letters or digits, not all of them small letters, readable and
// writable by their owner only). Call it only while
// holding the writers' lock of the file, so that no temporary file in use is
// removed. Failures are ignored: a leftover is harmless, only untidy.
void RemoveLeftovers(const QString &path);

} // namespace DiskFile
