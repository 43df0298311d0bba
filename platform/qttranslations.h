#pragma once

#include <QString>

// Qt's own translations of its standard dialogs and buttons (file and print
// dialogs, message box buttons), so that they speak the program's language.
namespace QtTranslations {

// Installs Qt's translations for a language code ("de", "pt_BR", "pt-BR"),
// in place of those installed before; for a code Qt has none for, removes
// them, so that the dialogs speak English. folder holds Qt's catalogues
// (qt_<code>.qm); empty means Qt's own translations folder. Returns true when
// a translation for the code was installed. Needs a QCoreApplication.
bool Use(const QString &code, const QString &folder = QString());

} // namespace QtTranslations
