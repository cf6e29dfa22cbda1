/*
 * Lets the weaver choose how a picture is cut into cards, picks and colours, and shows the band
 * that results. The controls feed settings(), and updatePreview converts the picture with them,
 * keeps the band in converted, which band() hands to the caller, and paints it through drawBand.
 * The number of picks may follow from the number of cards, so keepProportions has to run before
 * the preview whenever cards or the proportions box change.
 */
#include "dialogs/importpicturedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int defaultCards = 24;
} // namespace

// Pick sizes below 1 are raised to 1, so that drawBand, which divides by the band's width and
// height, never divides by zero.
ImportPictureDialog::ImportPictureDialog(const QImage &picture, int pickWidth, int pickLength,
                                         const QList<QColor> &palette, QWidget *parent)
    : QDialog(parent), picture(picture), pickWidth(std::max(pickWidth, 1)),
      pickLength(std::max(pickLength, 1)), palette(palette)
{
    setWindowTitle(tr("Import picture"));
    cards = new QSpinBox;
    cards->setObjectName("cards");
    cards->setRange(1, PictureImport::maxCards);
    // One card per pixel column at most to start with: a picture 10 pixels wide starts at 10
    // cards, one 300 wide at 24. The inner max keeps an empty picture at 1.
    cards->setValue(std::min(defaultCards, std::max(1, picture.width())));
    picks = new QSpinBox;
    picks->setObjectName("picks");
    picks->setRange(1, PictureImport::maxPicks);
    proportional = new QCheckBox(tr("&Keep the picture's proportions"));
    proportional->setObjectName("proportional");
    proportional->setChecked(true);
    holes = new QSpinBox;
    holes->setObjectName("holes");
    holes->setRange(PictureImport::minHoles, PictureImport::maxHoles);
    holes->setValue(4);
    colours = new QSpinBox;
    colours->setObjectName("colours");
    colours->setRange(PictureImport::minColours, PictureImport::maxColours);
    colours->setValue(6);
    projectPalette = new QCheckBox(tr("Use the project's &palette"));
    projectPalette->setObjectName("projectPalette");
    dither = new QCheckBox(tr("&Dither"));
    dither->setObjectName("dither");
    preview = new QLabel;
    preview->setObjectName("preview");
    preview->setMinimumSize(previewWidth, previewHeight);
    preview->setAlignment(Qt::AlignCenter);

    auto *form = new QFormLayout;
    form->addRow(tr("&Cards:"), cards);
    form->addRow(tr("P&icks:"), picks);
    form->addRow(QString(), proportional);
    form->addRow(tr("&Holes per card:"), holes);
    form->addRow(tr("C&olours:"), colours);
    form->addRow(QString(), projectPalette);
    form->addRow(QString(), dither);
    auto *row = new QHBoxLayout;
    row->addLayout(form);
    row->addWidget(preview, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);

    // Gives picks its first value while nothing is connected yet, so no conversion runs on
    // half-prepared controls.
    keepProportions();
    connect(cards, &QSpinBox::valueChanged, this, [this] {
        keepProportions();
        updatePreview();
    });
    connect(proportional, &QCheckBox::toggled, this, [this](bool on) {
        // Picks can be typed only while they are not derived. On unticking, keepProportions
        // returns at once and the last derived number stays as the starting point.
        picks->setEnabled(!on);
        keepProportions();
        updatePreview();
    });
    // Matches the box ticked above: that happened before the connection, so the handler did not
    // run for it.
    picks->setEnabled(false);
    connect(projectPalette, &QCheckBox::toggled, colours, [this](bool on) {
        colours->setEnabled(!on);
        updatePreview();
    });
    for (QSpinBox *box : {picks, colours})
        connect(box, &QSpinBox::valueChanged, this, &ImportPictureDialog::updatePreview);
    connect(dither, &QCheckBox::toggled, this, &ImportPictureDialog::updatePreview);
    // The first conversion, so that band() already has a result if the dialog is accepted
    // untouched.
    updatePreview();
}

// Reads the controls as they stand. The number of colours is passed even while its box is disabled
// by the project's palette.
PictureImport::Settings ImportPictureDialog::settings() const
{
    PictureImport::Settings chosen;
    chosen.cards = cards->value();
    chosen.picks = picks->value();
    chosen.holes = holes->value();
    chosen.colours = colours->value();
    chosen.projectPalette = projectPalette->isChecked();
    chosen.dither = dither->isChecked();
    return chosen;
}

void ImportPictureDialog::keepProportions()
{
    if (!proportional->isChecked())
        return;
    // Without the blocker, setting picks would fire updatePreview, and the callers, which refresh
    // the preview themselves, would convert the picture twice.
    const QSignalBlocker quiet(picks);
    picks->setValue(
        PictureImport::proportionalPicks(picture.size(), cards->value(), pickWidth, pickLength));
}

void ImportPictureDialog::updatePreview()
{
    // Must come before drawBand, which paints from converted and not from the controls.
    converted = PictureImport::convert(picture, settings(), palette);
    preview->setPixmap(QPixmap::fromImage(drawBand()));
}

// The band as the band view shows it, shrunk to the preview: pick 1 at the bottom.
QImage ImportPictureDialog::drawBand() const
{
    const int count = int(converted.warps.size());
    if (count == 0 || converted.picks == 0)
        return QImage();
    const double width = double(count) * pickWidth;
    const double height = double(converted.picks) * pickLength;
    // The tighter side decides, and small bands are enlarged too. With picks of 20 by 20, 24 cards
    // and 60 picks measure 480 by 1200: the ratios are 0.75 and 0.25, so the image is 120 by 300.
    const double scale = std::min(previewWidth / width, previewHeight / height);
    QImage image(std::max(1, int(width * scale)), std::max(1, int(height * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    for (int card = 0; card < count; ++card) {
        const QList<quint16> &cells = converted.warps.at(card);
        for (int p = 0; p < cells.size(); ++p) {
            const int code = cells.at(p);
            // Codes count from 1 in the palette; 0 or a code past its end falls back to white.
            painter.setBrush(converted.palette.value(code - 1, Qt::white));
            // Rows are flipped because y grows downwards: with 10 picks of length 20, p = 0 lands
            // at y = 180 and p = 9 at y = 0.
            painter.drawRect(QRectF(card * pickWidth, (converted.picks - 1 - p) * pickLength,
                                    pickWidth, pickLength));
        }
    }
    return image;
}
