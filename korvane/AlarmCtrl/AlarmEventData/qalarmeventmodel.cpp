/*
 * Holds the alarms as a paged table with new batches on top and carries out their handling.
 * QueueEvent only collects; once a second timerEvent takes the whole batch and AddEvents moves it
 * into the rows, so a burst costs the view one update. m_rows and m_checks run in parallel, index
 * for index, and view rows are offsets into them from the start of the current page. setData marks
 * a row handled and RequestWrite then asks by signal for the log entry; during that signal a
 * receiver can take the handling back with RestoreUnhandled.
 */
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"

#include <cstring>

#include <QCursor>
#include <QThreadPool>
#include <QTimerEvent>
#include <QToolTip>

#include "View/Common/alarmtypename.h"
#include "nexa/ardentclientinit.h"
#include "qtalclientapp.h"

namespace {

constexpr int kColumns = 10;
constexpr int kColumnNumber = 0;
constexpr int kColumnType = 2;
constexpr int kColumnRemark = 7;
constexpr int kColumnStatus = 8;
constexpr int kStateHandled = 2;
constexpr int kStateUnhandled = 16;
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

QString ExtraText(const AlarmEvent_t& event)
{
    // The buffer may be full to its last byte without a terminator, so the search for the end
    // stops at its size.
    return QString::fromUtf8(event.szExtraText, int(strnlen(event.szExtraText, sizeof(event.szExtraText))));
}

QString TimeText(const QDateTime& time)
{
    return time.toString(QLatin1String(kTimeFormat));
}

bool IsArmModeType(int type)
{
    return type == 47 || type == 50 || type == 51;
}

} // namespace

QAlarmEventModel::QAlarmEventModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Without a logged-in user m_currentUser stays empty, and rows handled then show N/A for both
    // person and time, because data() tests only the name.
    if (Nexa::IClientInitComponent* clientInit = TalClientApp().m_pClientInitComponent) {
        Nexa::LoginUserInfo user;
        if (clientInit->GetLoginUser(&user) == 0)
            m_currentUser = QString::fromUtf8(user.szUserName, int(strnlen(user.szUserName, sizeof(user.szUserName))));
    }
    m_timerId = startTimer(1000, Qt::CoarseTimer);
}

QAlarmEventModel::~QAlarmEventModel()
{
    if (m_timerId)
        killTimer(m_timerId);
}

void QAlarmEventModel::QueueEvent(const AlarmEvent_t& event)
{
    ++m_received;
    m_pendingEvents.prepend(event);
    AlarmEventHandleInfo_t info;
    info.event = event;
    const int type = event.key.AlarmType;
    // These types carry a state that becomes the remark. It is read now, not when the batch is
    // shown, so a change within that second does not alter it. Without the armStateFlags lookup
    // the flags are 0 and no state word follows the prefix.
    if (type == 48 || type == 51 || type == 50 || type == 47) {
        info.strHandleMessage = QObject::tr("current state: ") + ArmStateText(type);
        m_pendingHandling[event.key].append(info);
    } else if (type == 45 || type == 40 || type == 53) {
        // The extra text itself is the translation key; a text without a translation appears as it
        // came.
        info.strHandleMessage = QObject::tr("current state: ") + QObject::tr(ExtraText(event).toUtf8().constData());
        m_pendingHandling[event.key].append(info);
    }
    m_pending = true;
}

QString QAlarmEventModel::ArmStateText(int type) const
{
    return ArmStateWord(type, m_lookups.armStateFlags ? m_lookups.armStateFlags() : 0);
}

QString QAlarmEventModel::ArmStateWord(int type, int flags)
{
    // The first matching bit decides: flags 0x03 give Arming for type 47, and 0x14 give Bypass for
    // type 48. With no matching bit, or for another type, the text is empty.
    if (IsArmModeType(type)) {
        if (flags & 0x01)
            return QObject::tr("Arming");
        if (flags & 0x02)
            return QObject::tr("Disarm");
    } else if (type == 48) {
        if (flags & 0x04)
            return QObject::tr("Bypass");
        if (flags & 0x10)
            return QObject::tr("Normal");
        if (flags & 0x20)
            return QObject::tr("Isolate");
    }
    return QString();
}

