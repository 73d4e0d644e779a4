/*
 * Edits one map at a time on top of the parent page. LoadMap takes the map's record from the
 * register and ReadMapFile fills the canvas from its file; on the way out SaveOpenMap creates,
 * renames and deletes child maps to match the markers, then writes the file. Child maps are
 * created by request: SaveOpenMap waits in a local event loop while ResponseEvent passes each
 * answer by queued signal to onSignalMissionFinished, which links the marker. m_mapRead is the
 * guard between the two halves: a map not read whole is never written back by SaveOpenMap.
 */
#include "Emap/qtemapeditdlg.h"

#include <set>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "Emap/emapeditview.h"
#include "Emap/emapoperationright.h"
#include "Emap/emapfile.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/listparentemap.h"
#include "Emap/mapmarker.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxslider.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "qtalclientapp.h"
#include "os/oswholefile.h"

namespace {
constexpr int kAlarmHostType = 15;
// A map with this many maps above it takes no hot zone of its own.
constexpr int kMaxAncestors = 3;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// False when there is no device logic or the register does not return the map; callers use the
// record only after true.
bool GetMap(qint64 mapId, MeridLogic::EmapInfo_t& map)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices != nullptr && devices->GetEmapInfo(mapId, map) == 0;
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

PixmapButtonEx* MakeToolButton(QWidget* parent, const char* objectName, const QString& strip, const QString& tip)
{
    auto* button = new PixmapButtonEx(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(18, 18);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none}"));
    button->setIconSize(QSize(24, 24));
    button->SetPixmapStrip(strip, 4);
    button->setToolTip(tip);
    button->setText(QString());
    return button;
}
} // namespace

