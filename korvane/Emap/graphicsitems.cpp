/*
 * Builds one map item out of separate scene parts and passes changes of position, angle or state
 * on to them. Hover changes come in through RefreshLight; mCheckLight then reads the parts'
 * pointer state a moment later and sets the lifted look, the handles and the hover timer, and
 * timerEvent asks for the video. Length, start and span are held here, and SetViewAngle carries
 * them to the sector and the handles, also during DragHandle. The scene may destroy the parts
 * first, so a null m_icon is the sign that they are gone.
 */
#include "Emap/graphicsitems.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>
#include <cmath>

#include "Emap/buttonitem.h"
#include "Emap/emapoperationright.h"
#include "Emap/locationitem.h"
#include "Emap/pointitem.h"
#include "Emap/textitem.h"
#include "View/Common/doorcommand.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {
constexpr int kHoverVideoMs = 2000;
// In the editor this delay lets the pointer cross from the pin to the sector or a handle before
// the check, so the item stays lit on the way.
constexpr int kLightCheckMs = 100;
constexpr double kPi = 3.141592653589793;

bool HasSector(int kind)
{
    return kind < 3 || kind > 5;
}

// Cameras ask for a hover video; a kind below 0 counts as one.
bool AsksForVideo(int kind)
{
    return kind <= 2;
}
} // namespace

graphicsItems::graphicsItems(QGraphicsScene* scene, const QPointF& position, int kind, qint64 deviceId, int channel,
                             int channelType, bool editable)
    : m_channel(channel)
    , m_editable(editable)
    , m_position(position)
    , m_scene(scene)
    , m_kind(kind)
    , m_channelType(channelType)
    , m_deviceId(deviceId)
{
    if (HasSector(kind)) {
        m_sector = new LocationItem(m_length, m_start, m_span, this);
        if (m_scene != nullptr)
            m_scene->addItem(m_sector);
        m_sector->setZValue(0);
        m_sector->setPos(m_position);
    }
    m_icon = new PointItem(this, kind, editable);
    // The name editor goes with the icon; its last events must not reach this filter through an icon that is
    // no longer whole.
    connect(m_icon, &PointItem::aboutToBeDestroyed, this, [this] {
        if (QWidget* editor = m_icon->Label()->EditorWidget())
            editor->removeEventFilter(this);
        // A QPointer clears itself only in QObject's own destructor, which runs later than this
        // signal, so it is cleared by hand to keep other methods off a half-destroyed icon.
        m_icon = nullptr;
    });
    if (m_scene != nullptr)
        m_scene->addItem(m_icon);
    m_icon->setZValue(2);
    m_icon->setPos(m_position);
    if (m_sector != nullptr && m_editable) {
        m_startHandle = new ButtonItem(this, ButtonItem::StartEdge);
        m_endHandle = new ButtonItem(this, ButtonItem::EndEdge);
        m_middleHandle = new ButtonItem(this, ButtonItem::Middle);
        for (ButtonItem* handle : {m_startHandle, m_endHandle, m_middleHandle}) {
            if (m_scene != nullptr)
                m_scene->addItem(handle);
            handle->SetShown(false);
            handle->setZValue(5);
        }
        PlaceHandles();
    }
}

graphicsItems::~graphicsItems()
{
    // A scene that was cleared has taken every part with it; the icon tells.
    if (m_icon.isNull())
        return;
    // Deleting a graphics item also takes it out of its scene, so no removeItem is needed.
    delete m_icon.data();
    delete m_sector;
    delete m_startHandle;
    delete m_endHandle;
    delete m_middleHandle;
}

void graphicsItems::SetName(const QString& name, bool custom)
{
    if (m_icon)
        m_icon->SetName(name);
    m_customName = custom;
}

const QString& graphicsItems::GetName() const
{
    // The method returns a reference, so the empty name has to outlive the call.
    static const QString none;
    return m_icon ? m_icon->GetName() : none;
}

void graphicsItems::SetViewAngle(double length, double start, double span)
{
    // The values are kept as given, even for kinds without a sector. Start may be negative and a
    // negative span sweeps clockwise.
    m_length = length;
    m_start = start;
    m_span = span;
    if (m_sector != nullptr)
        m_sector->SetViewAngle(length, start, span);
    PlaceHandles();
}

void graphicsItems::GetViewAngle(double& length, double& start, double& span) const
{
    length = m_length;
    start = m_start;
    span = m_span;
}

void graphicsItems::SetSectorOpacity(double opacity)
{
    if (m_sector != nullptr)
        m_sector->setOpacity(opacity);
}

void graphicsItems::MoveTo(const QPointF& position)
{
    // Differences up to about 1e-12 count as no move. Past this check the sector and handles
    // follow; the pin itself is not moved here.
    if (qFuzzyIsNull(position.x() - m_position.x()) && qFuzzyIsNull(position.y() - m_position.y()))
        return;
    m_position = position;
    if (m_sector != nullptr)
        m_sector->setPos(position);
    PlaceHandles();
}

