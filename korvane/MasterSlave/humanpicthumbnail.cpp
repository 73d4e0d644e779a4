#include "MasterSlave/humanpicthumbnail.h"

#include <algorithm>

#include <QDateTime>
#include <QMutexLocker>
#include <QPen>

#include "MasterSlave/graphicshorizontallylayout.h"
#include "MasterSlave/humanpiclistitem.h"
#include "MasterSlave/humanpicshowview.h"

HumanPicThumbnail::HumanPicThumbnail(QWidget* parent)
    : QFrame(parent)
{
}

HumanPicThumbnail::~HumanPicThumbnail()
{
    ClearStrip();
}

void HumanPicThumbnail::ClearStrip()
{
    if (m_view)
        m_view->ClearItems();
    QMutexLocker lock(&m_mutex);
    m_pictures.clear();
}

void HumanPicThumbnail::SetUpStrip(HumanPicShowView* view, int direction)
{
    m_view = view;
    auto* layout = new GraphicsHorizontallyLayout(direction, view);
    layout->SetScenceMargins(0, 0, 0, 0);
    view->SetLayout(layout);
    view->SetBackgroundBrush(QBrush(QColor(25, 28, 32)));
    layout->SetItemMode(m_style);
    connect(layout, &GraphicsHorizontallyLayout::SignalVisibleItemChange, this, &HumanPicThumbnail::OnVisibleItemChange);
    connect(view, &HumanPicShowView::SignalClickedItem, this, &HumanPicThumbnail::OnShowPicture);
    connect(view, &HumanPicShowView::SignalCurrentChanged, this, &HumanPicThumbnail::OnCurrentChanged);
}

void HumanPicThumbnail::AddStripItem(HumanPicListItem* item, const HumanTraitPicInfo_t& record)
{
    item->setPen(QPen(QColor(110, 114, 125)));
    const HumanAttributes::HumanAttributesInfo& a = record.stuAttriInfo;
    item->SetAttributes(a.iSex, a.iUpperType, a.iUpperColor, a.iLowerType, a.iLowerColor, a.iHat, a.iBag,
                        HumanPicTimeText(record));
    if (m_view->GetLayout()->AddItem(item) < 0)
        delete item;
}

HumanTraitPicMap HumanPicThumbnail::Pictures() const
{
    QMutexLocker lock(&m_mutex);
    return m_pictures;
}

bool HumanPicThumbnail::NewestPicture(HumanTraitPicInfo_t* record) const
{
    QMutexLocker lock(&m_mutex);
    if (m_pictures.empty())
        return false;
    *record = m_pictures.rbegin()->second;
    return true;
}

void HumanPicThumbnail::SetPictureMap(const HumanTraitPicMap& pictures)
{
    {
        QMutexLocker lock(&m_mutex);
        m_pictures = pictures;
    }
    AddNewestPicture();
    if (!pictures.empty())
        emit SignalShowPicture(pictures.rbegin()->first);
}

void HumanPicThumbnail::SelectPicture(int index)
{
    if (auto* layout = qobject_cast<GraphicsHorizontallyLayout*>(m_view->GetLayout())) {
        layout->SelectItem(index);
        if (QGraphicsItem* item = layout->ItemAt(index))
            m_view->ensureVisible(item, 0, 50);
    }
    m_selected = index;
}

void HumanPicThumbnail::OnClearPicture()
{
    ClearStrip();
}

void HumanPicThumbnail::OnShowStyleChanged()
{
    m_style = m_style == 1 ? 0 : 1;
    m_view->SetShowStyle(m_style);
}

void HumanPicThumbnail::OnShowPicture(QGraphicsItem*, int iPictureID)
{
    emit SignalShowPicture(iPictureID);
}

void HumanPicThumbnail::OnVisibleItemChange(std::vector<int> items)
{
    if (std::find(items.begin(), items.end(), m_selected) != items.end())
        SelectPicture(m_selected);
    else
        m_selected = -1;
    emit SignalVisibleItemChange(items);
}

void HumanPicThumbnail::OnCurrentChanged(QGraphicsItem* pItem)
{
    if (!pItem)
        SelectPicture(m_selected);
}

QString HumanPicTimeText(const HumanTraitPicInfo_t& record)
{
    return QDateTime::fromSecsSinceEpoch(record.tTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString HumanPicFieldText(const char* field, size_t size)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

QString HumanPicPath(const HumanTraitPicInfo_t& record, const QString& fileName)
{
    QString path = HumanPicFieldText(record.szDir, sizeof(record.szDir)) + QLatin1Char('/') + fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
