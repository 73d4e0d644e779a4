/*
 * Presents a list of channels as an editable table, working directly on a list that the caller
 * owns. Structural changes are wrapped in the begin and end calls that attached views rely on.
 * EditRole returns the choices for a cell rather than its plain value, except for the stay time,
 * and flags uses the same answer to decide whether the cell can be edited. Names and stream
 * choices are looked up through the device manager on each request, so they follow the devices'
 * current state.
 */
#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"

#include <QStringList>

#include "RealPlayCtrl/parsecameraid.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// Read afresh on each call and possibly null, which callers check before use.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

QChnlModel::QChnlModel(QObject* parent) : QAbstractTableModel(parent)
{
    // These texts also serve as keys: StreamTypeOfText turns them back into codes, so they must
    // stay distinct in every translation.
    m_streamTexts[-2] = tr("Emap");
    m_streamTexts[0] = tr("Multiplay Stream");
    m_streamTexts[1] = tr("Main Stream");
    m_streamTexts[2] = tr("Assist Stream1");
    m_streamTexts[3] = tr("Assist Stream2");
}

QChnlModel::~QChnlModel()
{
    // Only lets go of the list; its owner deletes it.
    ClearChnlList();
}

void QChnlModel::SetChnlList(QList<ChnlInfo_t>* list)
{
    if (!list)
        return;
    beginResetModel();
    // The pointer is kept, so the list must outlive its use here, and rows should be added or
    // removed through the model for views to stay in step.
    m_list = list;
    endResetModel();
    emit SignalRowCountChanged(m_list->size());
}

void QChnlModel::ClearChnlList()
{
    beginResetModel();
    m_list = nullptr;
    endResetModel();
}

void QChnlModel::AddChnl(const ChnlInfo_t& chnl)
{
    if (!m_list)
        return;
    // The new row's index is the size before the append: with 3 rows it is row 3.
    beginInsertRows(QModelIndex(), m_list->size(), m_list->size());
    m_list->append(chnl);
    endInsertRows();
    emit SignalRowCountChanged(m_list->size());
}

void QChnlModel::MoveUp(int row)
{
    if (!m_list || row <= 0 || row >= m_list->size())
        return;
    // The destination is the row to insert before, so moving row 2 up names row 1. Row 0 was
    // turned away above, as Qt does not accept a move that changes nothing.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), row - 1);
    m_list->swapItemsAt(row, row - 1);
    endMoveRows();
}

void QChnlModel::UpdateAllTimeSpan(int seconds)
{
    if (!m_list)
        return;
    for (int row = 0; row < m_list->size(); ++row) {
        const QModelIndex cell = index(row, ColTimeSpan);
        // Goes through setData so that each changed cell is announced to the views.
        if (flags(cell) & Qt::ItemIsEditable)
            setData(cell, seconds, Qt::EditRole);
    }
}

void QChnlModel::UpdateAllStreamType(int streamType)
{
    if (!m_list)
        return;
    const QString text = StreamTypeText(streamType);
    for (int row = 0; row < m_list->size(); ++row) {
        // A row without choices gives an empty list and keeps its stream. Code 3, for example,
        // reaches only rows that offer Assist Stream2 or already have it.
        const QStringList choices = StreamChoices(m_list->at(row)).toStringList();
        if (choices.contains(text))
            setData(index(row, ColStreamType), text, Qt::EditRole);
    }
}

QString QChnlModel::StreamTypeText(int streamType) const
{
    const auto it = m_streamTexts.find(streamType);
    return it != m_streamTexts.end() ? it->second : tr("Unknow Stream");
}

int QChnlModel::StreamTypeOfText(const QString& text) const
{
    for (const auto& entry : m_streamTexts) {
        if (entry.second == text)
            return entry.first;
    }
    // No entry has the code -1, so such a row then displays the unknown-stream text.
    return -1;
}