void QAlarmEventModel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || !m_pending)
        return;
    // The flag and both queues are emptied before the rows are touched, so an alarm queued by a
    // receiver of the signals below waits for the next tick instead of being lost.
    m_pending = false;
    QList<AlarmEvent_t> events;
    events.swap(m_pendingEvents);
    QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>> handling;
    handling.swap(m_pendingHandling);
    AddEvents(events, handling);
    // A second's alarms at a high rate take milliseconds to free; nothing reads them any more.
    if (events.size() > kMaxRows)
        QThreadPool::globalInstance()->start([discarded = std::move(events)]() mutable { discarded.clear(); });
}

void QAlarmEventModel::ClearChecks(int from, int to)
{
    // The range is half open and cut to the list, so callers may pass page limits that lie beyond
    // the last row.
    for (int i = qMax(0, from); i < qMin(to, m_checks.size()); ++i)
        m_checks[i] = 0;
}

void QAlarmEventModel::AddEvents(const QList<AlarmEvent_t>& events,
                                 const QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>>& handling)
{
    if (events.isEmpty())
        return;
    // While this object lives, SourceLocation keeps its answers per alarm key, because the signals
    // of one batch can make the view read many cells of the same source. It ends on return, after
    // the last signal, and later reads ask the lookup again, so a renamed device shows up.
    struct Adding
    {
        QAlarmEventModel* model;
        explicit Adding(QAlarmEventModel* owner) : model(owner) { model->m_adding = true; }
        ~Adding()
        {
            model->m_adding = false;
            model->m_addingLocations.clear();
        }
    } adding(this);
    const int n = events.size();
    const int base = m_page * m_pageSize;
    const int end = (m_page + 1) * m_pageSize;
    // A batch of a page or more replaces every row of the page. When the page keeps its number of rows,
    // its cells are told they changed rather than the whole model reset, so the view keeps its row
    // widgets in place and only changes those whose row needs other ones.
    const int rowsBefore = rowCount();
    // The page's rows after the batch. On page 2 with 20 per page, 45 rows plus 25 new ones make
    // 70 (if kMaxRows allows), less base 40 is 30, bounded to 20. The page had 5 rows before, so
    // this batch resets the model instead of replacing cells.
    const int rowsAfter = qBound(0, qMin(m_rows.size() + n, kMaxRows) - base, m_pageSize);
    const bool replace = n >= m_pageSize && rowsBefore > 0 && rowsAfter == rowsBefore;
    const bool reset = n >= m_pageSize && !replace;
    if (replace) {
        emit SignalPageReplacing();
        ClearChecks(base, end);
    } else if (reset) {
        beginResetModel();
        ClearChecks(base, end);
    } else {
        const int total = m_rows.size();
        // How many rows fall off the lower end of the page. With 20 per page, 15 rows on page 0
        // and 8 new ones, 8 + 15 - 20 = 3: rows 12 to 14 are removed, then 8 are inserted, which
        // fills the page. Zero or less means that there is room for the batch.
        const int pushedOff = total >= end ? n : n + total - end;
        if (pushedOff > 0) {
            const int visible = rowCount();
            // Marks belong to the page on show, so a row pushed to the next page loses its mark.
            ClearChecks(base + visible - pushedOff, base + visible);
            beginRemoveRows(QModelIndex(), visible - pushedOff, visible - 1);
            // These rows are still in m_rows, but rowCount has to report them gone by
            // endRemoveRows, when the view may ask for the count. The offset stays until the new
            // rows are in place.
            m_hiddenRows = pushedOff;
            endRemoveRows();
        }
        beginInsertRows(QModelIndex(), 0, n - 1);
    }

    // Rows leave from the bottom as alarms go on top, the oldest first: when the batch pushes out more
    // than the rows there are, its own earliest alarms go as well. Those are only counted in and out
    // again, never copied into the rows.
    const int passing = qMax(0, n - kMaxRows);
    for (int i = 0; i < n; ++i) {
        const AlarmEvent_t& event = events.at(i);
        const AlarmEventHandleInfo_t* held = nullptr;
        const auto it = handling.constFind(event.key);
        if (it != handling.constEnd()) {
            for (const AlarmEventHandleInfo_t& candidate : it.value()) {
                // One key can occur several times in a batch, so the time picks the handling that
                // belongs to this alarm.
                if (candidate.event.dtAlarmTime == event.dtAlarmTime) {
                    held = &candidate;
                    break;
                }
            }
        }
        const int state = held ? held->nHandleState : kStateUnhandled;
        if (state == kStateHandled)
            ++m_handled;
        else
            ++m_unhandled;
        if (i < passing) {
            if (state == kStateUnhandled)
                --m_unhandled;
            else
                --m_handled;
            continue;
        }
        // A full table takes the oldest row's place on top and fills it: the alarm is copied once, and no
        // row is freed and made again for every alarm of a busy second.
        if (m_rows.size() >= kMaxRows) {
            if (m_rows.last().nHandleState == kStateUnhandled)
                --m_unhandled;
            else
                --m_handled;
            m_rows.move(m_rows.size() - 1, 0);
            // The marks move with the rows to stay in step, and the mark of the alarm that left
            // must not pass to the new one.
            m_checks.move(m_checks.size() - 1, 0);
            m_checks.first() = 0;
        } else {
            m_rows.prepend(AlarmEventHandleInfo_t());
            m_checks.prepend(0);
        }
        AlarmEventHandleInfo_t& row = m_rows.first();
        if (held) {
            row = *held;
        } else {
            // The slot may still hold the alarm that just fell off, so the old handling has to be
            // cleared field by field.
            row.event = event;
            row.strHandleUser.clear();
            row.dtHandleTime = QDateTime();
            row.strHandleMessage.clear();
            row.nHandleState = kStateUnhandled;
        }
    }
    // Rows shift under a handling that is being written; it is only valid within its own signal.
    m_writingIndex = -1;

    if (replace) {
        emit dataChanged(index(0, 0), index(rowsAfter - 1, kColumns - 1));
    } else if (reset) {
        endResetModel();
    } else {
        // Cleared before endInsertRows, so that rowCount already gives the new count when the view
        // asks.
        m_hiddenRows = 0;
        endInsertRows();
    }
    emit SignalHandleCountChanged(m_handled, m_unhandled);
    emit SignalRowCountChanged(rowCount());
    emit SignalSelectionChanged(PageCheckState());
}

