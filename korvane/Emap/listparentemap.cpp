/*
 * Shows a row of map thumbnails along the bottom of an area and reports the map id of a clicked
 * one through gotoParent. SetParentMaps replaces the thumbnails, and AdjustGeometry sizes them and
 * the strip from their number, so it has to run again after the list changes.
 */
#include "Emap/listparentemap.h"

#include <algorithm>

#include <QHBoxLayout>

#include "Emap/createemap.h"
#include "Emap/showparentemapwidget.h"

namespace {
constexpr int kSpacing = 3;
// Room the eagle eye keeps at the right of the canvas.
constexpr int kEagleEyeRoom = 165;
constexpr int kScrollBarHeight = 20;
} // namespace

listParentEmap::listParentEmap(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("sourceScrollArea"));
    setStyleSheet(QStringLiteral(
        "QWidget#sourceEditWidget,#sourceScrollArea,#scrollAreaWidgetContents{background-color:transparent;}"));
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_layout = new QHBoxLayout(m_contents);
    m_layout->setSpacing(kSpacing);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The layout is already in place here, as QScrollArea requires, and the scroll area takes
    // ownership of the contents.
    setWidget(m_contents);
}

void listParentEmap::SetParentMaps(const QList<EmapParentEntry>& maps)
{
    // This frees the layout's items, including the old stretch, but not the thumbnails they stand
    // for.
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    // A click on a thumbnail may lead here from within that thumbnail's own mouse handling: the old
    // thumbnails leave the strip at once and are destroyed afterwards.
    for (ShowParentEmapWidget* entry : qAsConst(m_entries)) {
        entry->hide();
        disconnect(entry, nullptr, this, nullptr);
        entry->deleteLater();
    }
    m_entries.clear();
    for (const EmapParentEntry& map : maps) {
        auto* entry = new ShowParentEmapWidget(m_contents);
        entry->SetMapId(map.mapId);
        entry->SetPixmap(QPixmap::fromImage(LoadEmapPicture(map.picturePath)));
        entry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        entry->show();
        connect(entry, &ShowParentEmapWidget::clicked, this, &listParentEmap::onWidgetClicked);
        m_entries.append(entry);
        m_layout->addWidget(entry);
    }
    m_layout->addStretch();
}

void listParentEmap::AdjustGeometry(const QRect& area)
{
    const int available = area.width() - kEagleEyeRoom;
    // Five thumbnails fit across. An area of 1000 by 600 leaves 835, so each is 164 by 123; six
    // need 999, so the strip stays at 835, scrolls and grows to a height of 143.
    int w = available / 5 - kSpacing;
    int h = (3 * w + 2) / 4;
    if (h >= area.height() / 2) {
        h = (area.height() + 1) / 2;
        w = 4 * h / 3;
    }
    const int n = m_entries.size();
    // With no thumbnails the sum would be minus one spacing, so it is held at 0.
    const int needed = std::max(0, (w + kSpacing) * n - kSpacing);
    int stripWidth = needed;
    if (needed > available) {
        stripWidth = available;
        h += kScrollBarHeight;
    }
    for (ShowParentEmapWidget* entry : m_entries)
        entry->setFixedWidth(std::max(0, w));
    setGeometry(area.left(), area.bottom() - h, std::max(0, stripWidth), std::max(0, h));
}

void listParentEmap::onWidgetClicked()
{
    auto* entry = qobject_cast<ShowParentEmapWidget*>(sender());
    if (entry != nullptr)
        emit gotoParent(entry->GetMapId());
}