// The order matters: SetupForm makes the widgets the rest works on, and the scene must be on the
// view before LoadMap, because ReadMapFile draws into it. The slider is connected after the load,
// so the first opacity reaches the items from ReadMapFile alone.
QtEmapEditDLG::QtEmapEditDLG(qint64 mapId, QWidget* parent) : QFrame(parent), m_mapId(mapId)
{
    SetupForm();
    m_view->SetMapId(mapId);

    MeridLogic::IDeviceManager* devices = Devices();
    m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_tree->HideNodeEmap(true);
    // The tree lists what a map can hold: cameras, alarm inputs and doors.
    for (int kind : {MeridLogic::ChannelVideo, MeridLogic::ChannelAlarmInput, MeridLogic::ChannelDoor})
        m_tree->AddChannelWhiteList(kind);
    if (devices != nullptr) {
        m_model = new MeridModel::ACSGroupTreeModel(devices, 1, this);
        m_model->SetExpandInterface(TalClientApp().m_pACSTreeModelExpand);
        m_tree->SetDeviceManager(devices);
        m_tree->SetModel(m_model);
    }
    m_tree->SetDragDropMode(1);
    OnDealAlarmhostTree();

    connect(m_returnButton, &QPushButton::clicked, this, &QtEmapEditDLG::onReturnToView);
    connect(m_saveButton, &QPushButton::clicked, this, &QtEmapEditDLG::onSaveEmap);
    connect(m_addMarkerButton, &QPushButton::clicked, this, &QtEmapEditDLG::onNewMarker);
    connect(m_editMapButton, &QPushButton::clicked, this, &QtEmapEditDLG::onResetEmap);
    // Saving happens only when the operator leaves a map.
    m_saveButton->hide();

    if (parent != nullptr) {
        // The editor is not in a layout of its parent; eventFilter keeps it at the parent's size
        // from here on.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }

    m_scene = new EMapScene(this);
    m_scene->SetBackground(QPixmap());
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view->setScene(m_scene);
    connect(m_view->ParentStrip(), &listParentEmap::gotoParent, this, [this](qint64 id) { onGotoMap(id, true); });

    LoadMap(mapId, true);
    // Fitted once the frame has its size.
    QTimer::singleShot(0, this, &QtEmapEditDLG::autoFit);

    if (devices != nullptr)
        devices->AddObserver(this);
    // Entering a marker can load another map, which clears the markers. Queued, that happens after
    // the emitting call has returned.
    connect(m_view, &EmapEditView::enterMarker, this, &QtEmapEditDLG::onEnterMarker, Qt::QueuedConnection);
    connect(m_slider, &QSlider::valueChanged, this, &QtEmapEditDLG::onOpacityChanged);
    // ResponseEvent can run outside the GUI thread, while the slot changes markers. Queued
    // delivery also means that an answer arriving before CreateEmap has returned is handled only
    // after SaveOpenMap has noted its request.
    connect(this, &QtEmapEditDLG::SignalMissionFinished, this, &QtEmapEditDLG::onSignalMissionFinished,
            Qt::QueuedConnection);
    connect(this, &QtEmapEditDLG::SignalDealAlarmhostTree, this, &QtEmapEditDLG::OnDealAlarmhostTree);
    m_slider->SetHideNum(true);
}

QtEmapEditDLG::~QtEmapEditDLG()
{
    // Undoes the AddObserver of the constructor before the items are cleared, since events end in
    // slots that use the canvas.
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->RemoveObserver(this);
    // The canvas owns its items; they go before the scene they stand on.
    m_view->ClearItems();
}

// Builds the device tree on the left and the tool strip above the canvas on the right. It sets the
// widget members and connects nothing; the constructor does that.
void QtEmapEditDLG::SetupForm()
{
    setObjectName(QStringLiteral("QtEmapEditDLG"));
    resize(891, 652);
    setWindowTitle(QStringLiteral("QtEmapEditDLG"));
    setAutoFillBackground(true);

    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 5, 1, 5);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    frame->setStyleSheet(QStringLiteral("QWidget#frame{border:1px solid #242528}"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(0);
    auto* treeLayout = new QVBoxLayout(frame);
    treeLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    treeLayout->setSpacing(6);
    treeLayout->setContentsMargins(3, 0, 3, 0);
    // The operator drags from it only what the operator may see in live view.
    m_tree = new GroupTreeWithChannelRight(frame, 0);
    m_tree->setObjectName(QStringLiteral("treeCtrl"));
    m_tree->setFixedWidth(190);
    treeLayout->addWidget(m_tree);
    outer->addWidget(frame);

    auto* right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(6);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("widget_3"));
    strip->setFixedHeight(24);
    strip->setSizeIncrement(2, 0);
    auto* tools = new QHBoxLayout(strip);
    tools->setObjectName(QStringLiteral("horizontalLayout_2"));
    tools->setSpacing(6);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_returnButton = MakeToolButton(strip, "pushButton_return", QStringLiteral("./Skin/theme1/real/ptz/back.png"),
                                    tr("Return"));
    tools->addWidget(m_returnButton);
    tools->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_saveButton = MakeToolButton(strip, "pushButton_save", QStringLiteral("./Skin/theme1/real/save_view.png"),
                                  tr("Save"));
    tools->addWidget(m_saveButton);
    m_addMarkerButton = MakeToolButton(strip, "pushButton_addMarker",
                                       QStringLiteral("./Skin/theme1/real/add_area.png"), tr("New area"));
    tools->addWidget(m_addMarkerButton);
    m_editMapButton = MakeToolButton(strip, "pushButton_editmap", QStringLiteral("./Skin/theme1/real/edit_map.png"),
                                     tr("Edit map"));
    tools->addWidget(m_editMapButton);
    tools->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* label = new QLabel(tr("Opacity"), strip);
    label->setObjectName(QStringLiteral("label"));
    tools->addWidget(label);
    m_slider = new LXGUI::LXSlider(Qt::Horizontal, strip);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_slider->setFixedWidth(120);
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(2);
    // The slider runs against the item opacity: 30 here stands for 0.70, see onOpacityChanged.
    m_slider->setValue(30);
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{border:none;border-radius:3px;height:6px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #777777,stop:1 #dddddd);margin:6px 0 2px 0;}"
        "QSlider::handle:horizontal{width:7px;margin:-3px 0 -3px 0;image:url(Skin/theme1/Emap/slide_block.png);}"));
    tools->addWidget(m_slider);
    right->addWidget(strip);

    m_view = new EmapEditView(this);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    right->addWidget(m_view);
    outer->addLayout(right);
}

