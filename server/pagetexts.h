#pragma once

#include <QString>

// The texts of the server's pages in one language. Texts with %1, %2 take
// arguments that the pages escape first.
struct PageTexts
{
    const char *Code; // "en", "de", "fr", "es"
    const char *NavHome, *NavRanking, *NavRepository;
    const char *HomeTitle, *HomeIntro, *HomeTrains, *HomeSubmit, *HomeRepository;
    const char *SubmitTitle, *SubmitAccepted, *SubmitMalformed, *SubmitBadScore, *SubmitBadName, *SubmitBadChecksum,
        *NothingStored, *TooMany;
    const char *RankingTitle, *Place, *Player, *Score, *Sent, *Search, *ShowAll, *NoPlayers, *NoMatch, *Matching,
        *MatchingOne, *PageOf, *Previous, *Next; // MatchingOne: Matching for one player
    const char *RepositoryTitle, *Headline, *Type, *Questions, *Author, *TypeColour, *TypeYesNo, *TypeTyped, *NoFiles,
        *UploadTitle, *UploadHint, *UploadButton, *Uploaded, *UploadRefused, *UploadNoFile, *UploadTooLarge,
        *UploadBadType, *UploadNoHeadline, *UploadNoText, *UploadNoCount;
    const char *UpdateTitle, *UpdateNewer, *UpdateCurrent, *UpdateDownload, *UpdateBadVersion;
    const char *ErrorTitle, *NotFound, *BadRequest, *TooLarge, *ServerError;
    // Replayed submissions, the repository's search and its limits.
    const char *SubmitReplayed, *FileNoMatch, *FilesMatching, *UploadDuplicate, *UploadAddressFull,
        *UploadRepositoryFull, *UploadCountMismatch;

    // A text of this language as QString (the sources are UTF-8).
    static QString Text(const char *text) { return QString::fromUtf8(text); }
};

// The texts of the language the browser prefers among English, German,
// French and Spanish, from an Accept-Language header ("de-CH, fr;q=0.8");
// English when it names none of them or cannot be read.
const PageTexts &TextsFor(const QString &acceptLanguage);
