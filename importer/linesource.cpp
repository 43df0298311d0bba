#include "linesource.h"

#include <QIODevice>

#include <zstd.h>

#include <cstring>

namespace {

constexpr qint64 ChunkBytes = 1 << 18;
constexpr unsigned char ZstdMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};

} // namespace

struct LineSource::Zstd
{
    ZSTD_DCtx *Context = ZSTD_createDCtx();
    bool InFrame = false; // a frame was begun and is not yet complete
    bool OutputFull = false; // the last call filled its output: more may be held back
    ~Zstd() { ZSTD_freeDCtx(Context); }
};

LineSource::LineSource(QIODevice &device)
    : Device(device)
{
}

LineSource::~LineSource() = default;

bool LineSource::Compressed() const
{
    return Decoder != nullptr;
}

// Adds decompressed (or plain) text to Text; false when nothing more comes.
bool LineSource::Fill()
{
    if (!Fault.isEmpty())
        return false;
    if (RawAt >= Raw.size() && !(Decoder && Decoder->OutputFull)) {
        if (DeviceEnded)
            return false;
        Raw = Device.read(ChunkBytes);
        RawAt = 0;
        if (Raw.isEmpty()) {
            DeviceEnded = true;
            if (Decoder && Decoder->InFrame)
                Fault = QStringLiteral("the compressed data ends in the middle");
            return false;
        }
        DeviceBytes += Raw.size();
        if (!Started) {
            Started = true;
            if (Raw.size() >= 4 && std::memcmp(Raw.constData(), ZstdMagic, 4) == 0)
                Decoder = std::make_unique<Zstd>();
        }
    }
    if (!Decoder) {
        Text += Raw.mid(RawAt);
        RawAt = Raw.size();
        return true;
    }
    ZSTD_inBuffer in{Raw.constData(), static_cast<size_t>(Raw.size()), static_cast<size_t>(RawAt)};
    const qsizetype before = Text.size();
    Text.resize(before + static_cast<qsizetype>(ZSTD_DStreamOutSize()));
    ZSTD_outBuffer out{Text.data() + before, ZSTD_DStreamOutSize(), 0};
    const size_t result = ZSTD_decompressStream(Decoder->Context, &out, &in);
    Text.resize(before + static_cast<qsizetype>(out.pos));
    RawAt = static_cast<qsizetype>(in.pos);
    if (ZSTD_isError(result)) {
        Fault
            = QStringLiteral("the compressed data is damaged (%1)").arg(QString::fromLatin1(ZSTD_getErrorName(result)));
        return false;
    }
    Decoder->InFrame = result != 0;
    Decoder->OutputFull = out.pos == out.size;
    return true;
}

bool LineSource::Next(QByteArray &line)
{
    Cut = false;
    line.clear();
    for (;;) {
        if (PendingCr && TextAt < Text.size()) {
            if (Text.at(TextAt) == '\n')
                ++TextAt;
            PendingCr = false;
        }
        qsizetype end = TextAt;
        const qsizetype size = Text.size();
        const char *data = Text.constData();
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const qsizetype take = std::min(end - TextAt, MaxLineBytes - line.size());
        if (take > 0)
            line.append(data + TextAt, take);
        if (end - TextAt > take)
            Cut = true;
        if (end < size) {
            PendingCr = data[end] == '\r';
            TextAt = end + 1;
            ++Line;
            return true;
        }
        // The line goes on past what is decoded: keep its start, decode more.
        Text.clear();
        TextAt = 0;
        if (!Fill()) {
            if (line.isEmpty() && !Cut)
                return false;
            ++Line;
            return true;
        }
    }
}
