#include "exercisefile.h"

#include "inidocument.h"
#include "inifile.h"
#include "textcodec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace ExerciseFile {

namespace {

const QString MainName = QStringLiteral("Main");
const QString LanguageKey = QStringLiteral("Language");
const QString HeadlineKey = QStringLiteral("Headline");
const QString TypeKey = QStringLiteral("Type");
const QString TextKey = QStringLiteral("Text");
const QString AuthorKey = QStringLiteral("Author");
const QString AuthorUrlKey = QStringLiteral("AuthorURL");
const QString CountKey = QStringLiteral("Count");
const QString QuestionKey = QStringLiteral("Q");
const QString AnswerKey = QStringLiteral("A");
const QString BoardKey = QStringLiteral("B");

// The blanks that the INI layer drops around a key.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// The value to write for text, so that it reads back as text without its
// surrounding blanks. Readers take one pair of matching quotes off a value,
// so a text that is itself quoted gets one more pair.
QString Stored(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const QChar first = begin < end ? text[begin] : QChar();
    if (end - begin >= 2 && (first == u'"' || first == u'\'') && text[end - 1] == first)
        return u'"' + text.mid(begin, end - begin) + u'"';
    return text;
}

// The lines Write() gives a file, as it lays them out: section Main with its
// keys in order, then Q1, Q2, ... each with Q, A and B, every line ending in
// CR LF and nothing else in between. A file read back in this layout (the
// editor's own files) is written in one pass; any other goes through the
// document edit, which keeps foreign lines where they stand.
class Layout
{
public:
    explicit Layout(const QByteArray &bytes, qsizetype start)
        : Data(bytes.constData())
        , Size(bytes.size())
        , Pos(start)
    {
    }

    bool AtEnd() const { return Pos == Size; }
    qsizetype Position() const { return Pos; }

    // Takes the next line when it is exactly text followed by CR LF.
    bool TakeLine(QByteArrayView text)
    {
        const qsizetype end = LineEnd();
        if (end < 0 || end - Pos != text.size()
            || std::memcmp(Data + Pos, text.data(), static_cast<size_t>(text.size())) != 0)
            return false;
        Pos = end + 2;
        return true;
    }

    // Takes the next line when it is the key, "=" and any value, followed by CR LF.
    bool TakeEntry(QByteArrayView key)
    {
        const qsizetype end = LineEnd();
        if (end < 0 || end - Pos <= key.size()
            || std::memcmp(Data + Pos, key.data(), static_cast<size_t>(key.size())) != 0
            || Data[Pos + key.size()] != '=')
            return false;
        Pos = end + 2;
        return true;
    }

private:
    const char *Data;
    qsizetype Size;
    qsizetype Pos;

    // Where the content of the next line ends when it ends in CR LF and holds no
    // other CR or LF; -1 otherwise.
    qsizetype LineEnd() const
    {
        const void *lf = std::memchr(Data + Pos, '\n', static_cast<size_t>(Size - Pos));
        if (lf == nullptr)
            return -1;
        const qsizetype end = static_cast<const char *>(lf) - Data - 1;
        if (end < Pos || Data[end] != '\r')
            return -1;
        const void *cr = std::memchr(Data + Pos, '\r', static_cast<size_t>(end - Pos));
        return cr == nullptr ? end : -1;
    }
};

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomSize = 3;

// Bytes of a file in one encoding, appended text by text.
class Encoder
{
public:
    enum Result { Done, LineBreak, OutsideCodePage };

    Encoder(QByteArray &out, bool utf8)
        : Out(out)
        , Utf8(utf8)
    {
    }

    // True when a byte above ASCII was written in the code page.
    bool High = false;

    Result Append(const QString &text)
    {
        const QChar *data = text.constData();
        const qsizetype size = text.size();
        Room(size);
        char *out = Out.data() + Used;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = data[i].unicode();
            if (u >= 0x80)
                return AppendWide(text);
            if (u == u'\r' || u == u'\n')
                return LineBreak;
            out[i] = static_cast<char>(u);
        }
        Used += size;
        return Done;
    }

    void Append(const char *text, qsizetype size)
    {
        Room(size);
        std::memcpy(Out.data() + Used, text, static_cast<size_t>(size));
        Used += size;
    }

    // "[Q<number>]" and CR LF.
    void AppendHeader(qsizetype number)
    {
        char digits[24];
        char *end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number)).ptr;
        Append("[Q", 2);
        Append(digits, end - digits);
        Append("]\r\n", 3);
    }

    // Ends the bytes where the last text ended.
    void Finish() { Out.truncate(Used); }

private:
    QByteArray &Out;
    bool Utf8;
    qsizetype Used = 0;

    void Room(qsizetype size)
    {
        if (Used + size > Out.size())
            Out.resize(std::max(Used + size, Out.size() * 3 / 2 + 64));
    }

    Result AppendWide(const QString &text)
    {
        if (text.contains(u'\r') || text.contains(u'\n'))
            return LineBreak;
        QByteArray bytes;
        if (Utf8) {
            bytes = text.toUtf8();
        } else {
            if (!TextCodec::FitsCp1252(text))
                return OutsideCodePage;
            bytes = TextCodec::EncodeCp1252(text);
            High = true;
        }
        Append(bytes.constData(), bytes.size());
        return Done;
    }
};