// Returns false when the register lacks the map or its file does not open. On a move to another
// map nothing has changed by then, so the present map stays open. In the constructor there is no
// map to stay on: name and picture path are taken from the register first, and the editor stands
// empty with m_mapRead false. A file read only in part still returns true.
bool QtEmapEditDLG::LoadMap(qint64 mapId, bool fromConstructor)
{
    MeridLogic::EmapInfo_t map;
    if (!GetMap(mapId, map))
        return false;
    if (fromConstructor) {
        m_name = Text(map.m_name);
        m_picturePath = Text(map.m_picturePath);
    }
    QFile file(EmapStoredPath(map.m_mapPath));
    if (!file.open(QIODevice::ReadOnly)) {
        if (fromConstructor) {
            m_mapRead = false;
            // Told once the editor stands over its page.
            QTimer::singleShot(0, this, &QtEmapEditDLG::TellMapUnread);
        }
        return false;
    }
    // Taken only now, so a failed move keeps the name and picture of the map still shown.
    if (!fromConstructor) {
        m_name = Text(map.m_name);
        m_picturePath = Text(map.m_picturePath);
    }

    QList<EmapParentEntry> parents;
    qint64 parentId = map.m_parentId;
    std::set<qint64> seen;
    // Walks up to the top-level map, whose parent is -1. The set ends the walk if the register's
    // parents form a ring: 5, 9, 5 stops at the second 5. A parent the register does not know ends
    // it too.
    while (parentId != -1 && seen.insert(parentId).second) {
        MeridLogic::EmapInfo_t parent;
        if (!GetMap(parentId, parent))
            break;
        // Prepended, so the strip reads from the top down: for map 9 under 5 under 2 the list is
        // 2, 5.
        parents.prepend(EmapParentEntry{parent.m_id, Text(parent.m_picturePath)});
        parentId = parent.m_parentId;
    }
    listParentEmap* strip = m_view->ParentStrip();
    strip->SetParentMaps(parents);
    strip->setVisible(!parents.isEmpty());
    if (!fromConstructor)
        strip->AdjustGeometry(m_view->contentsRect());
    // Maps nest at most four levels deep.
    m_canAddHotZone = parents.size() < kMaxAncestors;

    m_mapId = mapId;
    m_view->SetMapId(mapId);
    const bool whole = ReadMapFile(&file);
    file.close();
    // The constructor leaves the fit to its timer, as the canvas has no final size there.
    if (!fromConstructor)
        autoFit();
    if (!whole) {
        if (fromConstructor)
            QTimer::singleShot(0, this, &QtEmapEditDLG::TellMapUnread);
        else
            TellMapUnread();
    }
    return true;
}

// Replaces all that is shown with the content of the device, and shows whatever part could be
// read. The result, also kept in m_mapRead, tells whether the file was read whole.
bool QtEmapEditDLG::ReadMapFile(QIODevice* device)
{
    m_view->ClearItems();
    m_scene->SetBackground(QPixmap());
    const EmapFileContent content = ReadEmapFile(device);
    // The map file names the picture: it is checked by its header before it is decoded, as when it was added.
    const QPixmap picture = QPixmap::fromImage(LoadEmapPicture(content.background));
    m_scene->SetBackground(picture);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view->centerOn(m_scene->sceneRect().center());
    // The file holds the opacity in percent. It is set here as well as through the slider, because
    // the slider sends no signal when its value does not change.
    m_view->SetItemOpacity(content.opacity / 100.0);
    for (const EmapFileChannel& c : content.channels) {
        // Only a name the operator gave is stored with an item; hasName keeps the two kinds apart
        // when WriteMapFile writes them again.
        if (c.hasName)
            m_view->AddNamedItem(c.deviceId, c.name, c.kind, c.channelNo, c.channelType, c.pos, c.start, c.span,
                                 c.length);
        else
            m_view->AddItem(c.deviceId, c.kind, c.channelNo, c.channelType, c.pos, c.start, c.span, c.length);
    }
    // The file gives a marker's map and place. Name and picture come from the register, so a
    // renamed child map shows its present name.
    for (const EmapFileMarker& m : content.markers) {
        MeridLogic::EmapInfo_t child;
        // A marker whose map is gone is dropped.
        if (GetMap(m.mapId, child))
            m_view->AddMarker(m.mapId, Text(child.m_name), Text(child.m_picturePath), m.pos);
    }
    // The picture named in the map file wins over the path LoadMap took from the register.
    // onResetEmap compares against this one to see whether the picture was changed.
    m_picturePath = content.background;
    m_view->SetMiniMapPixmap(picture);
    // An opacity of 70 puts the slider at 30. Once the slider is connected, onOpacityChanged then
    // sets the same 0.70 again.
    m_slider->setValue(100 - content.opacity);
    m_mapRead = content.whole;
    return content.whole;
}