int QAlarmEventModel::ApplyConfirmedEvent(const AlarmEventHandleInfo_t& info)
{
    if (info.nHandleState != kStateHandled)
        return -1;
    int index = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const AlarmEvent_t& event = m_rows.at(i).event;
        // The key alone can repeat among the rows; key and time together pick the alarm.
        if (event.key == info.event.key && event.dtAlarmTime == info.event.dtAlarmTime) {
            index = i;
            break;
        }
    }
    // An alarm that is no longer in the rows, or is handled already, is no error, and the counts
    // stay as they are.
    if (index < 0 || m_rows.at(index).nHandleState == kStateHandled)
        return 0;
    AlarmEventHandleInfo_t taken = info;
    // The row's own remark, such as the state text from QueueEvent, stays in front of the new one.
    taken.strHandleMessage = m_rows.at(index).strHandleMessage + QLatin1Char(' ') + info.strHandleMessage;
    m_rows[index] = taken;
    ++m_handled;
    --m_unhandled;
    m_pending = true;
    // The signals speak in rows of the current page: index 25 on page 1 with 20 per page is row 5.
    const int row = index - m_page * m_pageSize;
    if (IsRowValid(row)) {
        emit SignalAlarmEventHandled(row);
        emit dataChanged(this->index(row, 5), this->index(row, 8));
    }
    return 0;
}

int QAlarmEventModel::RestoreUnhandled(int row)
{
    // Works only while RequestWrite is emitting for this very row; at other times m_writingIndex
    // is -1 and the call is refused.
    if (!IsRowValid(row) || RowIndex(row) != m_writingIndex)
        return -1;
    const int index = m_writingIndex;
    // Cleared at once, so a second call within the same signal is refused and the counts do not
    // move twice.
    m_writingIndex = -1;
    if (m_rows.at(index).nHandleState != kStateHandled)
        return -1;
    m_rows[index] = m_beforeWriting;
    --m_handled;
    ++m_unhandled;
    emit SignalHandleCountChanged(m_handled, m_unhandled);
    emit dataChanged(this->index(row, 5), this->index(row, 8));
    emit SignalAlarmEventUnhandled(row);
    return 0;
}

