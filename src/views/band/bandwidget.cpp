/*
 * Puts together the band panel: the chart with its lock and selection rows on the left, the click
 * mode and palette on the right. Radio buttons set the mode of BandControl, which handles the
 * clicks on picks. Palette clicks leave as signals, and the buttons are redrawn when the
 * parameters report a palette change. Progress signals from the model open, advance and close a
 * modal dialog.
 */
#include "views/band/bandwidget.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "views/alignedrow.h"
#include "views/band/bandcontrol.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"
#include "views/chartarea.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr QSize paletteIconSize(50, 16);
constexpr int paletteRows = 8;
// The band can shrink to this corner of itself; it scrolls for the rest.
constexpr QSize smallestBandArea(160, 160);
} // namespace

// The base class has to provide `params` before the views are built, and the views must exist
// before BandControl connects to them.
BandWidget::BandWidget(Project *project, QWidget *parent)
    : ChartPanel(project, parent), model(project->band()), bandView(new BandView(params, model)),
      lockersView(new BandLockersView(params, model)),
      selectorsView(new BandSelectorsView(params, model)),
      control(std::make_unique<BandControl>(project, bandView, lockersView, selectorsView))
{
    buildBandBox();
    panelRow()->addLayout(buildRightColumn());

    // Both buttons lead to the same slot, which reads the state of the colour button instead of an
    // argument.
    connect(colorRadio, &QRadioButton::clicked, this, &BandWidget::setMode);
    connect(twistRadio, &QRadioButton::clicked, this, &BandWidget::setMode);
    connect(model, &BandModel::progressStarted, this, &BandWidget::slotProgressStarted);
    connect(model, &BandModel::progressChanged, this, &BandWidget::slotProgressChanged);
    connect(model, &BandModel::progressFinished, this, &BandWidget::slotProgressFinished);
    // A colour or its name changed, by a click or an undo: the buttons and the band show it.
    connect(params, &ProjectParams::paletteChanged, this, [this] {
        // The handler does not look at which colour changed, so it refreshes the whole palette.
        for (int colorId = 0; colorId < paletteSize; ++colorId)
            updatePalette(colorId);
        bandView->update();
    });
}

// Deleting through std::unique_ptr needs the full type of BandControl, which is included here.
BandWidget::~BandWidget() = default;

