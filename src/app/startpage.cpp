/*
 * Lays out a centred column with a title, a short claim, one button for each given action and the
 * list of recent projects, which is refilled whenever RecentFiles reports a change. It opens no
 * project itself: the buttons trigger their actions, and activating a list entry emits fileChosen
 * on the RecentFiles object, so its receivers handle it like a choice from the submenu.
 */
#include "app/startpage.h"

#include "app/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr QSize startIconSize(32, 32);
constexpr int pageWidth = 560;
constexpr double titleScale = 1.6;
} // namespace

StartPage::StartPage(const QList<QAction *> &starts, RecentFiles *recent, QWidget *parent)
    : QWidget(parent), recent(recent), recentList(new QListWidget)
{
    setObjectName(QStringLiteral("startPage"));
    auto *title = new QLabel(QStringLiteral("Velmorante"));
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    // Relative to the label's own font: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * titleScale);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *claim = new QLabel(tr("Paint a tablet-woven band: Velmorante finds how each card is "
                                "threaded and turned."));
    claim->setObjectName(QStringLiteral("claimLabel"));
    claim->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    for (QAction *start : starts) {
        auto *button = new QToolButton;
        // The button takes its text, icon and enabled state from the action and follows its later
        // changes.
        button->setDefaultAction(start);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(startIconSize);
        button->setAutoRaise(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *recentTitle = new QLabel(tr("Recent projects"));
    recentList->setObjectName(QStringLiteral("recentList"));
    recentList->setToolTip(tr("Double click a project to open it"));
    recentList->setStatusTip(tr("Double click a project to open it"));
    connect(recentList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The member needs this-> because the constructor's parameter hides it and is not
        // captured. The path is a string of its own, so it survives if a receiver changes the list
        // and fillRecent() deletes the item.
        emit this->recent->fileChosen(item->data(Qt::UserRole).toString());
    });
    connect(recent, &RecentFiles::listChanged, this, &StartPage::fillRecent);
    // RecentFiles emits nothing when it loads its list, so the first fill has to be made here.
    fillRecent();

    auto *column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(claim);
    column->addSpacing(claim->fontMetrics().height());
    column->addLayout(buttons);
    column->addSpacing(claim->fontMetrics().height());
    column->addWidget(recentTitle);
    column->addWidget(recentList, 1);
    auto *holder = new QWidget;
    holder->setLayout(column);
    holder->setMaximumWidth(pageWidth);
    auto *page = new QHBoxLayout(this);
    page->addStretch();
    // The column widens up to pageWidth; beyond that the stretches on both sides share the rest
    // and keep it centred.
    page->addWidget(holder, 2);
    page->addStretch();
}

void StartPage::fillRecent()
{
    recentList->clear();
    for (const QString &path : recent->files()) {
        const QFileInfo info(path);
        // Only the last suffix is dropped: /w/belt.v2.abc is shown as belt.v2 with the folder /w.
        auto *item = new QListWidgetItem(info.completeBaseName() + QStringLiteral("  \u2014  ") +
                                         QDir::toNativeSeparators(info.absolutePath()));
        // The shown text lacks the suffix, so the full path travels with the item for the
        // activation handler.
        item->setData(Qt::UserRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
        recentList->addItem(item);
    }
    if (recent->files().isEmpty()) {
        auto *none = new QListWidgetItem(tr("No project opened yet"));
        // Without flags the line is disabled and cannot be activated, which matters as it carries
        // no path.
        none->setFlags(Qt::NoItemFlags);
        recentList->addItem(none);
    }
}