void QtEmapEditDLG::TellMapUnread()
{
    MeridLogic::EmapInfo_t map;
    // If the register no longer has the map, the message is shown with an empty path.
    const QString path = GetMap(m_mapId, map) ? EmapStoredPath(map.m_mapPath) : QString();
    LXGUI::LXMessageBox::ShowInformation(
        this, QCoreApplication::translate("QObject", "Prompt"),
        tr("The map file %1 could not be read. The map is shown as far as it could be read and is not saved, so "
           "its file and its areas stay as they are.")
            .arg(QDir::toNativeSeparators(path)));
}

// Collects the canvas into the same structure that ReadMapFile takes apart, so a new field must be
// handled in both.
bool QtEmapEditDLG::WriteMapFile(QIODevice* device)
{
    EmapFileContent content;
    content.background = m_picturePath;
    content.opacity = static_cast<int>(m_view->GetOpacity() * 100);
    for (graphicsItems* item : m_view->Items()) {
        EmapFileChannel c;
        c.kind = item->GetKind();
        c.deviceId = item->GetDeviceId();
        c.channelNo = item->GetChannel();
        c.channelType = item->GetChannelType();
        c.hasName = item->IsCustomName();
        c.name = item->GetName();
        c.pos = item->GetPosition();
        item->GetViewAngle(c.length, c.start, c.span);
        content.channels.append(c);
    }
    // Name and picture of a marker are not written; SaveOpenMap puts a changed name into the
    // register instead.
    for (mapMarker* marker : m_view->Markers())
        content.markers.append(EmapFileMarker{marker->GetMapId(), marker->pos()});
    return WriteEmapFile(device, content);
}

void QtEmapEditDLG::RecordPositions()
{
    QDeviceToEmapInfoManager* store = TalClientApp().m_pDeviceToEmapInfoManager;
    if (store == nullptr)
        return;
    // The old entries of this map go first, so items taken off the map lose theirs. Then a channel
    // is added only if no map holds it: one recorded on map 3 stays there when map 7 is saved, and
    // one placed twice on this map is recorded once.
    store->RemoveMap(m_mapId);
    for (graphicsItems* item : m_view->Items()) {
        // A channel on several maps stays recorded on the first existing one.
        if (store->FindMapOfChannel(item->GetDeviceId(), item->GetChannel(), item->GetChannelType()) == -1)
            store->AddPosition(item->GetDeviceId(), item->GetChannel(), item->GetChannelType(), m_mapId);
    }
}

void QtEmapEditDLG::Notify(const QString& text)
{
    TalClientApp().AddNotification(QCoreApplication::translate("QObject", "Prompt"), text, 1);
}

void QtEmapEditDLG::autoFit()
{
    const QSizeF scene = m_scene->sceneRect().size();
    const QSize canvas = m_view->size();
    // Avoids a division by zero before the scene has a picture or the canvas a size.
    if (scene.isEmpty() || canvas.isEmpty())
        return;
    // The smaller ratio shows the whole map: a scene of 1600 x 1200 on a canvas of 800 x 450 gives
    // min(0.5, 0.375) = 0.375. The bounds win over the fit: 10000 x 8000 on the same canvas would
    // need about 0.056 and gets 0.14.
    double s = qMin(canvas.width() / scene.width(), canvas.height() / scene.height());
    s = qBound(0.14, s, 2.0);
    // Set, not multiplied, so any earlier zoom is replaced and repeated fits give the same scale.
    m_view->setTransform(QTransform::fromScale(s, s));
}

void QtEmapEditDLG::onOpacityChanged(int value)
{
    // Changes only the canvas; WriteMapFile reads the opacity back from there. At 100 the items
    // are fully transparent.
    m_view->SetItemOpacity((100 - value) / 100.0);
}

void QtEmapEditDLG::onSaveEmap()
{
    SaveOpenMap();
}