void BandWidget::buildBandBox()
{
    warningIcon = new QLabel();
    const QPixmap warning(QStringLiteral(":/icons/warning.png"));
    // Without the icon the text of the warning stands alone.
    if (!warning.isNull())
        warningIcon->setPixmap(
            warning.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    warningLabel = new QLabel(tr("Letterings for void warp moves may be inaccurate"));
    auto *warningRow = new QHBoxLayout();
    warningRow->setSizeConstraint(QLayout::SetFixedSize);
    warningRow->addWidget(warningIcon);
    warningRow->addWidget(warningLabel);
    warningRow->addStretch();
    // Both parts of the warning start hidden.
    warningIcon->hide();
    warningLabel->hide();

    ChartArea *bandArea =
        setChart(bandView, smallestBandArea, Qt::AlignLeft | Qt::AlignTop, QSizePolicy::Expanding);
    // The rectangle is worked out whenever the grid asks for it, so it follows later changes of
    // size. It reaches up to the start of the last pick: with bottom 280, ten picks and base 25,
    // top is 280 - 9 * 25 = 55 and the height 225.
    bandArea->setGrid([this] {
        const int top =
            bandView->bottomEdge() - (params->totalPicks() - 1) * params->pickBaseLength();
        return QRect(bandView->leftMargin(), top, params->bandWidth() * params->pickWidth(),
                     bandView->bottomEdge() - top);
    });
    setEditRows(lockersView, selectorsView);

    QVBoxLayout *boxLayout = addChartBox(tr("Band"));
    placeChart(boxLayout);
    boxLayout->addLayout(warningRow);
}

QLayout *BandWidget::buildRightColumn()
{
    colorRadio = new QRadioButton(tr("color"));
    colorRadio->setChecked(true);
    colorSwatch = new QLabel();
    colorSwatch->setFixedSize(16, 16);
    // The swatch is white until a colour is chosen.
    fillSwatch(Qt::white);
    colorRadio->setStatusTip(tr("A click on a pick paints it with the current colour"));
    twistRadio = new QRadioButton(tr("slant"));
    twistRadio->setStatusTip(tr("A click on a pick flips its slant, / or \\"));
    auto *colorRow = new QHBoxLayout();
    colorRow->addWidget(colorRadio);
    colorRow->addWidget(colorSwatch);
    auto *changePicksBox = new QGroupBox(tr("Change picks"));
    auto *picksLayout = new QVBoxLayout(changePicksBox);
    picksLayout->addLayout(colorRow);
    picksLayout->addWidget(twistRadio);

    auto *paletteBox = new QGroupBox(tr("Palette"));
    buildPaletteButtons(paletteBox);

    auto *column = new QVBoxLayout();
    column->addWidget(changePicksBox);
    column->addWidget(paletteBox);
    column->addStretch();
    return column;
}

void BandWidget::buildPaletteButtons(QGroupBox *box)
{
    // Two columns of eight: a single column of sixteen made the panel taller than small
    // screens.
    auto *layout = new QGridLayout(box);
    for (int i = 0; i < paletteSize; ++i) {
        auto *button = new QPushButton();
        button->setFlat(true);
        // This policy makes a right click arrive as customContextMenuRequested, which opens the
        // colour dialog below.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The button has to be in the list before updatePalette() looks it up by index.
        paletteButtons.append(button);
        updatePalette(i);
        // The grid fills column by column: entry 10 goes to row 2 of the second column.
        layout->addWidget(button, i % paletteRows, i / paletteRows);
        // The lambdas capture this copy by value, so each button keeps its own colour number after
        // the loop moves on.
        const quint8 colorId = quint8(i);
        connect(button, &QPushButton::clicked, this, [this, colorId] { chooseColor(colorId); });
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, colorId] { changeColor(colorId); });
    }
}

void BandWidget::fillSwatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    colorSwatch->setPixmap(pixmap);
}

void BandWidget::setMode()
{
    // The two radio buttons exclude each other, so an unchecked colour button means the slant
    // mode.
    control->setMode(colorRadio->isChecked() ? BandControl::PickClick::Paint
                                             : BandControl::PickClick::FlipSlant);
}

void BandWidget::updatePalette(int colorId)
{
    // The palette may hold fewer colours than there are buttons; a button without a colour keeps
    // its present look.
    if (colorId < 0 || colorId >= paletteSize || colorId >= params->palette().size())
        return;
    QPixmap pixmap(paletteIconSize);
    pixmap.fill(params->palette().at(colorId));
    paletteButtons[colorId]->setIcon(QIcon(pixmap));
    paletteButtons[colorId]->setIconSize(paletteIconSize);
    const QString name = params->colourName(colorId);
    // The name and the colour code go into the text in one arg() call, so a name that contains
    // something like %3 is not taken for a placeholder.
    const QString tip =
        name.isEmpty()
            ? tr("Colour %1 (%2): click to paint with it, right-click to change it or name it")
                  .arg(colorId + 1)
                  .arg(params->palette().at(colorId).name())
            : tr("Colour %1, %2 (%3): click to paint with it, right-click to change it or its "
                 "name")
                  .arg(colorId + 1)
                  .arg(name, params->palette().at(colorId).name());
    paletteButtons[colorId]->setToolTip(tip);
    paletteButtons[colorId]->setStatusTip(tip);
}

void BandWidget::chooseColor(quint8 numCol)
{
    if (numCol >= paletteSize)
        return;
    // A simulated click, unlike setChecked(), emits clicked and so runs setMode(). Choosing a
    // colour therefore also leaves the slant mode.
    colorRadio->click();
    fillSwatch(params->palette().value(numCol));
    emit currentColorChanged(numCol);
}