QString QChnlModel::ChannelNameText(const ChnlInfo_t& chnl)
{
    MeridLogic::IDeviceManager* devices = Devices();
    int64_t deviceId = -1;
    int number = 0;
    // For an emap row the first part of the id is the map's id; the number is not used.
    if (chnl.nStreamType == -2) {
        ParseCameraId(chnl.strChnlId, deviceId, number);
        MeridLogic::EmapInfo_t map;
        if (!devices || devices->GetEmapInfo(deviceId, map) != 0)
            return tr("Emap is not valid");
        return QString::fromStdString(map.m_name);
    }
    if (!ParseCameraId(chnl.strChnlId, deviceId, number))
        return tr("CameraId is not valid");
    MeridLogic::TabDevice_t device;
    if (!devices || devices->GetDeviceInfo(deviceId, device) != 0)
        return tr("Device is not valid");
    const QString deviceName = QString::fromStdString(device.m_name);
    const int type = devices->GetDeviceType(deviceId);
    if (type == 1) {
        MeridLogic::IDevice* object = devices->GetDevice(deviceId);
        if (!object)
            return deviceName;
        const int channels = object->GetChannelNum();
        // With 2 to 5 channels the name is looked up by channel number further down. Any other
        // count, such as 1 or 8, takes the name of the first channel.
        if (channels < 2 || channels > 5) {
            MeridLogic::IChannel* first = object->GetChannel(1, 0);
            QString text = deviceName;
            if (first) {
                text = deviceName + QStringLiteral(": ") + QString::fromStdString(first->GetName());
                first->Release();
            }
            // Each object obtained from GetDevice or GetChannel is released on every path out,
            // including the early return.
            object->Release();
            return text;
        }
        object->Release();
    }
    // Stream type 0 on these device types is shown by the device name alone, without a channel.
    if (chnl.nStreamType == 0 && type >= 2 && type <= 5)
        return deviceName;
    QString channelName;
    for (const int64_t key : device.m_channelIds) {
        MeridLogic::ChannelRecord record;
        if (devices->GetChannel(key, record) == 0 && record.m_number == number) {
            channelName = QString::fromStdString(record.m_name);
            break;
        }
    }
    // If no channel has this number, the text ends after the colon.
    return deviceName + QStringLiteral(": ") + channelName;
}

QVariant QChnlModel::PresetChoices(const ChnlInfo_t& chnl) const
{
    if (chnl.nStreamType == -2 || chnl.nStreamType == 0)
        return QVariant();
    QStringList choices;
    choices << tr("None");
    for (int preset = 1; preset <= MaxPreset; ++preset)
        choices << QStringLiteral("%1").arg(preset);
    // The last entry is the current value, not a further choice: for preset 5 the list ends with a
    // second 5. Code that reads the list must treat its end that way.
    choices << (chnl.nPrePosition < 0 ? tr("None") : QStringLiteral("%1").arg(chnl.nPrePosition));
    return choices;
}

QVariant QChnlModel::StreamChoices(const ChnlInfo_t& chnl) const
{
    int64_t deviceId = -1;
    int number = 0;
    // An invalid QVariant means that there is nothing to choose, which makes the cell read-only
    // through flags.
    if (chnl.nStreamType == -2 || !ParseCameraId(chnl.strChnlId, deviceId, number))
        return QVariant();
    MeridLogic::IDeviceManager* devices = Devices();
    if (!devices)
        return QVariant();
    const int type = devices->GetDeviceType(deviceId);
    QList<int> codes;
    if (type == 0 || type == 19)
        return QVariant();
    if (type >= 2 && type <= 5) {
        if (chnl.nStreamType == 0)
            return QVariant();
        codes << 1 << 2;
    } else if (type == 1) {
        codes << 1 << 2;
        if (MeridLogic::IDevice* object = devices->GetDevice(deviceId)) {
            const auto* camera = dynamic_cast<const MeridLogic::IDeviceIPC*>(object);
            // The second assist stream is offered only if the device is an IDeviceIPC reporting
            // more than one; a failed cast gives null and skips it.
            if (camera && camera->GetAssistStreamCount() > 1)
                codes << 3;
            object->Release();
        }
    }
    if (codes.isEmpty())
        return QVariant();
    QStringList choices;
    for (const int code : codes)
        choices << StreamTypeText(code);
    // As in PresetChoices, the current value closes the list, even when it is already among the
    // choices.
    choices << StreamTypeText(chnl.nStreamType);
    return choices;
}