// The result says whether the operator may leave the map, not whether it was written. It is false
// only when a new marker has been left without its map, by a refused creation or by the time
// limit. An unread map, a refused right or a failed file write does not hold the operator back by
// itself.
bool QtEmapEditDLG::SaveOpenMap()
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || !GetMap(m_mapId, map))
        return true;
    if (!m_mapRead) {
        LXGUI::LXMessageBox::ShowInformation(
            this, QCoreApplication::translate("QObject", "Prompt"),
            tr("The map file could not be read, so the map is not saved: its file and its areas stay as they are."));
        return true;
    }
    // The editor opens only for an operator who may change maps; the right is asked again before anything
    // of the map is written.
    if (!EmapOperationRight::MayChangeMap(this, EmapOperationRight::MapChange::Modify, QString::fromStdString(map.m_name)))
        return true;
    // A working copy of the register's child maps. Every child that still has a marker is struck
    // off below, and what remains has lost its hot zone.
    std::set<int64_t> children = map.m_children;
    EmapMissionMap.clear();
    bool creationRefused = false;
    bool registerRefused = false;
    for (mapMarker* marker : m_view->Markers()) {
        const qint64 linked = marker->GetMapId();
        if (linked == -1) {
            // Only the request number comes back here; the new map's id follows in an
            // EventEmapAdded answer.
            const int request = CreateEmap(marker->GetName(), marker->GetPicturePath(), m_mapId, 1, 1);
            // A refused creation has no answer to wait for: the marker stays unlinked.
            if (request == -1)
                creationRefused = true;
            else
                EmapMissionMap.insert(request, marker);
        } else if (children.erase(linked) > 0) {
            // The erase in the condition has struck this child off the list. The register is
            // written only when the name differs, and a second marker on the same child finds
            // nothing to erase and is passed over.
            MeridLogic::EmapInfo_t child;
            if (GetMap(linked, child) && Text(child.m_name) != marker->GetName()
                && devices->SaveEmapInfo(linked, Utf8(marker->GetName()), child.m_mapPath, child.m_picturePath) != 0)
                registerRefused = true;
        }
    }
    // With children 11, 12 and 13 and markers on 11 and 13, only 12 is left here.
    for (const int64_t orphan : children) {
        if (!DeleteEmapTree(orphan))
            registerRefused = true;
    }

    bool timedOut = false;
    if (!EmapMissionMap.isEmpty()) {
        MyWait wait(this, true);
        wait.setGeometry(rect());
        wait.StartWait();
        // The answers are queued signals, so they are delivered only while an event loop runs. The
        // loop ends with the last answer or at the time limit, whichever comes first.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        // The lambda holds references to locals of this block. The timer and the loop are locals
        // too, so the connection ends with them.
        connect(&limit, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        // No answer can slip by between the requests and this line, since queued ones wait for the
        // loop.
        connect(this, &QtEmapEditDLG::AllMissionFinished, &loop, &QEventLoop::quit);
        limit.start(m_missionTimeoutMs);
        loop.exec();
        wait.StopWait();
        // Unanswered requests: a late answer may still link its marker.
        for (auto it = EmapMissionMap.cbegin(); it != EmapMissionMap.cend(); ++it)
            m_lateMissions.insert(it.key(), it.value());
        // Emptied so that an answer coming after this takes the late branch of
        // onSignalMissionFinished.
        EmapMissionMap.clear();
    }
    // Register refusals are reported below but not counted here: they concern maps that exist
    // already.
    const bool allLinked = !creationRefused && !timedOut;
    if (!allLinked)
        Notify(tr("A new area could not get its map; it stays on the map and is created at the next save."));

    // Written after the wait, so that the markers go into the file with the ids they were just
    // given.
    Os::WholeFile file(EmapStoredPath(map.m_mapPath));
    if (!file.Open() || !WriteMapFile(&file) || !file.Commit()) {
        // The previous file stays whole; the register and the position store keep what matches it.
        Notify(tr("The map could not be saved."));
        return allLinked;
    }
    // Only after the commit, so the recorded positions match the stored file.
    RecordPositions();
    if (devices->SaveEmapInfo(m_mapId, map.m_name, map.m_mapPath, map.m_picturePath) != 0)
        registerRefused = true;
    if (registerRefused)
        Notify(RegisterRefusedText());
    return allLinked;
}

