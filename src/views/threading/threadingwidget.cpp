#include "views/threading/threadingwidget.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/threadingmodel.h"
#include "views/chartarea.h"
#include "views/threading/threadingcontrol.h"
#include "views/threading/threadingview.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The grid can shrink sideways to a few cards, never in height: every hole and the S/Z row
// under it must stay in sight, the weaver threads from them.
constexpr QSize smallestThreadingArea(160, QWIDGETSIZE_MAX);

// The mount picture beside the lettering choices is kept low, so that on a small screen the
// charts above and below it keep their rows.
constexpr int mountPictureHeight = 56;

// Scaled from the small picture where it is large enough for the screen (its letters are drawn
// larger), else from the large one, so the picture stays sharp at any display scale.
QPixmap mountPixmap(bool clockwise)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const int pixels = qRound(mountPictureHeight * ratio);
    const QPixmap small(clockwise ? QStringLiteral(":/icons/card-mount-hor.png")
                                  : QStringLiteral(":/icons/card-mount-antihor.png"));
    const QPixmap source =
        small.height() >= pixels
            ? small
            : QPixmap(clockwise ? QStringLiteral(":/icons/card-mount-hor-big.png")
                                : QStringLiteral(":/icons/card-mount-antihor-big.png"));
    QPixmap picture = source.scaledToHeight(pixels, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
} // namespace

ThreadingWidget::ThreadingWidget(Project *project, QWidget *parent)
    : ChartPanel(project, parent), model(project->threading()), clockwisePixmap(mountPixmap(true)),
      antiClockwisePixmap(mountPixmap(false)), threadingView(new ThreadingView(params, model)),
      control(std::make_unique<ThreadingControl>(project, threadingView))
{
    QVBoxLayout *boxLayout = addChartBox(tr("Threading"));
    topRow = new QHBoxLayout();
    topRow->addLayout(buildSettingsRow());
    topRow->addStretch();
    boxLayout->addLayout(topRow);
    ChartArea *area = setChart(threadingView, smallestThreadingArea, Qt::AlignLeft | Qt::AlignTop,
                               QSizePolicy::Maximum);
    area->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The mount picture stands right of the chart, whose height it does not add to.
    chartRow = new QHBoxLayout();
    chartRow->addWidget(area);
    chartRow->addWidget(mountPicture, 0, Qt::AlignTop);
    chartRow->addStretch();
    boxLayout->addLayout(chartRow);
    // Height beyond what the chart needs stays below the box, which ends under the chart.
    chartBox()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    panelRow()->setAlignment(chartBox(), Qt::AlignTop);

    connect(clockwiseRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringType);
    connect(antiClockwiseRadio, &QRadioButton::clicked, this,
            &ThreadingWidget::changeLetteringType);
    connect(ascendingRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringOrder);
    connect(descendingRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringOrder);
    connect(params, &ProjectParams::displayOptionsChanged, this, &ThreadingWidget::showLettering);
    connect(params, &ProjectParams::paletteChanged, threadingView,
            qOverload<>(&QWidget::update));
}

ThreadingWidget::~ThreadingWidget() = default;

// The lettering choices, unframed: on one line they take a single line of height from the
// charts, and they stand on two lines where the panel is narrow.
QLayout *ThreadingWidget::buildSettingsRow()
{
    antiClockwiseRadio = new QRadioButton(tr("anti-clockwise [e.g. tolvane]"));
    clockwiseRadio = new QRadioButton(tr("clockwise"));
    antiClockwiseRadio->setStatusTip(
        tr("Holes lettered anti-clockwise, A at the top toward the unwoven warp"));
    clockwiseRadio->setStatusTip(tr("Holes lettered clockwise, A at the top toward the weaver"));
    ascendingRadio = new QRadioButton(tr("ascending"));
    descendingRadio = new QRadioButton(tr("descending"));
    ascendingRadio->setStatusTip(tr("Hole A in the top row of the threading chart"));
    descendingRadio->setStatusTip(tr("Hole A in the bottom row of the threading chart"));

    // Each pair of choices is exclusive on its own, without a box around it.
    const auto choice = [this](const QString &title, QRadioButton *first, QRadioButton *second) {
        auto *group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        auto *line = new QHBoxLayout();
        auto *label = new QLabel(title);
        line->addWidget(label);
        line->addWidget(first);
        line->addWidget(second);
        line->addStretch();
        return line;
    };
    settingsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    settingsLayout->addLayout(choice(tr("Holes numbering"), antiClockwiseRadio, clockwiseRadio));
    settingsLayout->addLayout(choice(tr("Numbering order"), ascendingRadio, descendingRadio));

    mountPicture = new QLabel();
    mountPicture->setToolTip(tr("How the holes of a card are lettered"));
    showLettering();
    return settingsLayout;
}

// On two lines the settings leave room beside them for the mount picture, which then gives
// its width back to the chart.
void ThreadingWidget::setSettingsOnTwoLines(bool twoLines)
{
    settingsLayout->setDirection(twoLines ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QHBoxLayout *from = twoLines ? chartRow : topRow;
    QHBoxLayout *to = twoLines ? topRow : chartRow;
    if (from->indexOf(mountPicture) >= 0) {
        from->removeWidget(mountPicture);
        to->insertWidget(1, mountPicture, 0, Qt::AlignTop);
    }
    // The splitter reads the panel's new least width at once, not after the next relayout.
    chartBox()->updateGeometry();
}

void ThreadingWidget::showLettering()
{
    const bool antiClockwise = params->letteringType() == Lettering::anticlockwise;
    antiClockwiseRadio->setChecked(antiClockwise);
    clockwiseRadio->setChecked(!antiClockwise);
    mountPicture->setPixmap(antiClockwise ? antiClockwisePixmap : clockwisePixmap);
    descendingRadio->setChecked(params->numberingOrder() == 1);
    ascendingRadio->setChecked(params->numberingOrder() != 1);
}

void ThreadingWidget::updateForNewCreationMode()
{
    threadingView->update();
}

void ThreadingWidget::changeLetteringType()
{
    const bool clockwise = clockwiseRadio->isChecked();
    mountPicture->setPixmap(clockwise ? clockwisePixmap : antiClockwisePixmap);
    if (clockwise != (params->letteringType() == Lettering::clockwise))
        emit letteringTypeChanged();
}

void ThreadingWidget::changeLetteringOrder()
{
    if (descendingRadio->isChecked() != (params->numberingOrder() == 1))
        emit letteringOrderChanged();
}

void ThreadingWidget::updateForNewSizes()
{
    threadingView->updateView();
    resizeScrollArea();
}
