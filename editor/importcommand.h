#pragma once

#include "editorcore.h"
#include "importrun.h"

#include <QString>
#include <QStringList>

class QTextStream;

// Importing puzzles into an exercise, for the editor's File > Import and for
// its command line:
//
//   drillsmith --import FILE --out FILE.vnx [--format lichess|epd|pgn|fen]
//     [--max-pieces N] [--themes T,...] [--rating LO-HI] [--limit N]
//     [--sample [--seed N]] [--kind best|mate] [--pgn first|marked]
//     [--engine PATH [--margin CP] [--nodes N] [--threads N]]
//     [--headline TEXT] [--description TEXT] [--language CODE] [--author TEXT]
namespace ImportCommand {

// True when the command line (the program first) asks for an import.
bool Requested(const QStringList &arguments);

struct Request
{
    QString Input;
    QString Output;
    ImportOptions Options;
    QString Error; // empty when the command line was understood
};

// Reads the command line (the program first). The format follows the input's
// name unless --format names it.
Request Parse(const QStringList &arguments);

// The lines that say how the command is used.
QString Usage();

// The exercise an import made, as the editor holds it: the language, type,
// texts and questions of the report.
EditorCore::Exercise ExerciseOf(const ImportReport &report);

// Runs the import the command line asks for and writes the exercise file;
// what it did (and every line it could not read) goes to out, faults to
// err. Returns the exit status: 0 written, 1 nothing written (no question, a
// fault of the input or the output), 2 a command line not understood.
int Run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace ImportCommand
