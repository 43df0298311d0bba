#include "importdialog.h"

#include "installsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString DefaultEngine = QStringLiteral("/usr/games/stockfish");

template <typename Widget> Widget *Named(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox *Spin(QWidget *parent, const char *name, int low, int high, int value)
{
    auto *spin = Named<QSpinBox>(parent, name);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

} // namespace

ImportDialog::ImportDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Import puzzles"));

    File = Named<QLineEdit>(this, "File");
    File->setPlaceholderText(QStringLiteral("lichess_db_puzzle.csv.zst, .csv, .epd, .pgn or a FEN list"));
    auto *browse = Named<QPushButton>(this, "Browse");
    browse->setText(QStringLiteral("&Browse..."));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(File, 1);
    fileRow->addWidget(browse);

    Format = Named<QComboBox>(this, "Format");
    Format->addItems({QStringLiteral("Lichess puzzles (CSV)"), QStringLiteral("EPD with best moves"),
                      QStringLiteral("PGN games"), QStringLiteral("FEN list (answers by the engine)")});
    Kind = Named<QComboBox>(this, "Kind");
    Kind->addItems({QStringLiteral("White's best move (Input Answer)"),
                    QStringLiteral("Is this mate? (Yes / No, from mate themes)")});
    PgnPositions = Named<QComboBox>(this, "PgnPositions");
    PgnPositions->addItems(
        {QStringLiteral("Start position and first move"), QStringLiteral("Moves marked as best (!, !!)")});

    MaxPieces = Spin(this, "MaxPieces", 2, 32, 7);
    MaxPieces->setSuffix(QStringLiteral(" pieces, kings included"));
    Themes = Named<QLineEdit>(this, "Themes");
    Themes->setPlaceholderText(QStringLiteral("any of, e.g. mateIn1, fork (empty: all)"));
    RatingLow = Spin(this, "RatingLow", 0, 4000, 0);
    RatingHigh = Spin(this, "RatingHigh", 0, 4000, 4000);
    auto *ratingRow = new QHBoxLayout;
    ratingRow->addWidget(RatingLow);
    ratingRow->addWidget(new QLabel(QStringLiteral("to"), this));
    ratingRow->addWidget(RatingHigh);
    ratingRow->addStretch();
    Limit = Spin(this, "Limit", 1, ExerciseFile::MaxQuestions, 100);
    Limit->setSuffix(QStringLiteral(" questions"));
    First = Named<QRadioButton>(this, "First");
    First->setText(QStringLiteral("the &first ones"));
    First->setChecked(true);
    Sample = Named<QRadioButton>(this, "Sample");
    Sample->setText(QStringLiteral("a &random sample"));
    auto *takeRow = new QHBoxLayout;
    takeRow->addWidget(First);
    takeRow->addWidget(Sample);
    takeRow->addStretch();

    UseEngine = Named<QCheckBox>(this, "UseEngine");
    UseEngine->setText(QStringLiteral("&Confirm each answer with a UCI engine"));
    Engine = Named<QLineEdit>(this, "Engine");
    Engine->setText(DefaultEngine);
    Margin = Spin(this, "Margin", 0, 10000, 300);
    Margin->setSuffix(QStringLiteral(" centipawns ahead of the second-best move"));

    Headline = Named<QLineEdit>(this, "Headline");
    Description = Named<QLineEdit>(this, "Description");

    auto *form = new QFormLayout;
    auto *fileLabel = new QLabel(QStringLiteral("Fi&le:"), this);
    fileLabel->setBuddy(File);
    form->addRow(fileLabel, fileRow);
    form->addRow(QStringLiteral("F&ormat:"), Format);
    form->addRow(QStringLiteral("&Questions:"), Kind);
    form->addRow(QStringLiteral("&PGN positions:"), PgnPositions);
    form->addRow(QStringLiteral("At &most:"), MaxPieces);
    form->addRow(QStringLiteral("&Themes:"), Themes);
    auto *ratingLabel = new QLabel(QStringLiteral("R&ating:"), this);
    ratingLabel->setBuddy(RatingLow);
    form->addRow(ratingLabel, ratingRow);
    form->addRow(QStringLiteral("&Take at most:"), Limit);
    form->addRow(QString(), takeRow);
    form->addRow(QString(), UseEngine);
    form->addRow(QStringLiteral("&Engine:"), Engine);
    form->addRow(QStringLiteral("Ma&rgin:"), Margin);
    form->addRow(QStringLiteral("&Headline:"), Headline);
    form->addRow(QStringLiteral("&Description:"), Description);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    ImportButton = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Import puzzles"), DocumentsFolder(),
                                            QStringLiteral("Puzzles (*.csv *.csv.zst *.zst *.epd *.pgn *.fen *.txt);;"
                                                           "All files (*)"));
    };
    connect(browse, &QPushButton::clicked, this, &ImportDialog::Browse);
    connect(File, &QLineEdit::textChanged, this, &ImportDialog::PathChanged);
    connect(Format, &QComboBox::currentIndexChanged, this, &ImportDialog::UpdateControls);
    connect(Kind, &QComboBox::currentIndexChanged, this, &ImportDialog::KindChanged);
    connect(UseEngine, &QCheckBox::toggled, this, &ImportDialog::UpdateControls);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UseEngine->setChecked(false);
    KindChanged();
    UpdateControls();
    resize(560, sizeHint().height());
}