// Each handle sits on the sector's arc: the edges at the start and end angles, the middle one half-way.
void graphicsItems::PlaceHandles()
{
    const auto place = [this](ButtonItem* handle, double degrees) {
        if (handle == nullptr)
            return;
        const double radians = degrees * kPi / 180;
        const double dx = std::trunc(m_length * std::cos(radians));
        // Scene y grows downwards while the angles run counter-clockwise, hence the minus.
        // Truncation keeps the offset from the item's position in whole scene units.
        const double dy = std::trunc(-m_length * std::sin(radians));
        handle->setPos(m_position + QPointF(dx, dy));
    };
    place(m_startHandle, m_start);
    place(m_endHandle, m_start + m_span);
    // With the default length 120, start 210 and span 120 the end edge is at 330 and the middle at
    // 270, which is the offset (0, 120), straight below the pin.
    place(m_middleHandle, (m_start + (m_start + m_span)) / 2);
}

ButtonItem* graphicsItems::Handle(int index) const
{
    switch (index) {
    case ButtonItem::StartEdge:
        return m_startHandle;
    case ButtonItem::Middle:
        return m_middleHandle;
    case ButtonItem::EndEdge:
        return m_endHandle;
    default:
        return nullptr;
    }
}

void graphicsItems::SetOnline(bool online)
{
    if (m_icon)
        m_icon->SetOnline(online);
}

bool graphicsItems::IsOnline() const
{
    return m_icon && m_icon->IsOnline();
}

void graphicsItems::SetDoorOpen(bool open)
{
    if (m_icon)
        m_icon->SetDoorOpen(open);
}

bool graphicsItems::IsDoorOpen() const
{
    return m_icon && m_icon->IsDoorOpen();
}

void graphicsItems::SendDoorCommand(bool open)
{
    MeridLogic::IAccessControl* doors = TalClientApp().m_pAccessControl;
    if (doors == nullptr)
        return;
    QWidget* view = m_scene != nullptr && !m_scene->views().isEmpty() ? m_scene->views().first() : nullptr;
    if (!EmapOperationRight::MayCommandDoor(view, m_deviceId, m_channel, open))
        return;
    DoorCommand::Services services;
    services.accessControl = doors;
    DoorCommand(open ? DoorCommand::Open : DoorCommand::Close, {{{m_deviceId, m_channel}}, QStringLiteral("map")},
                services)
        .Run();
}

void graphicsItems::SetHighlight(bool on)
{
    m_highlight = on;
    RefreshLight();
}

void graphicsItems::RefreshLight()
{
    // Several checks may be pending at once; a later one that finds nothing changed does nothing.
    // With this as the receiver, a check is dropped when the item dies first.
    QTimer::singleShot(kLightCheckMs, this, &graphicsItems::mCheckLight);
}

void graphicsItems::StartAlarmFlash(int durationMs)
{
    // A new alarm replaces the running timer, so the time counts afresh: 5000 ms started at 0 and
    // again at 3000 ends at about 8000.
    if (m_flashTimer != 0)
        killTimer(m_flashTimer);
    m_flashTimer = startTimer(qMax(0, durationMs), Qt::CoarseTimer);
    if (m_icon)
        m_icon->StartAlarmAnimation();
}

void graphicsItems::StopAlarmFlash()
{
    if (m_flashTimer != 0)
        killTimer(m_flashTimer);
    m_flashTimer = 0;
    if (m_icon)
        m_icon->StopAlarmAnimation();
}

void graphicsItems::HideHandles(bool hide)
{
    for (ButtonItem* handle : {m_startHandle, m_endHandle, m_middleHandle}) {
        if (handle != nullptr)
            handle->setVisible(!hide);
    }
}

void graphicsItems::DragHandle(int index, const QPointF& scenePoint)
{
    const double dx = scenePoint.x() - m_position.x();
    const double dy = scenePoint.y() - m_position.y();
    const double radius = std::sqrt(dx * dx + dy * dy);
    // atan2 gives -180 to 180, and the step below brings negative angles up by a turn: a point
    // straight below the pin gives -90 and becomes 270.
    double angle = std::atan2(-dy, dx) * 180 / kPi;
    if (angle < 0)
        angle += 360;
    if (index == ButtonItem::Middle) {
        // The span stays and the sweep is centred on the pointer: angle 270 with span 120 starts
        // at 210, angle 30 starts at -30.
        SetViewAngle(radius, angle - m_span / 2, m_span);
        return;
    }
    if (index != ButtonItem::StartEdge && index != ButtonItem::EndEdge)
        return;
    // The edge opposite the dragged handle stays; the span takes the nearer way round, so dragging an edge
    // past the other one turns the sweep round instead of jumping by a whole turn.
    double span = index == ButtonItem::StartEdge ? (m_start + m_span) - angle : angle - m_start;
    // Example: start 350, span 20, end edge dragged to 30. The raw span is -320, which is 340 less
    // than the old one, so a turn is added and the span becomes 40.
    if (span - m_span > 180)
        span -= 360;
    else if (m_span - span > 180)
        span += 360;
    // Two whole turns leave the edge where it is but reverse the sweep: start 0, span 350, end
    // edge dragged to 10 gives 370 above, then -350, which still ends at the direction of 10.
    if (span > 360)
        span -= 720;
    else if (span < -360)
        span += 720;
    if (index == ButtonItem::StartEdge)
        SetViewAngle(radius, angle, span);
    else
        SetViewAngle(radius, m_start, span);
}

