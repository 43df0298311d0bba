#pragma once

#include <functional>

class QLineEdit;
class QPlainTextEdit;

// Keeps what a field of the editor holds within what an exercise file reads
// back (EditorCore::FitValue()): of a text typed or pasted beyond that, the
// end is dropped, as a field with a maximum length does. utf8, when given,
// tells whether the file holds UTF-8 whatever the text, so that every letter
// outside ASCII counts its UTF-8 bytes.
namespace FieldLimit {

void LimitToValue(QLineEdit *field, std::function<bool()> utf8 = {});
void LimitToValue(QPlainTextEdit *field, std::function<bool()> utf8 = {});

} // namespace FieldLimit
