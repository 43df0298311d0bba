#include "pagetexts.h"

#include <QStringList>

#include <array>

namespace {

const PageTexts English{
    .Code = "en",
    .NavHome = "Home",
    .NavRanking = "Online ranking",
    .NavRepository = "Exercise repository",
    .HomeTitle = "Varnel: blindfold chess training",
    .HomeIntro = "Varnel is a desktop trainer for blindfold chess visualisation. It asks about a board that "
                 "is not shown, against the clock, and shows the position as a diagram after each answer.",
    .HomeTrains = "It trains square colours, diagonals, knight moves, whether a position is mate and White's "
                  "best move, and plays exercises that anyone can write with the exercise editor.",
    .HomeSubmit = "Players send their score from the trainer (Online, Submit your data); the online ranking "
                  "lists each player's latest score.",
    .HomeRepository = "The exercise repository holds exercise files to download, and takes your own.",
    .SubmitTitle = "Score submission",
    .SubmitAccepted = "The score %2 of %1 is stored: place %3 of %4.",
    .SubmitMalformed = "This address is not a score submission of the trainer.",
    .SubmitBadScore = "The score is not a number as the trainer sends it.",
    .SubmitBadName = "The trainer never sends this player name.",
    .SubmitBadChecksum = "The checksum does not match the player and the score.",
    .NothingStored = "Nothing was stored.",
    .TooMany = "Too many requests from your address. Please wait a minute and try again.",
    .RankingTitle = "Online ranking",
    .Place = "Place",
    .Player = "Player",
    .Score = "Score",
    .Sent = "Sent",
    .Search = "Search",
    .ShowAll = "Show all",
    .NoPlayers = "No player has sent a score yet.",
    .NoMatch = "No player's name begins with \u201c%1\u201d.",
    .Matching = "%1 players",
    .MatchingOne = "%1 player",
    .PageOf = "Page %1 of %2",
    .Previous = "Previous",
    .Next = "Next",
    .RepositoryTitle = "Exercise repository",
    .Headline = "Headline",
    .Type = "Type",
    .Questions = "Questions",
    .Author = "Author",
    .TypeColour = "Black / White",
    .TypeYesNo = "Yes / No",
    .TypeTyped = "Input answer",
    .NoFiles = "The repository holds no exercise files yet.",
    .UploadTitle = "Upload an exercise file",
    .UploadHint = "An exercise file (.vnx) that the trainer can load, at most %1 KiB.",
    .UploadButton = "Upload",
    .Uploaded = "The exercise \u201c%1\u201d is now in the repository.",
    .UploadRefused = "The file was not taken: %1",
    .UploadNoFile = "no file was sent.",
    .UploadTooLarge = "it is larger than %1 KiB.",
    .UploadBadType = "Type in section Main must be 0, 1 or 2.",
    .UploadNoHeadline = "Headline in section Main is missing or empty.",
    .UploadNoText = "Text in section Main is missing or empty.",
    .UploadNoCount = "Count in section Main must be at least 1.",
    .UpdateTitle = "Updates",
    .UpdateNewer = "Version %1 is available; you have %2.",
    .UpdateCurrent = "Version %1 is the newest; you have it.",
    .UpdateDownload = "Download",
    .UpdateBadVersion = "\u201c%1\u201d is not a version number such as 1.3.",
    .ErrorTitle = "Error",
    .NotFound = "This page does not exist.",
    .BadRequest = "The request could not be read.",
    .TooLarge = "The request is too large.",
    .ServerError = "The server could not answer this request. Please try again later.",
    .SubmitReplayed
    = "This submission was taken before and changes nothing: %1 stands with the score %2, place %3 of %4.",
    .FileNoMatch = "No exercise's headline begins with \u201c%1\u201d.",
    .FilesMatching = "%1 files",
    .UploadDuplicate = "The repository holds this file already: \u201c%1\u201d.",
    .UploadAddressFull
    = "your address has sent as many files in the last 24 hours as the repository takes from one address.",
    .UploadRepositoryFull = "the repository is full.",
    .UploadCountMismatch
    = "Count in section Main must be the number of question sections (Q1, Q2, ...) that the file holds.",
};

const PageTexts German{
    .Code = "de",
    .NavHome = "Start",
    .NavRanking = "Online-Rangliste",
    .NavRepository = "Übungssammlung",
    .HomeTitle = "Varnel: Blindschach-Training",
    .HomeIntro = "Varnel ist ein Trainer für das Vorstellungsvermögen beim Blindschach. Er fragt nach einem "
                 "Brett, das nicht zu sehen ist, gegen die Uhr, und zeigt nach jeder Antwort die Stellung als "
                 "Diagramm.",
    .HomeTrains = "Er übt Feldfarben, Diagonalen, Springerzüge, ob eine Stellung matt ist und den besten Zug "
                  "von Weiß, und spielt Übungen, die jeder mit dem Übungseditor schreiben kann.",
    .HomeSubmit = "Spieler senden ihre Punkte aus dem Trainer (Online, Daten einsenden); die Online-Rangliste "
                  "zeigt den letzten Stand jedes Spielers.",
    .HomeRepository = "Die Übungssammlung hält Übungsdateien zum Herunterladen bereit und nimmt eigene auf.",
    .SubmitTitle = "Punkte senden",
    .SubmitAccepted = "Die Punkte %2 von %1 sind gespeichert: Platz %3 von %4.",
    .SubmitMalformed = "Diese Adresse ist keine Punktemeldung des Trainers.",
    .SubmitBadScore = "Die Punktzahl ist keine Zahl, wie der Trainer sie sendet.",
    .SubmitBadName = "Diesen Spielernamen sendet der Trainer nie.",
    .SubmitBadChecksum = "Die Prüfsumme passt nicht zu Spieler und Punkten.",
    .NothingStored = "Nichts wurde gespeichert.",
    .TooMany = "Zu viele Anfragen von Ihrer Adresse. Bitte warten Sie eine Minute.",
    .RankingTitle = "Online-Rangliste",
    .Place = "Platz",
    .Player = "Spieler",
    .Score = "Punkte",
    .Sent = "Gesendet",
    .Search = "Suchen",
    .ShowAll = "Alle zeigen",
    .NoPlayers = "Noch kein Spieler hat Punkte gesendet.",
    .NoMatch = "Kein Spielername beginnt mit „%1“.",
    .Matching = "%1 Spieler",
    .MatchingOne = "%1 Spieler",
    .PageOf = "Seite %1 von %2",
    .Previous = "Zurück",
    .Next = "Weiter",
    .RepositoryTitle = "Übungssammlung",
    .Headline = "Überschrift",
    .Type = "Art",
    .Questions = "Fragen",
    .Author = "Autor",
    .TypeColour = "Schwarz / Weiß",
    .TypeYesNo = "Ja / Nein",
    .TypeTyped = "Antwort eingeben",
    .NoFiles = "Die Sammlung enthält noch keine Übungsdateien.",
    .UploadTitle = "Übungsdatei hochladen",
    .UploadHint = "Eine Übungsdatei (.vnx), die der Trainer laden kann, höchstens %1 KiB.",
    .UploadButton = "Hochladen",
    .Uploaded = "Die Übung „%1“ ist jetzt in der Sammlung.",
    .UploadRefused = "Die Datei wurde nicht angenommen: %1",
    .UploadNoFile = "Es wurde keine Datei gesendet.",
    .UploadTooLarge = "Sie ist größer als %1 KiB.",
    .UploadBadType = "Type im Abschnitt Main muss 0, 1 oder 2 sein.",
    .UploadNoHeadline = "Headline im Abschnitt Main fehlt oder ist leer.",
    .UploadNoText = "Text im Abschnitt Main fehlt oder ist leer.",
    .UploadNoCount = "Count im Abschnitt Main muss mindestens 1 sein.",
    .UpdateTitle = "Aktualisierungen",
    .UpdateNewer = "Version %1 ist erschienen; Sie haben %2.",
    .UpdateCurrent = "Version %1 ist die neueste; Sie haben sie.",
    .UpdateDownload = "Herunterladen",
    .UpdateBadVersion = "„%1“ ist keine Versionsnummer wie 1.3.",
    .ErrorTitle = "Fehler",
    .NotFound = "Diese Seite gibt es nicht.",
    .BadRequest = "Die Anfrage ließ sich nicht lesen.",
    .TooLarge = "Die Anfrage ist zu groß.",
    .ServerError = "Der Server konnte diese Anfrage nicht beantworten. Bitte versuchen Sie es später.",
    .SubmitReplayed
    = "Diese Einsendung wurde schon angenommen und ändert nichts: %1 steht mit %2 Punkten auf Platz %3 von %4.",
    .FileNoMatch = "Keine Überschrift einer Übung beginnt mit „%1“.",
    .FilesMatching = "%1 Dateien",
    .UploadDuplicate = "Die Sammlung enthält diese Datei schon: „%1“.",
    .UploadAddressFull
    = "von Ihrer Adresse kamen in den letzten 24 Stunden so viele Dateien, wie die Sammlung von einer Adresse annimmt.",
    .UploadRepositoryFull = "die Sammlung ist voll.",
    .UploadCountMismatch = "Count im Abschnitt Main muss die Zahl der Fragenabschnitte (Q1, Q2, ...) der Datei sein.",
};

const PageTexts French{
    .Code = "fr",
    .NavHome = "Accueil",
    .NavRanking = "Classement en ligne",
    .NavRepository = "Recueil d'exercices",
    .HomeTitle = "Varnel : entraînement aux échecs à l'aveugle",
    .HomeIntro = "Varnel est un entraîneur de visualisation pour les échecs à l'aveugle. Il pose des questions "
                 "sur un échiquier qui n'est pas montré, contre la montre, et affiche la position en diagramme "
                 "après chaque réponse.",
    .HomeTrains = "Il exerce les couleurs des cases, les diagonales, les sauts du cavalier, le mat et le "
                  "meilleur coup des Blancs, et joue des exercices que chacun peut écrire avec l'éditeur.",
    .HomeSubmit = "Les joueurs envoient leur score depuis l'entraîneur (En ligne, Envoyer vos données) ; le "
                  "classement en ligne montre le dernier score de chacun.",
    .HomeRepository = "Le recueil propose des fichiers d'exercices à télécharger et accueille les vôtres.",
    .SubmitTitle = "Envoi du score",
    .SubmitAccepted = "Le score %2 de %1 est enregistré : place %3 sur %4.",
    .SubmitMalformed = "Cette adresse n'est pas un envoi de score de l'entraîneur.",
    .SubmitBadScore = "Le score n'est pas un nombre tel que l'entraîneur l'envoie.",
    .SubmitBadName = "L'entraîneur n'envoie jamais ce nom de joueur.",
    .SubmitBadChecksum = "La somme de contrôle ne correspond pas au joueur et au score.",
    .NothingStored = "Rien n'a été enregistré.",
    .TooMany = "Trop de requêtes depuis votre adresse. Veuillez attendre une minute.",
    .RankingTitle = "Classement en ligne",
    .Place = "Place",
    .Player = "Joueur",
    .Score = "Score",
    .Sent = "Envoyé",
    .Search = "Chercher",
    .ShowAll = "Tout afficher",
    .NoPlayers = "Aucun joueur n'a encore envoyé de score.",
    .NoMatch = "Aucun nom de joueur ne commence par « %1 ».",
    .Matching = "%1 joueurs",
    .MatchingOne = "%1 joueur",
    .PageOf = "Page %1 sur %2",
    .Previous = "Précédente",
    .Next = "Suivante",
    .RepositoryTitle = "Recueil d'exercices",
    .Headline = "Titre",
    .Type = "Genre",
    .Questions = "Questions",
    .Author = "Auteur",
    .TypeColour = "Noir / Blanc",
    .TypeYesNo = "Oui / Non",
    .TypeTyped = "Réponse saisie",
    .NoFiles = "Le recueil ne contient encore aucun fichier d'exercices.",
    .UploadTitle = "Déposer un fichier d'exercices",
    .UploadHint = "Un fichier d'exercices (.vnx) que l'entraîneur peut charger, %1 Kio au plus.",
    .UploadButton = "Déposer",
    .Uploaded = "L'exercice « %1 » est maintenant dans le recueil.",
    .UploadRefused = "Le fichier n'a pas été accepté : %1",
    .UploadNoFile = "aucun fichier n'a été envoyé.",
    .UploadTooLarge = "il dépasse %1 Kio.",
    .UploadBadType = "Type dans la section Main doit valoir 0, 1 ou 2.",
    .UploadNoHeadline = "Headline dans la section Main manque ou est vide.",
    .UploadNoText = "Text dans la section Main manque ou est vide.",
    .UploadNoCount = "Count dans la section Main doit valoir au moins 1.",
    .UpdateTitle = "Mises à jour",
    .UpdateNewer = "La version %1 est disponible ; vous avez la %2.",
    .UpdateCurrent = "La version %1 est la plus récente ; vous l'avez.",
    .UpdateDownload = "Télécharger",
    .UpdateBadVersion = "« %1 » n'est pas un numéro de version comme 1.3.",
    .ErrorTitle = "Erreur",
    .NotFound = "Cette page n'existe pas.",
    .BadRequest = "La requête n'a pas pu être lue.",
    .TooLarge = "La requête est trop grande.",
    .ServerError = "Le serveur n'a pas pu répondre à cette requête. Veuillez réessayer plus tard.",
    .SubmitReplayed = "Cet envoi a déjà été reçu et ne change rien : %1 garde le score %2, place %3 sur %4.",
    .FileNoMatch = "Aucun titre d'exercice ne commence par « %1 ».",
    .FilesMatching = "%1 fichiers",
    .UploadDuplicate = "Le recueil contient déjà ce fichier : « %1 ».",
    .UploadAddressFull
    = "votre adresse a envoyé en 24 heures autant de fichiers que le recueil en accepte d'une adresse.",
    .UploadRepositoryFull = "le recueil est plein.",
    .UploadCountMismatch
    = "Count dans la section Main doit être le nombre de sections de questions (Q1, Q2, ...) du fichier.",
};

const PageTexts Spanish{
    .Code = "es",
    .NavHome = "Inicio",
    .NavRanking = "Clasificación en línea",
    .NavRepository = "Colección de ejercicios",
    .HomeTitle = "Varnel: entrenamiento de ajedrez a ciegas",
    .HomeIntro = "Varnel es un entrenador de visualización para el ajedrez a ciegas. Pregunta sobre un tablero "
                 "que no se muestra, contra el reloj, y enseña la posición como diagrama tras cada respuesta.",
    .HomeTrains = "Entrena los colores de las casillas, las diagonales, los saltos del caballo, el mate y la "
                  "mejor jugada de las blancas, y juega ejercicios que cualquiera puede escribir con el editor.",
    .HomeSubmit = "Los jugadores envían su puntuación desde el entrenador (En línea, Enviar tus datos); la "
                  "clasificación en línea muestra la última de cada jugador.",
    .HomeRepository = "La colección ofrece archivos de ejercicios para descargar y acepta los suyos.",
    .SubmitTitle = "Envío de puntuación",
    .SubmitAccepted = "La puntuación %2 de %1 está guardada: puesto %3 de %4.",
    .SubmitMalformed = "Esta dirección no es un envío de puntuación del entrenador.",
    .SubmitBadScore = "La puntuación no es un número como el que envía el entrenador.",
    .SubmitBadName = "El entrenador nunca envía este nombre de jugador.",
    .SubmitBadChecksum = "La suma de control no corresponde al jugador y la puntuación.",
    .NothingStored = "No se ha guardado nada.",
    .TooMany = "Demasiadas solicitudes desde su dirección. Espere un minuto, por favor.",
    .RankingTitle = "Clasificación en línea",
    .Place = "Puesto",
    .Player = "Jugador",
    .Score = "Puntuación",
    .Sent = "Enviado",
    .Search = "Buscar",
    .ShowAll = "Mostrar todos",
    .NoPlayers = "Ningún jugador ha enviado aún su puntuación.",
    .NoMatch = "Ningún nombre de jugador empieza por «%1».",
    .Matching = "%1 jugadores",
    .MatchingOne = "%1 jugador",
    .PageOf = "Página %1 de %2",
    .Previous = "Anterior",
    .Next = "Siguiente",
    .RepositoryTitle = "Colección de ejercicios",
    .Headline = "Título",
    .Type = "Tipo",
    .Questions = "Preguntas",
    .Author = "Autor",
    .TypeColour = "Negro / Blanco",
    .TypeYesNo = "Sí / No",
    .TypeTyped = "Respuesta escrita",
    .NoFiles = "La colección aún no tiene archivos de ejercicios.",
    .UploadTitle = "Subir un archivo de ejercicios",
    .UploadHint = "Un archivo de ejercicios (.vnx) que el entrenador pueda cargar, de %1 KiB como máximo.",
    .UploadButton = "Subir",
    .Uploaded = "El ejercicio «%1» ya está en la colección.",
    .UploadRefused = "No se aceptó el archivo: %1",
    .UploadNoFile = "no se envió ningún archivo.",
    .UploadTooLarge = "supera %1 KiB.",
    .UploadBadType = "Type en la sección Main debe ser 0, 1 o 2.",
    .UploadNoHeadline = "Headline en la sección Main falta o está vacío.",
    .UploadNoText = "Text en la sección Main falta o está vacío.",
    .UploadNoCount = "Count en la sección Main debe ser al menos 1.",
    .UpdateTitle = "Actualizaciones",
    .UpdateNewer = "La versión %1 está disponible; usted tiene la %2.",
    .UpdateCurrent = "La versión %1 es la más reciente; usted la tiene.",
    .UpdateDownload = "Descargar",
    .UpdateBadVersion = "«%1» no es un número de versión como 1.3.",
    .ErrorTitle = "Error",
    .NotFound = "Esta página no existe.",
    .BadRequest = "No se pudo leer la solicitud.",
    .TooLarge = "La solicitud es demasiado grande.",
    .ServerError = "El servidor no pudo responder a esta solicitud. Inténtelo más tarde.",
    .SubmitReplayed = "Este envío ya se recibió y no cambia nada: %1 sigue con la puntuación %2, puesto %3 de %4.",
    .FileNoMatch = "Ningún título de ejercicio empieza por «%1».",
    .FilesMatching = "%1 archivos",
    .UploadDuplicate = "La colección ya tiene este archivo: «%1».",
    .UploadAddressFull
    = "su dirección ha enviado en 24 horas tantos archivos como la colección acepta de una dirección.",
    .UploadRepositoryFull = "la colección está llena.",
    .UploadCountMismatch
    = "Count en la sección Main debe ser el número de secciones de preguntas (Q1, Q2, ...) del archivo.",
};

// A further language needs its own constant, an entry here and a larger array size. Too many
// entries for the size do not compile, but too few leave a null pointer at the end, which the loop
// in TextsFor would dereference. The order has no effect on the choice, as the four codes differ.
// Each Code must be a lower-case primary tag, because it is compared with a tag that has been cut
// at the hyphen and lowered.
const std::array<const PageTexts *, 4> Languages{&English, &German, &French, &Spanish};

} // namespace