QString QtEmapEditDLG::RegisterRefusedText()
{
    return tr("The map list could not be saved: areas renamed or removed on this map keep the names and maps "
              "they had. Check that the configuration folder can be written, then save again.");
}

// Passes on every added map, including those this editor did not ask for; onSignalMissionFinished
// drops the request numbers it does not know.
int QtEmapEditDLG::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventEmapAdded) {
        const auto* map = static_cast<const MeridLogic::EmapEvent*>(event);
        emit SignalMissionFinished(event->m_requestId, map->m_mapId);
    }
    return 0;
}

int QtEmapEditDLG::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceInfoChanged)
        return 0;
    const auto* info = static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event);
    MeridLogic::IDeviceManager* devices = Devices();
    // Other device types do not affect what OnDealAlarmhostTree hides. The signal carries the call
    // to the editor's own thread if the event came on another.
    if (devices != nullptr && devices->GetDeviceType(info->m_deviceId) == kAlarmHostType)
        emit SignalDealAlarmhostTree();
    return 0;
}

void QtEmapEditDLG::onSignalMissionFinished(qint64 request, qint64 mapId)
{
    if (EmapMissionMap.contains(request)) {
        // Taken out whether or not the marker still exists: the QPointer is null once the marker
        // is deleted, but the answer must still count, or the wait would run to its limit.
        QPointer<mapMarker> marker = EmapMissionMap.take(request);
        if (marker != nullptr)
            marker->SetMapId(mapId);
        // The last answer ends the loop in SaveOpenMap.
        if (EmapMissionMap.isEmpty())
            emit AllMissionFinished();
        return;
    }
    if (m_lateMissions.contains(request)) {
        QPointer<mapMarker> marker = m_lateMissions.take(request);
        // By now the operator may have removed the marker or opened another map, so it must still
        // be among the markers of the canvas. If it is, it is linked in memory and its id reaches
        // the file with the next save.
        if (marker != nullptr && m_view->Markers().contains(marker.data()))
            marker->SetMapId(mapId);
        else if (!DeleteEmapTree(mapId))   // its hot zone is gone: the map would hang unreachable
            Notify(RegisterRefusedText());
    }
}

void QtEmapEditDLG::onEnterMarker(mapMarker* marker)
{
    // SaveOpenMap can run an event loop in which the marker is deleted, so afterwards it is
    // reached only through the guard.
    QPointer<mapMarker> guard(marker);
    if (marker == nullptr || !m_view->Markers().contains(marker))
        return;
    if (marker->GetMapId() != -1) {
        onGotoMap(marker->GetMapId(), true);
        return;
    }
    // Saving is what gives a new marker its map. Whether it can be entered is then read from its
    // own id, and the move passes save as false because the save has just been made.
    SaveOpenMap();
    if (guard != nullptr && guard->GetMapId() != -1)
        onGotoMap(guard->GetMapId(), false);
}

void QtEmapEditDLG::onGotoMap(qint64 id, bool save)
{
    // A new hot zone without its map would be lost with the map: the operator stays on it.
    if (save && !SaveOpenMap())
        return;
    // With id -1 the call only saves. If the target cannot be loaded, the present map stays open.
    if (id != -1)
        LoadMap(id, false);
}

void QtEmapEditDLG::onReturnToView()
{
    if (!SaveOpenMap())
        return;
    // The cast gives null under any other kind of parent, and the bar is then left alone.
    if (auto* page = qobject_cast<QRealMonitorDlg*>(parentWidget()))
        page->SetSliceBarVisible(true);
    close();
    // Deferred, because this slot runs inside the click of a button the editor owns.
    deleteLater();
}

void QtEmapEditDLG::onNewMarker()
{
    if (!m_canAddHotZone) {
        Notify(tr("Can not add a hot zone in the third stage hot zone."));
        return;
    }
    AddNewMapDLG dialog(this);
    dialog.SetAreaMode();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The id -1 marks the marker as new, and the next save requests its map. It starts in the
    // middle of the scene, from where it can be moved.
    m_view->AddMarker(-1, dialog.GetName(), dialog.GetPicturePath(), m_view->sceneRect().center());
}