// The bytes of the exercise in the layout Write() gives a new file, then left
// (the rest of the file, in the text of the file's encoding); nullopt when
// a text holds a line break, or, in the code page, when one does not fit it.
std::optional<QByteArray> Encoded(const MainSection &main, const QList<Question> &questions, const QString &left,
                                  bool utf8, bool &high)
{
    qsizetype size
        = 160 + left.size() + main.Headline.size() + main.Text.size() + main.Author.size() + main.AuthorURL.size();
    for (const Question &question : questions)
        size += 24 + question.Q.size() + question.A.size() + question.B.size();
    QByteArray bytes(size, Qt::Uninitialized);
    Encoder out(bytes, utf8);
    const auto entry = [&](const char *key, qsizetype length, const QString &value) {
        out.Append(key, length);
        const Encoder::Result result = out.Append(value);
        out.Append("\r\n", 2);
        return result == Encoder::Done;
    };
    out.Append("[Main]\r\n", 8);
    if (!entry("Language=", 9, Stored(main.Language)) || !entry("Headline=", 9, Stored(main.Headline))
        || !entry("Type=", 5, QString::number(main.Type)) || !entry("Text=", 5, Stored(main.Text))
        || !entry("Author=", 7, Stored(main.Author)) || !entry("AuthorURL=", 10, Stored(main.AuthorURL))
        || !entry("Count=", 6, QString::number(questions.size())))
        return std::nullopt;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        out.AppendHeader(i + 1);
        const Question &question = questions[i];
        if (!entry("Q=", 2, Stored(question.Q)) || !entry("A=", 2, Stored(question.A))
            || !entry("B=", 2, Stored(question.B)))
            return std::nullopt;
    }
    if (!left.isEmpty()) {
        // Its line ends are its own; only its text is checked.
        QByteArray encoded;
        if (utf8) {
            encoded = left.toUtf8();
        } else if (TextCodec::FitsCp1252(left)) {
            encoded = TextCodec::EncodeCp1252(left);
            out.High = out.High || std::any_of(encoded.cbegin(), encoded.cend(), [](char c) {
                           return static_cast<unsigned char>(c) >= 0x80;
                       });
        } else {
            return std::nullopt;
        }
        out.Append(encoded.constData(), encoded.size());
    }
    out.Finish();
    high = out.High;
    return bytes;
}

// The bytes that applying WriteChanges() to current gives, made in one pass,
// when current is laid out as Write() lays out a file; nullopt otherwise, or
// when a text holds a line break (the document edit refuses those).
//
// Such a file gets its keys set where they stand and the sections beyond its
// last one added in order, so the text is that layout for the new exercise,
// followed by the sections a longer earlier save left, as they are. The
// encoding then follows IniChange::ChooseEncoding(): UTF-8 without a mark
// stays so; other text is Windows-1252 when it fits and those bytes do not
// read as UTF-8, and UTF-8 with a mark otherwise.
std::optional<QByteArray> StreamedWrite(const IniDocument &current, const MainSection &main,
                                        const QList<Question> &questions)
{
    const QByteArray &raw = current.Bytes();
    const bool mark = raw.startsWith(Bom);
    Layout layout(raw, mark ? BomSize : 0);
    int sections = 0;
    qsizetype leftFrom = raw.size(); // the first section beyond the new questions
    if (!layout.AtEnd()) {
        if (!layout.TakeLine("[Main]"))
            return std::nullopt;
        for (const char *key : {"Language", "Headline", "Type", "Text", "Author", "AuthorURL", "Count"}) {
            if (!layout.TakeEntry(key))
                return std::nullopt;
        }
        char header[24] = "[Q";
        while (!layout.AtEnd()) {
            if (sections == questions.size())
                leftFrom = layout.Position();
            char *end = std::to_chars(header + 2, header + sizeof header - 1, sections + 1).ptr;
            *end++ = ']';
            if (!layout.TakeLine(QByteArrayView(header, end - header)) || !layout.TakeEntry("Q")
                || !layout.TakeEntry("A") || !layout.TakeEntry("B"))
                return std::nullopt;
            ++sections;
        }
    }

    const auto leftBytes = QByteArrayView(raw).sliced(leftFrom);
    QString left;
    if (current.IsUtf8()) {
        left = QString::fromUtf8(leftBytes);
        // Bytes that are no UTF-8 are kept as they are by the document edit.
        if (left.toUtf8() != leftBytes)
            return std::nullopt;
    } else {
        left = TextCodec::DecodeCp1252(leftBytes.toByteArray());
    }

    bool high = false;
    if (current.IsUtf8() && !mark)
        return Encoded(main, questions, left, true, high);
    if (std::optional<QByteArray> cp1252 = Encoded(main, questions, left, false, high)) {
        if (!high || !TextCodec::IsUtf8Text(*cp1252))
            return cp1252;
    }
    std::optional<QByteArray> utf8 = Encoded(main, questions, left, true, high);
    if (utf8)
        utf8->prepend(Bom);
    return utf8;
}

} // namespace

