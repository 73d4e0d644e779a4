#include "View/MainForm/qrecoversubwnd.h"

#include <QDataStream>
#include <QFile>

#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/vudevefunc.h"
#include "os/oswholefile.h"

QMultiMap<int, QRecoverMainWnd> g_recoverWndMap;
QString g_recoverVersion;

namespace {

const char kLayoutVersion[] = "1.0";

// More windows or tabs than a workstation ever shows, and coordinates beyond any screen: a file with such
// values is damaged and nothing of it is restored.
constexpr quint32 kMaxWindows = 64;
constexpr qint32 kMaxTabs = 64;
constexpr qint64 kMaxCoordinate = 1 << 20;

// Registered before main, so a tab record can be re-created from the class name in the file.
[[maybe_unused]] const bool s_baseRegistered = RegisterCreator<QRecoverSubWndBase>(QStringLiteral("QRecoverSubWndBase"));
[[maybe_unused]] const bool s_realRegistered = RegisterCreator<QRecoverSubWndReal>(QStringLiteral("QRecoverSubWndReal"));

bool StreamOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

void WriteMainWnd(QDataStream& stream, const QRecoverMainWnd& wnd)
{
    stream << wnd.isMaximized << wnd.wndIndex << wnd.wndRect << qint32(wnd.subWndMap.size());
    for (auto it = wnd.subWndMap.cbegin(); it != wnd.subWndMap.cend(); ++it) {
        const QRecoverSubWndBase* record = it.value();
        stream << (record != nullptr ? record->className : QByteArray());
        if (record != nullptr)
            record->Serialize(stream);
    }
}

void DeleteTabs(QRecoverMainWnd& wnd)
{
    qDeleteAll(wnd.subWndMap);
    wnd.subWndMap.clear();
}

void DeleteAllWindows()
{
    for (auto it = g_recoverWndMap.begin(); it != g_recoverWndMap.end(); ++it)
        DeleteTabs(it.value());
    g_recoverWndMap.clear();
}

void MarkDamaged(QDataStream& stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

// Edges and size within reach of a screen, computed wide: the stored corners may be anything.
bool RectInRange(const QRect& rect)
{
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    return qAbs(qint64(rect.left())) <= kMaxCoordinate && qAbs(qint64(rect.top())) <= kMaxCoordinate
        && width >= 0 && width <= kMaxCoordinate && height >= 0 && height <= kMaxCoordinate;
}

bool ReadMainWnd(QDataStream& stream, QRecoverMainWnd& wnd)
{
    qint32 tabCount = 0;
    stream >> wnd.isMaximized >> wnd.wndIndex >> wnd.wndRect >> tabCount;
    if (StreamOk(stream)
        && (tabCount > kMaxTabs || wnd.wndIndex < 0 || quint32(wnd.wndIndex) >= kMaxWindows
            || !RectInRange(wnd.wndRect)))
        MarkDamaged(stream);
    // A count below zero is a window without tabs, as zero is; the records that follow start right here.
    for (qint32 i = 0; i < tabCount && StreamOk(stream); ++i) {
        QByteArray name;
        stream >> name;
        QCreator* creator = GetCreatorMap().value(QString::fromLatin1(name), nullptr);
        if (creator == nullptr) {
            // Its length is not in the file, so nothing after an unknown record can be trusted.
            stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        QRecoverSubWndBase* record = creator->Create();
        record->Deserialize(stream);
        if (StreamOk(stream) && (record->tabPos < 0 || record->tabPos >= kMaxTabs))
            MarkDamaged(stream);
        if (!StreamOk(stream)) {
            delete record;
            break;
        }
        delete wnd.subWndMap.value(record->tabPos, nullptr);
        wnd.subWndMap.insert(record->tabPos, record);
    }
    return StreamOk(stream);
}

} // namespace

QTalUIEvent* QRecoverSubWndBase::RecoverRequest(QEvent* event)
{
    if (event->type() != QTalUIEvent::EventType)
        return nullptr;
    auto* uiEvent = static_cast<QTalUIEvent*>(event);
    if (uiEvent->m_code != UIEVENT_RECOVER_RECORD || UIEventPointer<UIEVENT_RECOVER_RECORD>(*uiEvent) == nullptr)
        return nullptr;
    return uiEvent;
}

void QRecoverSubWndBase::AnswerRequest(QTalUIEvent* request, int moduleIndex, bool isActive)
{
    *UIEventPointer<UIEVENT_RECOVER_RECORD>(*request) = new QRecoverSubWndBase(
        UIEventValue<UIEVENT_RECOVER_RECORD>(*request), moduleIndex, QByteArrayLiteral("QRecoverSubWndBase"), isActive);
}

QRecoverSubWndBase::QRecoverSubWndBase(int tabPos, int moduleIndex, const QByteArray& className, bool isActive)
    : tabPos(tabPos), moduleIndex(moduleIndex), className(className), isActive(isActive)
{
}

void QRecoverSubWndBase::Serialize(QDataStream& stream) const
{
    stream << tabPos << className << moduleIndex << isActive;
}

void QRecoverSubWndBase::Deserialize(QDataStream& stream)
{
    stream >> tabPos >> className >> moduleIndex >> isActive;
}

QRecoverSubWndReal::QRecoverSubWndReal()
{
}

QRecoverSubWndReal::QRecoverSubWndReal(int tabPos, int moduleIndex, const QByteArray& className, bool isActive)
    : QRecoverSubWndBase(tabPos, moduleIndex, className, isActive)
{
}

void QRecoverSubWndReal::Serialize(QDataStream& stream) const
{
    QRecoverSubWndBase::Serialize(stream);
    stream << qint32(splitInfo.col) << qint32(splitInfo.row) << qint32(splitInfo.count);
    const int cells = qBound(0, splitInfo.row * splitInfo.col, int(SplitInfo_t::MaxWindows));
    for (int i = 0; i < cells; ++i) {
        const SplitWndInfo_t& cell = splitInfo.wnds[i];
        stream << cell.enable << qint32(cell.combine) << qint32(cell.x1) << qint32(cell.x2) << qint32(cell.y1)
               << qint32(cell.y2) << wndScaleTypes[i];
    }
    stream << isTourRunning << quint32(openChannelMap.size());
    for (auto it = openChannelMap.cend(); it != openChannelMap.cbegin();) {
        --it;
        stream << qint32(it.key()) << it.value().channelId << it.value().emapId << it.value().streamType;
    }
}

void QRecoverSubWndReal::Deserialize(QDataStream& stream)
{
    QRecoverSubWndBase::Deserialize(stream);
    qint32 col = 0;
    qint32 row = 0;
    qint32 count = 0;
    stream >> col >> row >> count;
    if (!StreamOk(stream))
        return;
    if (col < 0 || row < 0 || qint64(row) * col > SplitInfo_t::MaxWindows || count < 0
        || count > SplitInfo_t::MaxWindows) {
        // More cells than a layout can hold: the file is damaged.
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    splitInfo.col = col;
    splitInfo.row = row;
    splitInfo.count = count;
    for (int i = 0; i < row * col; ++i) {
        SplitWndInfo_t& cell = splitInfo.wnds[i];
        qint32 combine = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        stream >> cell.enable >> combine >> x1 >> x2 >> y1 >> y2 >> wndScaleTypes[i];
        cell.combine = combine;
        cell.x1 = x1;
        cell.x2 = x2;
        cell.y1 = y1;
        cell.y2 = y2;
    }
    stream >> isTourRunning;

    openChannelMap.clear();
    quint32 entries = 0;
    stream >> entries;
    if (entries > quint32(SplitInfo_t::MaxWindows))
        stream.setStatus(QDataStream::ReadCorruptData);
    const bool current = g_recoverVersion == QLatin1String(kLayoutVersion);
    for (quint32 i = 0; i < entries && StreamOk(stream); ++i) {
        qint32 window = 0;
        RecoverChannelInfo info;
        stream >> window >> info.channelId;
        if (current) {
            stream >> info.emapId >> info.streamType;
        } else {
            info.emapId = 1;
            info.streamType = 0;
        }
        if (StreamOk(stream) && (window < 0 || window >= SplitInfo_t::MaxWindows))
            stream.setStatus(QDataStream::ReadCorruptData);
        if (StreamOk(stream))
            openChannelMap.insert(window, info);
    }
    if (!StreamOk(stream))
        openChannelMap.clear();
}

QMap<QString, QCreator*>& GetCreatorMap()
{
    // The registry owns its creators for the life of the process.
    struct OwningCreatorMap : QMap<QString, QCreator*> {
        ~OwningCreatorMap() { qDeleteAll(*this); }
    };
    static OwningCreatorMap s_creators;
    return s_creators;
}

QString WindowLayoutFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/WinRecover.dat");
}

void ClearWindowLayout()
{
    DeleteAllWindows();
    g_recoverVersion.clear();
}

void RecordMainWnd(int wndIndex, bool isMaximized, const QRect& wndRect)
{
    auto it = g_recoverWndMap.find(wndIndex);
    if (it != g_recoverWndMap.end()) {
        it->isMaximized = isMaximized;
        it->wndRect = wndRect;
        return;
    }
    QRecoverMainWnd wnd;
    wnd.isMaximized = isMaximized;
    wnd.wndIndex = wndIndex;
    wnd.wndRect = wndRect;
    g_recoverWndMap.insert(wndIndex, wnd);
}

void RecordSubWnd(int wndIndex, int tabPos, QRecoverSubWndBase* record)
{
    auto it = g_recoverWndMap.find(wndIndex);
    if (it == g_recoverWndMap.end()) {
        // Ownership came with the call: a record with nowhere to go is not leaked.
        delete record;
        return;
    }
    QRecoverSubWndBase* old = it->subWndMap.value(tabPos, nullptr);
    if (old != record)
        delete old;
    it->subWndMap.insert(tabPos, record);
}

bool WriteWindowLayoutFile(const QString& path)
{
    Os::WholeFile file(path);
    if (!file.Open())
        return false;
    for (auto it = g_recoverWndMap.begin(); it != g_recoverWndMap.end();) {
        if (it->subWndMap.isEmpty())
            it = g_recoverWndMap.erase(it);
        else
            ++it;
    }
    QDataStream stream(&file);
    stream << QString::fromLatin1(kLayoutVersion) << quint32(g_recoverWndMap.size());
    for (auto it = g_recoverWndMap.cend(); it != g_recoverWndMap.cbegin();) {
        --it;
        stream << qint32(it.key());
        WriteMainWnd(stream, it.value());
    }
    const bool written = stream.status() == QDataStream::Ok && file.Commit();
    ClearWindowLayout();
    return written;
}

bool ReadWindowLayoutFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    stream >> g_recoverVersion;
    DeleteAllWindows();

    quint32 count = 0;
    stream >> count;
    if (count > kMaxWindows)
        MarkDamaged(stream);
    for (quint32 i = 0; i < count && StreamOk(stream); ++i) {
        qint32 key = 0;
        stream >> key;
        QRecoverMainWnd wnd;
        const bool good = ReadMainWnd(stream, wnd);
        if (!good) {
            DeleteTabs(wnd);
            break;
        }
        g_recoverWndMap.insert(key, wnd);
    }
    if (!StreamOk(stream)) {
        DeleteAllWindows();
        return false;
    }
    return true;
}

void LoadWindowLayout()
{
    ClearWindowLayout();
    const QSystem* system = QSystem::GetInstance();
    if (system->m_SystemConfig.InitialPage == 0 && !system->m_SystemConfig.IsResumePre)
        return;
    ReadWindowLayoutFile(WindowLayoutFilePath());
}

void SaveWindowLayout()
{
    WriteWindowLayoutFile(WindowLayoutFilePath());
}