// With the picture path unchanged this only renames the map in the register. Another picture
// starts the map afresh: its items, hot zones and child maps go, and its opacity becomes 70.
void QtEmapEditDLG::onResetEmap()
{
    AddNewMapDLG dialog(m_name, m_picturePath, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || !GetMap(m_mapId, map))
        return;
    const QString name = dialog.GetName();
    const QString picturePath = dialog.GetPicturePath();
    if (picturePath == m_picturePath) {
        if (devices->SaveEmapInfo(m_mapId, Utf8(name), map.m_mapPath, Utf8(m_picturePath)) != 0) {
            Notify(tr("The map could not be changed."));
            return;
        }
        m_name = name;
        return;
    }
    if (LXGUI::LXMessageBox::ShowInformation(
            this, QCoreApplication::translate("QObject", "Prompt"),
            tr("This will result in the loss of all the device information, sure to continue?"), 1024 | 8192) !=
        1024)
        return;

    // The picture is saved under a path not yet in use, so the old one remains until the change is
    // complete.
    const QImage picture = dialog.GetPicture();  // decoded once, by the dialog
    const QString target = NextFreeEmapPicturePath();
    // The new picture and the new map file are stored before anything of the old map goes, so a failure
    // at any step leaves the stored map as it was.
    if (picture.isNull() || target.isEmpty() || !picture.save(target, "PNG")) {
        QFile::remove(target);
        Notify(tr("The map could not be changed."));
        return;
    }
    // Read again because the dialogs ran event loops in which the register may have changed. This
    // record also supplies the values for undoing the change and the children to delete.
    MeridLogic::EmapInfo_t current;
    Os::WholeFile file(EmapStoredPath(map.m_mapPath));
    EmapFileContent fresh;
    fresh.background = target;
    fresh.opacity = 70;
    // Checked from left to right, stopping at the first failure. The register comes last, so if it
    // refuses, only the uncommitted file and the new picture have to be dropped.
    if (!GetMap(m_mapId, current) || !file.Open() || !WriteEmapFile(&file, fresh) ||
        devices->SaveEmapInfo(m_mapId, Utf8(name), current.m_mapPath, Utf8(target)) != 0) {
        file.Drop();
        QFile::remove(target);
        Notify(tr("The map could not be changed."));
        return;
    }
    if (!file.Commit()) {
        // The register already names the new picture while the old file is still in place, so the
        // earlier name and paths are put back.
        devices->SaveEmapInfo(m_mapId, current.m_name, current.m_mapPath, current.m_picturePath);
        QFile::remove(target);
        Notify(tr("The map could not be changed."));
        return;
    }
    const QString oldPicture = Text(current.m_picturePath);
    // Only a picture in the map directory is deleted; one used from elsewhere on the disk stays
    // where it is.
    if (oldPicture != target && IsFileInEmapDirectory(oldPicture))
        QFile::remove(oldPicture);
    m_name = name;
    m_picturePath = target;
    // The new file has no markers, so nothing would lead to these maps any more.
    for (const int64_t child : current.m_children)
        DeleteEmapTree(child);

    // Reading the stored file back brings the canvas, slider, small map and m_mapRead into line
    // with it in one pass.
    QFile reread(EmapStoredPath(current.m_mapPath));
    bool whole = false;
    if (reread.open(QIODevice::ReadOnly)) {
        whole = ReadMapFile(&reread);
        reread.close();
    } else {
        // The old map is gone: nothing of it stays shown, and nothing is saved over a file not read.
        m_view->ClearItems();
        m_scene->SetBackground(QPixmap());
        m_view->SetMiniMapPixmap(QPixmap());
        m_mapRead = false;
    }
    autoFit();
    if (!whole)
        TellMapUnread();
}

// Run once when the tree is set up and again whenever an alarm host's data changes.
void QtEmapEditDLG::OnDealAlarmhostTree()
{
    ShowChannelModeMap::HideAlarmControllers(m_tree);
}

bool QtEmapEditDLG::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (auto* page = qobject_cast<QRealMonitorDlg*>(parentWidget()))
            page->LayoutChildren();
        // Returning true keeps the event from the parent's own resize handler, which is why the
        // page's LayoutChildren is called here.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
