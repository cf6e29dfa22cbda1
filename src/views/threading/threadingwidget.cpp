#include "views/threading/threadingwidget.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/threadingmodel.h"
#include "views/chartarea.h"
#include "views/threading/threadingcontrol.h"
#include "views/threading/threadingview.h"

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
    boxLayout->addLayout(buildSettingsRow());
    boxLayout->addWidget(setChart(threadingView, smallestThreadingArea,
                                  Qt::AlignLeft | Qt::AlignTop, QSizePolicy::Maximum));
    // Height beyond what the chart needs stays below it, not inside the chart's frame.
    boxLayout->addStretch();

    connect(clockwiseRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringType);
    connect(antiClockwiseRadio, &QRadioButton::clicked, this,
            &ThreadingWidget::changeLetteringType);
    connect(ascendingRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringOrder);
    connect(descendingRadio, &QRadioButton::clicked, this, &ThreadingWidget::changeLetteringOrder);
}

ThreadingWidget::~ThreadingWidget() = default;

QLayout *ThreadingWidget::buildSettingsRow()
{
    antiClockwiseRadio = new QRadioButton(tr("anti-clockwise [e.g. tolvane]"));
    clockwiseRadio = new QRadioButton(tr("clockwise"));
    antiClockwiseRadio->setStatusTip(
        tr("Holes lettered anti-clockwise, A at the top toward the unwoven warp"));
    clockwiseRadio->setStatusTip(tr("Holes lettered clockwise, A at the top toward the weaver"));
    // The choices stand side by side: one line of height is all they take from the charts.
    auto *numberingBox = new QGroupBox(tr("Holes numbering"));
    auto *numberingLayout = new QHBoxLayout(numberingBox);
    numberingLayout->addWidget(antiClockwiseRadio);
    numberingLayout->addWidget(clockwiseRadio);

    ascendingRadio = new QRadioButton(tr("ascending"));
    descendingRadio = new QRadioButton(tr("descending"));
    ascendingRadio->setStatusTip(tr("Hole A in the top row of the threading chart"));
    descendingRadio->setStatusTip(tr("Hole A in the bottom row of the threading chart"));
    auto *orderBox = new QGroupBox(tr("Numbering order"));
    auto *orderLayout = new QHBoxLayout(orderBox);
    orderLayout->addWidget(ascendingRadio);
    orderLayout->addWidget(descendingRadio);

    mountPicture = new QLabel();
    showLettering();

    mountPicture->setToolTip(tr("How the holes of a card are lettered"));
    auto *row = new QHBoxLayout();
    row->addWidget(numberingBox);
    row->addWidget(mountPicture);
    row->addWidget(orderBox);
    row->addStretch();
    return row;
}

void ThreadingWidget::showLettering()
{
    const bool antiClockwise = params->letteringType == Lettering::anticlockwise;
    antiClockwiseRadio->setChecked(antiClockwise);
    clockwiseRadio->setChecked(!antiClockwise);
    mountPicture->setPixmap(antiClockwise ? antiClockwisePixmap : clockwisePixmap);
    descendingRadio->setChecked(params->numberingOrder == 1);
    ascendingRadio->setChecked(params->numberingOrder != 1);
}

void ThreadingWidget::updateForNewCreationMode()
{
    threadingView->update();
}

void ThreadingWidget::changeLetteringType()
{
    const bool clockwise = clockwiseRadio->isChecked();
    mountPicture->setPixmap(clockwise ? clockwisePixmap : antiClockwisePixmap);
    if (clockwise != (params->letteringType == Lettering::clockwise))
        emit letteringTypeChanged();
}

void ThreadingWidget::changeLetteringOrder()
{
    if (descendingRadio->isChecked() != (params->numberingOrder == 1))
        emit letteringOrderChanged();
}

void ThreadingWidget::updateForNewSizes()
{
    threadingView->updateView();
    resizeScrollArea();
}
