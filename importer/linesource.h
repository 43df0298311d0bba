#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// The lines of a text read as a stream, from a plain or a zstd-compressed
// device (told apart by the zstd magic number at the start), so that a file
// of millions of lines is read with a fixed amount of memory. A line ends at
// LF, CR LF or CR; it is handed over without its end.
class LineSource
{
public:
    // The longest line handed over whole; a longer one comes back cut to
    // this length with TooLong() set, and the rest of it is skipped.
    static constexpr qsizetype MaxLineBytes = 1 << 20;

    // Reads from device, which must stay open while the source is used.
    explicit LineSource(QIODevice &device);
    ~LineSource();
    LineSource(const LineSource &) = delete;
    LineSource &operator=(const LineSource &) = delete;

    // The next line into line; false at the end of the input or after a
    // fault of the compressed data (see Error()).
    bool Next(QByteArray &line);
    // The number of the line last handed over, from 1.
    qint64 LineNumber() const { return Line; }
    // Whether the line last handed over was cut.
    bool TooLong() const { return Cut; }
    // The bytes taken from the device so far, compressed as they are there.
    qint64 BytesRead() const { return DeviceBytes; }
    bool Compressed() const;
    // Why reading stopped before the end: damaged or cut compressed data, a
    // read error; empty when the input was read to its end.
    QString Error() const { return Fault; }

private:
    bool Fill();

    QIODevice &Device;
    struct Zstd;
    std::unique_ptr<Zstd> Decoder;
    QByteArray Raw; // read from the device, not yet decompressed
    qsizetype RawAt = 0;
    QByteArray Text; // decompressed, not yet handed over
    qsizetype TextAt = 0;
    bool Started = false;
    bool DeviceEnded = false;
    bool PendingCr = false; // the last line ended in CR: skip an LF that follows
    bool Cut = false;
    qint64 Line = 0;
    qint64 DeviceBytes = 0;
    QString Fault;
};