QString ImportDialog::Path() const
{
    return File->text().trimmed();
}

ImportOptions ImportDialog::Options() const
{
    ImportOptions options;
    options.Format = static_cast<ImportFormat>(Format->currentIndex());
    options.Kind = Kind->currentIndex() == 1 ? AnswerYesNo : AnswerTyped;
    options.PgnPositions
        = PgnPositions->currentIndex() == 1 ? PgnReader::Positions::MarkedMoves : PgnReader::Positions::FirstMove;
    options.Filter.MaxPieces = MaxPieces->value();
    for (const QString &theme : Themes->text().split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        options.Filter.Themes.push_back(theme.toStdString());
    options.Filter.RatingLow = std::min(RatingLow->value(), RatingHigh->value());
    options.Filter.RatingHigh = std::max(RatingLow->value(), RatingHigh->value());
    options.Limit = Limit->value();
    options.RandomSample = Sample->isChecked();
    options.Seed = QRandomGenerator::global()->generate64();
    if (UseEngine->isChecked() || options.Format == ImportFormat::FenList) {
        options.EnginePath = Engine->text().trimmed();
        options.MarginCentipawns = Margin->value();
    }
    options.Headline = Headline->text().trimmed();
    options.Description = Description->text().trimmed();
    return options;
}

void ImportDialog::Browse()
{
    const QString path = ChooseFile();
    if (!path.isEmpty())
        File->setText(path);
}

void ImportDialog::PathChanged()
{
    if (!Path().isEmpty())
        Format->setCurrentIndex(static_cast<int>(FormatOfName(Path())));
    UpdateControls();
}

void ImportDialog::KindChanged()
{
    // The texts follow the kind until the user writes his own.
    const AnswerKind kind = Kind->currentIndex() == 1 ? AnswerYesNo : AnswerTyped;
    const AnswerKind other = kind == AnswerYesNo ? AnswerTyped : AnswerYesNo;
    if (Headline->text().isEmpty() || Headline->text() == DefaultHeadline(other))
        Headline->setText(DefaultHeadline(kind));
    if (Description->text().isEmpty() || Description->text() == DefaultDescription(other))
        Description->setText(DefaultDescription(kind));
    Description->setCursorPosition(0);
}

void ImportDialog::UpdateControls()
{
    const auto format = static_cast<ImportFormat>(Format->currentIndex());
    PgnPositions->setEnabled(format == ImportFormat::Pgn);
    const bool lichess = format == ImportFormat::Lichess;
    Themes->setEnabled(lichess);
    RatingLow->setEnabled(lichess);
    RatingHigh->setEnabled(lichess);
    // A FEN list has no answers but the engine's.
    const bool fenList = format == ImportFormat::FenList;
    UseEngine->setEnabled(!fenList);
    const bool engine = fenList || UseEngine->isChecked();
    Engine->setEnabled(engine);
    Margin->setEnabled(engine);
    ImportButton->setEnabled(!Path().isEmpty());
}