QString QuestionSection(int number)
{
    return QuestionKey + QString::number(number);
}

MainSection ReadMain(const IniFile &file, Reader reader)
{
    MainSection main;
    // One version of the file for all keys, even while someone saves it.
    file.Read([&](const IniDocument &doc) {
        if (reader == Reader::Editor) {
            main.Language = doc.ReadString(MainName, LanguageKey, QStringLiteral("en"));
            main.Headline = doc.ReadString(MainName, HeadlineKey, QString());
            main.Type = doc.ReadInteger(MainName, TypeKey, 0);
            main.Text = doc.ReadString(MainName, TextKey, QString());
            main.Author = doc.ReadString(MainName, AuthorKey, QString());
            main.AuthorURL = doc.ReadString(MainName, AuthorUrlKey, QString());
            main.Count = doc.ReadInteger(MainName, CountKey, 0);
        } else {
            main.Headline = doc.ReadString(MainName, HeadlineKey, QString());
            main.Type = doc.ReadInteger(MainName, TypeKey, -1);
            main.Text = doc.ReadString(MainName, TextKey, QString());
            main.Author = doc.ReadString(MainName, AuthorKey, file.FileName());
            main.Count = doc.ReadInteger(MainName, CountKey, -1);
        }
    });
    return main;
}

namespace {

Question QuestionOf(const IniDocument &doc, int number, Reader reader)
{
    const QString section = QuestionSection(number);
    const QString missing = reader == Reader::Trainer ? ErrorInFile : QString();
    return {doc.ReadString(section, QuestionKey, missing), doc.ReadString(section, AnswerKey, missing),
            doc.ReadString(section, BoardKey, QString())};
}

} // namespace

Question ReadQuestion(const IniFile &file, int number, Reader reader)
{
    Question question;
    // The trainer asks every question this way: one look at the disk, and
    // question, answer and board from the same version of the file.
    file.Read([&](const IniDocument &doc) { question = QuestionOf(doc, number, reader); });
    return question;
}

QList<Question> ReadQuestions(const IniFile &file, const MainSection &main, Reader reader)
{
    QList<Question> questions;
    if (main.Count < 1)
        return questions;
    const int last = std::min(main.Count, MaxQuestions);
    questions.reserve(last);
    // One look at the disk for all of them, and all from one version of the file.
    file.Read([&](const IniDocument &doc) {
        for (int number = 1; number <= last; ++number)
            questions.append(QuestionOf(doc, number, reader));
    });
    return questions;
}

QStringList CutValues(const IniFile &file, int count)
{
    QStringList cut;
    file.Read([&](const IniDocument &doc) {
        for (const QString &key : {LanguageKey, HeadlineKey, TextKey, AuthorKey, AuthorUrlKey}) {
            if (doc.ValueCut(MainName, key))
                cut.append(key);
        }
        const int last = std::min(count, MaxQuestions);
        for (int number = 1; number <= last; ++number) {
            const QString section = QuestionSection(number);
            for (const QString &key : {QuestionKey, AnswerKey, BoardKey}) {
                if (doc.ValueCut(section, key))
                    cut.append(section + u' ' + key);
            }
        }
    });
    return cut;
}

QList<IniChange> WriteChanges(const MainSection &main, const QList<Question> &questions)
{
    QList<IniChange> changes;
    changes.reserve(8 + 3 * questions.size());
    changes.append(IniChange::ChooseEncoding());
    changes.append(IniChange::WriteValue(MainName, LanguageKey, Stored(main.Language)));
    changes.append(IniChange::WriteValue(MainName, HeadlineKey, Stored(main.Headline)));
    changes.append(IniChange::WriteInteger(MainName, TypeKey, main.Type));
    changes.append(IniChange::WriteValue(MainName, TextKey, Stored(main.Text)));
    changes.append(IniChange::WriteValue(MainName, AuthorKey, Stored(main.Author)));
    changes.append(IniChange::WriteValue(MainName, AuthorUrlKey, Stored(main.AuthorURL)));
    changes.append(IniChange::WriteInteger(MainName, CountKey, questions.size()));
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QString section = QuestionSection(static_cast<int>(i + 1));
        changes.append(IniChange::WriteValue(section, QuestionKey, Stored(questions[i].Q)));
        changes.append(IniChange::WriteValue(section, AnswerKey, Stored(questions[i].A)));
        changes.append(IniChange::WriteValue(section, BoardKey, Stored(questions[i].B)));
    }
    return changes;
}

void Write(IniFile &file, const MainSection &main, const QList<Question> &questions)
{
    file.Rewrite([&](const IniDocument &current) {
        if (std::optional<QByteArray> bytes = StreamedWrite(current, main, questions))
            return std::move(*bytes);
        IniDocument edited(current.Bytes());
        edited.Apply(WriteChanges(main, questions));
        return edited.Bytes();
    });
}

QString Identifier(const IniFile &file)
{
    return file.ReadString(MainName, AuthorKey, file.FileName());
}

} // namespace ExerciseFile
