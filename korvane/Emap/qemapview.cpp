#include "Emap/qemapview.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStringList>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
// Items that carry the view's mark hold this in their data key 0.
const char kMarkedItem[] = "marked";
} // namespace

QEmapView::QEmapView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("EmapView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setObjectName(QStringLiteral("EmapRealView"));
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    layout->addWidget(m_view);
    m_background = m_scene->addPixmap(QPixmap());
    m_background->setZValue(-1);
    if (parent != nullptr)
        setGeometry(parent->rect());
}

QString QEmapView::ReadBackground(const QString& mapPath)
{
    QFile file(mapPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(&file);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("EMAP"))
            return reader.attributes().value(QLatin1String("background")).toString();
        reader.skipCurrentElement();
    }
    return QString();
}

void QEmapView::OpenMap(qint64 mapId)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || devices->GetEmapInfo(mapId, map) != 0)
        return;
    setWindowTitle(QString::fromStdString(map.m_name));
    m_mapId = map.m_id;
    m_parentMapId = map.m_parentId;
    QString picture = ReadBackground(QString::fromStdString(map.m_mapPath));
    if (picture.isEmpty())
        picture = QString::fromStdString(map.m_picturePath);
    m_background->setPixmap(QPixmap(picture));
    m_scene->setSceneRect(m_background->boundingRect());
}

void QEmapView::SetViewPosition(const QString& view)
{
    const QStringList fields = view.split(QLatin1Char('$'));
    bool ok = false;
    const qint64 mapId = fields.value(0).toLongLong(&ok);
    if (!ok)
        return;
    OpenMap(mapId);
    const double scale = fields.value(1).toDouble(&ok);
    if (ok && scale > 0) {
        m_view->setTransform(QTransform::fromScale(scale, scale));
        m_scale = scale;
    }
    const double x = fields.value(2).toDouble(&ok);
    bool okY = false;
    const double y = fields.value(3).toDouble(&okY);
    if (ok && okY)
        m_view->centerOn(x, y);
}

QPointF QEmapView::GetViewCentre() const
{
    return m_view->mapToScene(m_view->viewport()->rect().center());
}

QString QEmapView::GetViewPosition() const
{
    const QPointF centre = GetViewCentre();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(m_mapId)
        .arg(m_scale, 0, 'f', 3)
        .arg(centre.x(), 0, 'f', 2)
        .arg(centre.y(), 0, 'f', 2);
}

void QEmapView::SetSelectedCameraId(const std::string& cameraId)
{
    if (cameraId == m_selectedCameraId)
        return;
    m_selectedCameraId = cameraId;
    emit SignalSelectVideoChanged(cameraId);
}

QPixmap QEmapView::GetBackground() const
{
    return m_background->pixmap();
}

void QEmapView::SetMarkedItemsVisible(bool visible)
{
    m_markedVisible = visible;
    for (QGraphicsItem* item : m_scene->items()) {
        if (item->data(0).toString() == QLatin1String(kMarkedItem))
            item->setVisible(visible);
    }
}

void QEmapView::SetTvWallVisible(bool visible)
{
    m_tvWallVisible = visible;
}

void QEmapView::onGotoMap(qint64 mapId)
{
    OpenMap(mapId);
}