// Lets the user edit one colour and its name, then reports the two by separate signals. Cancelling
// the dialog emits neither.
void BandWidget::changeColor(quint8 numCol)
{
    if (numCol >= paletteSize)
        return;
    // The dialog starts from the colour being changed, so a small correction stays small.
    QColorDialog dialog(params->palette().value(numCol, Qt::white), this);
    // The name field is inserted into the dialog's own layout, and a native dialog would not show
    // it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const QString nameBefore = params->colourName(numCol);
    QLineEdit *nameEdit = addNameField(&dialog, nameBefore);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor color = dialog.currentColor();
    // The swatch shows the current colour, so a change to another palette entry leaves it alone.
    if (numCol == params->currentColor())
        fillSwatch(color);
    emit paletteChanged(numCol, color);
    // The typed name is cleaned before the comparison, so an edit that cleaning undoes does not
    // count as a new name.
    const QString name = ProjectParams::cleanColourName(nameEdit->text());
    if (name != nameBefore)
        emit colourNamed(numCol, name);
}

// The colour dialog takes the colour's name too: the weaver names a colour where it is
// chosen, "linen" or "madder red", and reads the name back on the palette's tooltips.
QLineEdit *BandWidget::addNameField(QDialog *dialog, const QString &name)
{
    auto *nameEdit = new QLineEdit(name);
    nameEdit->setObjectName(QStringLiteral("colourNameEdit"));
    nameEdit->setMaxLength(ProjectParams::maxColourNameLength);
    nameEdit->setPlaceholderText(tr("no name"));
    nameEdit->setToolTip(tr("The name of the colour, shown on the palette"));
    auto *label = new QLabel(tr("Colour &name:"));
    // The buddy makes the label's shortcut letter move the focus to the field.
    label->setBuddy(nameEdit);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(nameEdit);
    // The row goes in just before the last item of the dialog's layout. Inserting it also makes
    // the dialog the parent of the label and the field, which are deleted with it.
    if (auto *box = qobject_cast<QBoxLayout *>(dialog->layout()))
        box->insertLayout(box->count() - 1, row);
    else
        delete row;
    return nameEdit;
}

void BandWidget::updateForNewSizes()
{
    // The three views take their new sizes first, and the scroll area is fitted to the result
    // afterwards.
    bandView->updateView();
    lockersView->updateView();
    selectorsView->updateView();
    resizeScrollArea();
}

void BandWidget::updateForNewCreationMode()
{
    // The lock and selection rows hold the card numbers the weaver reads in both modes.
    showEditRowsReadOnly(params->creationMode() == CreationMode::BandClick);
}

void BandWidget::slotProgressStarted(const QString &label, int maximum)
{
    // A dialog left over from an earlier run is replaced; deleting a null pointer does nothing.
    delete progress;
    progress = new QProgressDialog(label, QString(), 0, maximum, window());
    progress->setWindowModality(Qt::WindowModal);
    // Without a cancel button the dialog offers no way to stop the work halfway.
    progress->setCancelButton(nullptr);
    // QProgressDialog normally waits before it appears; a duration of 0 removes that delay.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progressShown.start();
}

void BandWidget::slotProgressChanged(int value)
{
    // A modal progress dialog lets the whole window repaint at every value it shows: a few
    // values a second tell the weaver as much as one per warp.
    if (!progress || progressShown.elapsed() < progressInterval.count())
        return;
    progress->setValue(value);
    // The interval counts from the last value shown. Values arriving sooner are dropped, not
    // queued.
    progressShown.start();
}

void BandWidget::slotProgressFinished()
{
    if (!progress)
        return;
    // The last values may have been dropped by the interval, so the bar is brought to its end
    // here.
    progress->setValue(progress->maximum());
    progress->close();
    // Deletion waits for the event loop, so the dialog is not destroyed while its own events may
    // still be in progress. The pointer is cleared at once, and a late progress value then finds
    // no dialog and is ignored.
    progress->deleteLater();
    progress = nullptr;
}
