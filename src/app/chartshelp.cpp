/*
 * Builds the help page on the charts as HTML and shows it in a dialog that leaves the main window
 * usable. The legend takes its colours and labels from RotationLook, so a change there reaches the
 * page without editing the text. show() keeps one dialog at a time through a guarded static
 * pointer: closing deletes the dialog, the pointer becomes null, and the next call builds a new
 * page.
 */
#include "app/chartshelp.h"

#include "models/rotationlook.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr QSize pageSize(640, 600);

// A legend swatch as HTML, with the colours of the chart.
QString swatch(RotationLook::Kind kind)
{
    // Two table cells, so the result has to stand inside a row. The three values are put in by one
    // arg() call, so a percent sign in a label is not taken for a placeholder, and the label is
    // escaped because a translation may hold < or &.
    return QStringLiteral("<td style=\"background-color:%1; border:1px solid %2; width:16px\">"
                          "&nbsp;&nbsp;&nbsp;&nbsp;</td><td>&nbsp;%3&nbsp;&nbsp;</td>")
        .arg(RotationLook::fill(kind).name(), RotationLook::border().name(),
             RotationLook::label(kind).toHtmlEscaped());
}
} // namespace

ChartsHelp::ChartsHelp(QWidget *parent) : QDialog(parent), browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("chartsHelp"));
    setWindowTitle(tr("How to read the charts"));
    browser->setObjectName(QStringLiteral("chartsHelpText"));
    browser->setOpenExternalLinks(false);
    // The text is made once per dialog, so a change of language shows when the page is next
    // opened.
    browser->setHtml(pageHtml());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so it raises rejected() and not accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    // The browser was created without a parent; adding it to the dialog's layout makes the dialog
    // its owner.
    layout->addWidget(browser);
    layout->addWidget(buttons);
    resize(pageSize);
}

void ChartsHelp::show(QWidget *parent)
{
    // One page at a time: asking again brings it to the front.
    static QPointer<ChartsHelp> page;
    // The parent counts only when a page is created; a page already open keeps its first one.
    if (!page) {
        page = new ChartsHelp(parent);
        page->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The qualified name is needed: the static show(QWidget *) hides the inherited show().
    page->QDialog::show();
    page->raise();
    page->activateWindow();
}

QString ChartsHelp::pageHtml()
{
    QString legend = QStringLiteral("<table cellspacing=\"4\"><tr>");
    for (const RotationLook::Kind kind : {RotationLook::Forward, RotationLook::Backward,
                                          RotationLook::Idle, RotationLook::Undefined})
        legend += swatch(kind);
    legend += QStringLiteral("</tr></table>");

    // A translation must keep the %1, where the legend goes; it stands between paragraphs because
    // the legend is a table. The pictures come from the program's resources, not from files on
    // disk.
    return tr("<h2>How to read the charts</h2>"
              "<h3>The band</h3>"
              "<p><img src=\":/icons/pick-right.png\"> <img src=\":/icons/pick-left.png\"> "
              "Each column is the warp of one card, each slanted stitch one pick, the first "
              "pick at the bottom, as the band grows on the loom. Click a pick to paint it with "
              "the current colour, or to flip its slant when <i>slant</i> is chosen. As soon as "
              "every pick of a warp is painted, Velmorante finds how its card is threaded and "
              "turned.</p>"
              "<h3>The rotations</h3>"
              "<p>One column per card, one row per pick of the pattern, the first pick at the "
              "bottom. A cell says how the card turns before that pick:</p>%1"
              "<p>A small red square marks a pick at which the card is turned over. The row "
              "under the chart gives each card's mount, S or Z, and the figures below it the "
              "twist that builds up in the card's unwoven warp: turns forward minus turns "
              "backward, over one pattern (upper figure) and over the whole band (lower "
              "figure). A card whose twist passes the limit set in the Options is highlighted. "
              "The small marks beside the pick numbers show the picks after which every card "
              "is back at its starting position.</p>"
              "<h3>The threading</h3>"
              "<p><img src=\":/icons/card-mount-hor.png\" height=\"70\"> "
              "One column per card, one row per hole (A at the top): the colour of the thread "
              "in each hole. The picture shows how the holes are lettered around a card; the "
              "choices beside it set the lettering and the order of the numbers.</p>"
              "<h3>Rotations click mode</h3>"
              "<p>Edit → <i>Rotations click mode</i> (F9) turns the work around: clicks set the "
              "turns and the hole colours, and the band follows. The window takes a yellow tint "
              "while this mode is on.</p>")
        .arg(legend);
}