void QAlarmEventModel::SetPageSize(int size)
{
    // A size of 0 would make SetPage divide by zero.
    if (size <= 0)
        return;
    beginResetModel();
    m_pageSize = size;
    m_page = 0;
    ClearChecks(0, m_checks.size());
    endResetModel();
    emit SignalRowCountChanged(rowCount());
    emit SignalSelectionChanged(0);
}

void QAlarmEventModel::SetPage(int page)
{
    // The last page is (rows - 1) / size: at 20 per page, 40 rows end on page 1 and 41 on page 2.
    // With no rows and size 1 this gives -1, which the next line lifts to 0.
    page = qMin(page, (m_rows.size() - 1) / m_pageSize);
    page = qMax(page, 0);
    beginResetModel();
    m_page = page;
    ClearChecks(0, m_checks.size());
    endResetModel();
    emit SignalRowCountChanged(rowCount());
    emit SignalSelectionChanged(0);
}

AlarmEventHandleInfo_t* QAlarmEventModel::GetRowEvent(int row)
{
    if (!IsRowValid(row) || RowIndex(row) >= m_rows.size())
        return nullptr;
    // The pointer leads into m_rows, so it must be used at once: the next batch moves or
    // overwrites rows.
    return &m_rows[RowIndex(row)];
}

int QAlarmEventModel::PageCheckState() const
{
    const int from = m_page * m_pageSize;
    const int to = qMin((m_page + 1) * m_pageSize, m_checks.size());
    int checked = 0;
    for (int i = from; i < to; ++i)
        checked += m_checks.at(i) != 0 ? 1 : 0;
    // The results match Qt::CheckState: 0 for none, 1 for some, 2 for all. An empty page counts as
    // none.
    if (to <= from || checked == 0)
        return 0;
    return checked == to - from ? 2 : 1;
}

int QAlarmEventModel::ConfirmSelections(const QString& remark)
{
    const int from = m_page * m_pageSize;
    const int to = qMin((m_page + 1) * m_pageSize, m_checks.size());
    int confirmed = 0;
    for (int i = from; i < to; ++i) {
        if (m_checks.at(i) == 0)
            continue;
        m_checks[i] = 0;
        const int row = i - from;
        const QString text = m_rows.at(i).strHandleMessage + QLatin1Char(' ') + remark;
        // The remark column leads setData into the branch that demands an editable row, so a row
        // already handled returns false and is not counted.
        if (setData(index(row, kColumnRemark), text, RoleState))
            ++confirmed;
    }
    emit SignalSelectionChanged(0);
    // Reached when nothing was checked and also when the checked rows were all handled before.
    if (confirmed == 0) {
        TalClientApp().AddNotification(QString(), tr("Please select at least one unhandled row."), 1);
        return -1;
    }
    return 0;
}

QModelIndex QAlarmEventModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int QAlarmEventModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The last page may be short: 45 rows at 20 per page leave 5 on page 2. m_hiddenRows counts
    // only while AddEvents is changing the rows.
    const int rows = qMin(m_rows.size() - m_page * m_pageSize, m_pageSize) - m_hiddenRows;
    return qMax(rows, 0);
}

int QAlarmEventModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString QAlarmEventModel::TypeText(const AlarmEventHandleInfo_t& info) const
{
    const int type = info.event.key.AlarmType;
    QString text = GetAlarmTypeName(type);
    if (type == 48 || type == 52)
        return text;

    // Only the source words are static; tr runs at each call, so the text follows the translation
    // in use.
    static const QList<QPair<const char*, const char*>> kObjectWords = {
        {"human", QT_TR_NOOP("Human")},
        {"vehicle", QT_TR_NOOP("Vehicle")},
        {"nonmotor", QT_TR_NOOP("Non-motor Vehicle")},
        {"motor", QT_TR_NOOP("Motor Vehicle")},
        {"crowd_exceed", QT_TR_NOOP("crowd_area")},
        {"crowd_density", QT_TR_NOOP("crowd_overall")},
        {"crowd_density_exceed", QT_TR_NOOP("area and overall")},
        {"number_enter", QT_TR_NOOP("Enter")},
        {"number_exit", QT_TR_NOOP("Exit")},
        {"number_inside", QT_TR_NOOP("number_inside")},
    };
    const QString word = ExtraText(info.event);
    QString shown;
    // "NumDetection$5" adds "(5person)" before translation; a text that does not split into two
    // parts adds nothing.
    if (word.startsWith(QLatin1String("NumDetection"))) {
        const QStringList parts = word.split(QLatin1Char('$'));
        if (parts.size() == 2)
            text += QLatin1Char('(') + parts.at(1) + tr("person") + QLatin1Char(')');
    } else {
        for (const auto& entry : kObjectWords) {
            // The whole word is compared, so crowd_density_exceed is not taken for crowd_density.
            if (word == QLatin1String(entry.first)) {
                shown = tr(entry.second);
                break;
            }
        }
    }
    if (!shown.isEmpty())
        text += QLatin1Char('/') + shown;
    // Extra text "human" with status 1 ends in "/Human/Occur" before translation. For the arm-mode
    // types the word Occur is left out.
    if (info.event.nStatus == 1 && !IsArmModeType(type))
        text += QLatin1Char('/') + tr("Occur");
    else if (info.event.nStatus == 2)
        text += QLatin1Char('/') + tr("Disappear");
    return text;
}

QStringList QAlarmEventModel::SourceLocation(const AlarmEventKey_t& key) const
{
    if (!m_lookups.sourceLocation)
        return QStringList();
    if (!m_adding)
        return m_lookups.sourceLocation(key.strEventSource, key.AlarmType);
    auto it = m_addingLocations.constFind(key);
    if (it == m_addingLocations.constEnd())
        it = m_addingLocations.insert(key, m_lookups.sourceLocation(key.strEventSource, key.AlarmType));
    return it.value();
}