QModelIndex QChnlModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int QChnlModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return (parent.isValid() || !m_list) ? 0 : m_list->size();
}

int QChnlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QChnlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return QVariant();
    const ChnlInfo_t& chnl = m_list->at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ColNo:
            return QStringLiteral("%1").arg(index.row() + 1);
        case ColName:
            return ChannelNameText(chnl);
        case ColPreset:
            return chnl.nPrePosition < 0 ? tr("None") : QStringLiteral("%1").arg(chnl.nPrePosition);
        case ColTimeSpan:
            return QStringLiteral("%1s").arg(chnl.nTimeSpan);
        case ColStreamType:
            return StreamTypeText(chnl.nStreamType);
        default:
            return QVariant();
        }
    case Qt::EditRole:
        if (column == ColPreset)
            return PresetChoices(chnl);
        if (column == ColTimeSpan)
            return chnl.nTimeSpan;
        if (column == ColStreamType)
            return StreamChoices(chnl);
        return QVariant();
    case Qt::TextAlignmentRole:
        return kCentred;
    case Qt::ToolTipRole:
        if (column == ColTimeSpan)
            return QStringLiteral("%1").arg(MinTimeSpan) + QStringLiteral(" - ") + QStringLiteral("%1").arg(MaxTimeSpan)
                   + QStringLiteral("S");
        return QVariant();
    case RawValueRole:
        if (column == ColName)
            return QString::fromStdString(chnl.strChnlId);
        if (column == ColPreset)
            return chnl.nPrePosition;
        if (column == ColTimeSpan)
            return chnl.nStreamType;
        return QVariant();
    default:
        return QVariant();
    }
}

bool QChnlModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !IsRow(index.row()))
        return false;
    ChnlInfo_t& chnl = (*m_list)[index.row()];
    switch (index.column()) {
    case ColPreset: {
        bool ok = false;
        const int preset = value.toString().toInt(&ok);
        // "None" is not a number and so becomes -1, which data shows as "None" again; "12" becomes
        // 12.
        chnl.nPrePosition = ok ? preset : -1;
        break;
    }
    case ColTimeSpan:
        chnl.nTimeSpan = value.toInt();
        break;
    case ColStreamType:
        chnl.nStreamType = StreamTypeOfText(value.toString());
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant QChnlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return kCentred;
        if (role == Qt::DisplayRole) {
            switch (section) {
            case ColNo:
                return tr("No.");
            case ColName:
                return tr("Channel Name");
            case ColPreset:
                return tr("Preset");
            case ColTimeSpan:
                return tr("Stay Time");
            case ColStreamType:
                return tr("Stream Type");
            case ColOperation:
                return tr("Operation");
            default:
                break;
            }
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QChnlModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (!IsRow(row) || count < 1 || parent.isValid())
        return false;
    // Cuts the range at the end of the list: row 3 with count 5 in a list of 4 gives last = 3. The
    // erase below takes an exclusive end, hence last + 1.
    const int last = qMin(row + count, m_list->size()) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    m_list->erase(m_list->begin() + row, m_list->begin() + last + 1);
    endRemoveRows();
    return true;
}

Qt::ItemFlags QChnlModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int column = index.column();
    // The stay time always has an edit value; preset and stream cells depend on the row's stream
    // type and, for streams, on its device.
    if (column >= ColPreset && column <= ColStreamType && data(index, Qt::EditRole).isValid())
        result |= Qt::ItemIsEditable;
    return result;
}