// For "it, es;q=0.5, de;q=0.5" the Italian entry has weight 1 but no set, so it changes nothing;
// Spanish is taken at 0.5, and German, with the same weight, comes too late. For "fr-CH, fr;q=0.9,
// en;q=0.8" the first entry already gives French at weight 1, and the others are passed over. An
// empty value gives one empty entry that matches no code, which leaves English.
const PageTexts &TextsFor(const QString &acceptLanguage)
{
    // Entries "tag;q=weight"; the first of the highest weight that we have wins.
    const PageTexts *best = &English;
    // Starting at 0 together with the <= test below keeps out an entry with q=0, by which a client
    // marks a language as not acceptable.
    double bestWeight = 0;
    // split() keeps empty parts, so "de,,fr" yields an entry without a tag; it matches no code and
    // does no harm. It also returns at least one part, which is why parts.first() below can be
    // called without a test.
    for (const QString &entry : acceptLanguage.split(u',')) {
        const QStringList parts = entry.split(u';');
        // Trimming comes first, because entries are usually written with a space after the comma.
        // " de-AT" becomes "de-AT", then "de", so a regional variant gets the set of its main
        // language. Lowering the case lets "DE" match as well, since language tags ignore case.
        const QString primary = parts.first().trimmed().section(u'-', 0, 0).toLower();
        // An entry without a q parameter has full weight, as the header's rules say.
        double weight = 1;
        // Part 0 is the language tag, so the parameters start at 1. Parameters other than q are
        // passed over, and if q is given twice the later one counts.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString parameter = parts[i].trimmed();
            if (parameter.startsWith(QStringLiteral("q="))) {
                bool ok = false;
                weight = parameter.mid(2).toDouble(&ok);
                // A weight that is no number counts as 0 and drops the entry, instead of leaving
                // it at full weight: "de;q=abc, fr;q=0.1" gives French.
                if (!ok)
                    weight = 0;
            }
        }
        // An equal weight is skipped too, which lets the earlier of two equal entries win. With <
        // in place of <= the last one would.
        if (weight <= bestWeight)
            continue;
        // bestWeight rises only on a match. Raised for a language without a set, it would shut out
        // the weaker entries that could be served: in "it, de;q=0.4" German would be lost. The
        // loop runs on after a match, which is harmless because no two sets share a code.
        for (const PageTexts *texts : Languages) {
            if (primary == QLatin1String(texts->Code)) {
                best = texts;
                bestWeight = weight;
            }
        }
    }
    // best starts at the English set and is replaced only by an entry of Languages. The sets have
    // static storage, so a caller may keep the reference as long as the program runs, without a
    // copy.
    return *best;
}
