// libFuzzer target for the web server's settings: any bytes as its settings
// file, read in memory. Besides crashes it stops on broken promises: the
// limits are never negative, the submission key is never empty, and the
// upload limit in bytes, which the server sets its HTTP layer to, holds the
// largest file the settings allow.

#include "inidocument.h"
#include "serversettings.h"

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
    const IniDocument document(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const ServerSettings settings = ServerSettingsFrom(document);
    Check(settings.SubmissionsPerMinute >= 0 && settings.UploadsPerMinute >= 0 && settings.UploadKiB >= 0);
    Check(!settings.Key.Prefix.isEmpty() && !settings.Key.Suffix.isEmpty());
    const size_t uploadBytes = static_cast<size_t>(settings.UploadKiB) * 1024;
    Check(uploadBytes / 1024 == static_cast<size_t>(settings.UploadKiB));
    return 0;
}
