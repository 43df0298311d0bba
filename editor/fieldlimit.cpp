/*
 * Cuts a field's text to what FitValue() lets through whenever it changes: a line edit through a
 * validator, a plain text edit, which takes none, through its textChanged signal.
 */
#include "fieldlimit.h"

#include "editorcore.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

namespace FieldLimit {

namespace {

class ValueValidator : public QValidator
{
public:
    ValueValidator(std::function<bool()> utf8, QObject *parent)
        : QValidator(parent)
        , Utf8(std::move(utf8))
    {
    }

    // Rewrites the input and accepts it, so no keystroke is refused outright.
    State validate(QString &input, int &position) const override
    {
        // The line edit takes the text as changed here, cursor and all.
        input = EditorCore::FitValue(input, position, Utf8 && Utf8());
        return Acceptable;
    }

private:
    std::function<bool()> Utf8;
};

} // namespace

void LimitToValue(QLineEdit *field, std::function<bool()> utf8)
{
    field->setValidator(new ValueValidator(std::move(utf8), field));
}

void LimitToValue(QPlainTextEdit *field, std::function<bool()> utf8)
{
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, utf8 = std::move(utf8)] {
        const QString text = field->toPlainText();
        int position = field->textCursor().position();
        const QString fitted = EditorCore::FitValue(text, position, utf8 && utf8());
        if (fitted == text)
            return;
        // Sends textChanged again; that run finds the text fitting and returns. It also resets the
        // cursor, so the position from FitValue() is set afterwards.
        field->setPlainText(fitted);
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(position);
        field->setTextCursor(cursor);
    });
}

} // namespace FieldLimit
