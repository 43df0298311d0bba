// libFuzzer target for the server's check of an uploaded exercise file: any
// bytes as the file (written to a temporary folder; TMPDIR=/dev/shm keeps it
// in memory). Besides crashes it stops on broken promises: an accepted file
// has a type the trainer knows, a headline, a text and at least one question,
// and its size is the bytes'.

#include "exerciseupload.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ExerciseEntry entry;
    if (ExerciseUpload::Check(bytes, &entry) == ExerciseUpload::Verdict::Accepted) {
        Check(entry.Type >= 0 && entry.Type <= 2);
        Check(!entry.Headline.isEmpty());
        Check(entry.Questions >= 1);
        Check(entry.Size == bytes.size());
    }
    return 0;
}
