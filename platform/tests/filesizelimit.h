#pragma once

// Test support: makes every write of this process past a file size fail with
// EFBIG, the way a full disk makes it fail with ENOSPC, for as long as the
// object lives. Unix only.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignored, SIGXFSZ no longer ends the process; the write fails instead.
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        Active = ::getrlimit(RLIMIT_FSIZE, &Old) == 0;
        struct rlimit limit = Old;
        limit.rlim_cur = bytes;
        Active = Active && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (Active)
            ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool IsActive() const { return Active; }

private:
    struct rlimit Old = {};
    void (*OldHandler)(int) = nullptr;
    bool Active = false;
};
