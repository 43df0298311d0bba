#pragma once

class Language;
class QObject;
class QString;

namespace MainWindowPages {

// The first control below root whose component name is name, letter case
// ignored; null when there is none.
QObject *Named(const QObject &root, const QString &name);

// Gives the controls below root (root itself aside) the captions that section
// "Core" of language's file gives under their component names. Each entry of
// the section, in the file's order, goes to the first control below root
// whose name is its key (letter case ignored), with the value as the file
// writes it, "???" too: a menu takes it as its title, a menu item, a speed
// button and a button as their caption, a label and a panel as their caption
// with each "_" a line break (a label that takes the width of its text takes
// it anew). A control of any other kind keeps what it shows, and so does every
// control while language has no file.
void ApplyCaptions(QObject &root, const Language &language);

} // namespace MainWindowPages