void graphicsItems::NotifyClicked()
{
    // Emitted from the event loop, once the mouse handler has returned: a receiver may change the map.
    if (IsOnline())
        QTimer::singleShot(0, this, &graphicsItems::clicked);
}

// Resting layers are sector 0 and pin 2, lifted ones 1 and 3, so a lifted sector stays below
// resting pins; handles at 5 are above both. The caller must have checked that m_icon is not null.
void graphicsItems::SetLiftedLook(bool lifted)
{
    m_icon->setZValue(lifted ? 3 : 2);
    m_icon->SetEnlarged(lifted);
    if (m_sector != nullptr)
        m_sector->setZValue(lifted ? 1 : 0);
}

void graphicsItems::mCheckLight()
{
    if (!m_icon)
        return;
    bool pointed = m_icon->IsHovered();
    if (m_editable) {
        pointed = pointed || (m_sector != nullptr && m_sector->IsHovered());
        for (ButtonItem* handle : {m_startHandle, m_endHandle, m_middleHandle})
            pointed = pointed || (handle != nullptr && handle->IsHovered());
    }
    const bool lit = m_icon->IsOnline() && pointed;
    if (lit != m_lit) {
        m_lit = lit;
        if (lit) {
            SetLiftedLook(true);
            if (!m_editable && AsksForVideo(m_kind)) {
                if (m_hoverTimer != 0)
                    killTimer(m_hoverTimer);
                m_hoverTimer = startTimer(kHoverVideoMs, Qt::CoarseTimer);
            }
        } else {
            SetLiftedLook(m_highlight);
            if (!m_editable && AsksForVideo(m_kind)) {
                // Left before the video was asked for: nothing to close.
                if (m_hoverTimer != 0) {
                    killTimer(m_hoverTimer);
                    m_hoverTimer = 0;
                } else {
                    // timerEvent zeroes the id when the timer fires, so 0 means the video was
                    // already asked for. Leaving after 1.5 seconds only kills the timer; leaving
                    // after 3 seconds comes here.
                    emit needRealPlay(false);
                }
            }
        }
        for (ButtonItem* handle : {m_startHandle, m_endHandle, m_middleHandle}) {
            if (handle != nullptr)
                handle->SetShown(lit);
        }
        if (m_icon)
            m_icon->update();
        return;
    }
    if (m_editable)
        return;
    // The light did not change, but the highlight may have: clearing it while the pointer rests on
    // the item keeps the item lifted.
    const bool lifted = m_highlight || m_lit;
    if (lifted != m_icon->IsEnlarged())
        SetLiftedLook(lifted);
}

void graphicsItems::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    // An idle m_hoverTimer or m_flashTimer is also 0 and would match below.
    if (id == 0)
        return;
    if (id == m_hoverTimer) {
        // QObject timers repeat until killed. The id is cleared before the signal so that a later
        // loss of light sends the closing signal.
        killTimer(m_hoverTimer);
        m_hoverTimer = 0;
        emit needRealPlay(true);
    } else if (id == m_flashTimer) {
        StopAlarmFlash();
    }
}

void graphicsItems::StartNameEdit()
{
    if (!m_icon)
        return;
    LXGUI::LXLineEdit* edit = m_icon->StartNameEdit();
    if (edit == nullptr)
        return;
    edit->setFocus();
    connect(edit, &QLineEdit::textEdited, this, &graphicsItems::onNameEdited);
    edit->installEventFilter(this);
}

void graphicsItems::stopEdit()
{
    stopEdit(false);
}

void graphicsItems::stopEdit(bool accept)
{
    if (!m_icon)
        return;
    if (accept) {
        const QString text = m_icon->GetEditedName();
        // An empty or unchanged text keeps the old name and leaves the custom flag as it was. The
        // text is read before EndNameEdit ends the editing.
        if (!text.isEmpty() && text != m_icon->GetName())
            SetName(text, true);
    }
    m_icon->EndNameEdit();
}

void graphicsItems::onNameEdited(QString str)
{
    TextItem::KeepNameLength(qobject_cast<QLineEdit*>(sender()), str);
}

bool graphicsItems::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    // Events of an editor that has already been closed change nothing.
    if (editor == nullptr || !m_icon || editor != m_icon->Label()->EditorWidget())
        return false;
    return TextItem::FinishOnEditorEvent(editor, event, [this](bool accept) { stopEdit(accept); });
}