QVariant QAlarmEventModel::data(const QModelIndex& index, int role) const
{
    if (!IsRowValid(index.row()) || RowIndex(index.row()) >= m_rows.size())
        return QVariant();
    const int column = index.column();
    const AlarmEventHandleInfo_t& info = m_rows.at(RowIndex(index.row()));

    switch (role) {
    case Qt::DisplayRole: {
        switch (column) {
        case kColumnNumber:
            return RowIndex(index.row()) + 1;
        case 1:
            return TimeText(info.event.dtAlarmTime);
        case kColumnType:
            return TypeText(info);
        case 3:
        case 4: {
            // The list is group, device, channel. value() gives an empty text when no lookup is
            // set and the list is empty.
            return SourceLocation(info.event.key).value(column == 3 ? 1 : 2);
        }
        case 5:
            return info.strHandleUser.isEmpty() ? tr("N/A") : info.strHandleUser;
        case 6:
            return info.strHandleUser.isEmpty() ? tr("N/A") : TimeText(info.dtHandleTime);
        case kColumnRemark:
            return info.strHandleMessage;
        default:
            return QVariant();
        }
    }
    case Qt::ToolTipRole: {
        const QString text = data(index, Qt::DisplayRole).toString();
        QToolTip::showText(QCursor::pos(), text);
        return column == kColumnRemark ? QVariant(text) : QVariant();
    }
    case Qt::EditRole:
        // flags() takes a valid value here as leave to edit, so a handled row must answer with an
        // invalid one.
        if (column == kColumnRemark && info.nHandleState == kStateUnhandled)
            return info.strHandleMessage;
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == kColumnNumber || column == kColumnType)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        if (column == kColumnNumber)
            return m_checks.value(RowIndex(index.row()));
        return QVariant();
    case RoleState:
        // The role has two meanings: on the status column it is the handling state, on the type
        // column the event's own status.
        if (column == kColumnStatus)
            return info.nHandleState;
        if (column == kColumnType)
            return info.event.nStatus;
        return QVariant();
    case RoleOffersPicture:
        if (column == kColumnType) {
            const int type = info.event.key.AlarmType;
            const QList<int> ivs = m_lookups.ivsAlarmTypes ? m_lookups.ivsAlarmTypes() : QList<int>();
            // Face detection and face recognition open their own atlas from the play side, not a picture.
            return ivs.contains(type) && type != 326 && type != 579;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void QAlarmEventModel::Stamp(AlarmEventHandleInfo_t& info) const
{
    info.dtHandleTime = QDateTime::currentDateTime();
    info.nHandleState = kStateHandled;
    info.strHandleUser = m_currentUser;
}

void QAlarmEventModel::CountHandled()
{
    ++m_handled;
    --m_unhandled;
    emit SignalHandleCountChanged(m_handled, m_unhandled);
}

void QAlarmEventModel::RequestWrite(int row, const AlarmEventHandleInfo_t& before)
{
    // The index is set only around the signal, so RestoreUnhandled works from a directly connected
    // slot; a queued one would come too late.
    m_writingIndex = RowIndex(row);
    m_beforeWriting = before;
    emit SignalRequestWriteToLog(row);
    m_writingIndex = -1;
}

bool QAlarmEventModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!IsRowValid(row) || RowIndex(row) >= m_rows.size())
        return false;
    AlarmEventHandleInfo_t& info = m_rows[RowIndex(row)];
    // A full copy from before any change, which RequestWrite keeps for RestoreUnhandled. The
    // editable test below also has to come before Stamp, because a stamped row is no longer
    // editable.
    const AlarmEventHandleInfo_t before = info;
    const bool editable = flags(index).testFlag(Qt::ItemIsEditable);
    const QString handlingTimeSuffix = QLatin1Char(' ') + tr("Handling Time") + QLatin1Char(':');

    if (role == Qt::EditRole) {
        const QString text = value.toString();
        // An empty text is refused, so an edit closed without typing leaves the alarm unhandled.
        if (!editable || text.isEmpty())
            return false;
        Stamp(info);
        // The typed text replaces the old remark: "checked" becomes "checked Handling Time:"
        // followed by the time.
        info.strHandleMessage = text + handlingTimeSuffix + TimeText(info.dtHandleTime);
        CountHandled();
        emit SignalAlarmEventHandled(row);
        RequestWrite(row, before);
        emit dataChanged(this->index(row, 5), this->index(row, kColumnRemark));
        return true;
    }
    if (role == RoleState && index.column() == kColumnStatus) {
        Stamp(info);
        // No text comes with this request, so the time is added to the remark that the row already
        // has.
        info.strHandleMessage += handlingTimeSuffix + TimeText(info.dtHandleTime);
        CountHandled();
        emit dataChanged(this->index(row, 5), this->index(row, kColumnRemark));
        emit SignalAlarmEventHandled(row);
        RequestWrite(row, before);
        return true;
    }
    if (role == RoleState) {
        if (!editable)
            return false;
        // Stored as given, without the time suffix; ConfirmSelections has already joined the old
        // remark and the new one.
        info.strHandleMessage = value.toString();
        Stamp(info);
        CountHandled();
        emit SignalAlarmEventHandled(row);
        RequestWrite(row, before);
        emit dataChanged(this->index(row, 5), this->index(row, kColumnRemark));
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == kColumnNumber) {
        m_checks[RowIndex(row)] = value.toInt();
        emit SignalSelectionChanged(PageCheckState());
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

QVariant QAlarmEventModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns) {
        switch (section) {
        case 0:
            return QString();
        case 1:
            return tr("Occur Time");
        case 2:
            return tr("Event Type");
        case 3:
            return tr("Device Name");
        case 4:
            return tr("Channel Name");
        case 5:
            return tr("Handling Person");
        case 6:
            return tr("Handling Time");
        case 7:
            return tr("Handling Remark");
        case 8:
            return tr("Handling Status");
        default:
            return tr("Operation");
        }
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QAlarmEventModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == kColumnNumber)
        return base | Qt::ItemIsUserCheckable;
    // Validity is tested, not content: an empty remark is still a valid value, so an unhandled row
    // without a remark can be edited.
    if (index.column() == kColumnRemark && data(index, Qt::EditRole).isValid())
        return base | Qt::ItemIsEditable;
    return base;
}
