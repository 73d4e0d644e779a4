// The map editor over the simulated site: nodes of the device tree dropped on a map made from a PNG file,
// saving and reopening, hot zones that become child maps (at most four levels), "Edit map" with another
// picture, and a save whose map creation is never answered.

#include <memory>

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QStandardItem>
#include <QtTest>

#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "Emap/emapeditview.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/listparentemap.h"
#include "Emap/mapmarker.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "Emap/qtemapeditdlg.h"
#include "Emap/showparentemapwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "qtalclientapp.h"
#include "support/administratorlogin.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

QString MakePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    return path;
}

qint64 DeviceNamed(const char* name)
{
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    Devices()->GetDeviceMap(devices);
    for (const auto& device : devices)
        if (device.m_name == name)
            return device.m_id;
    return -1;
}

// The channel id of the device's channel of that kind and number, -1 when none.
qint64 ChannelOf(qint64 deviceId, int kind, int number)
{
    std::vector<int64_t> ids;
    Devices()->GetDeviceChannels(deviceId, ids);
    for (int64_t id : ids) {
        MeridLogic::ChannelRecord channel;
        if (Devices()->GetChannel(id, channel) == 0 && channel.m_kind == kind && channel.m_number == number)
            return id;
    }
    return -1;
}

// Everything about a channel item the map file keeps.
QString Describe(const graphicsItems* item)
{
    const QPointF at = item->GetPosition();
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(item->GetKind())
        .arg(item->GetDeviceId())
        .arg(item->GetChannel())
        .arg(item->GetChannelType())
        .arg(item->GetName())
        .arg(item->IsCustomName())
        .arg(QString::number(at.x(), 'f', 2) + QLatin1Char(',') + QString::number(at.y(), 'f', 2));
}

QStringList DescribeAll(const EmapEditView* view)
{
    QStringList all;
    for (const graphicsItems* item : view->Items())
        all << Describe(item);
    return all;
}
} // namespace

class TestQtEmapEditDLG : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void droppedNodesBecomeItemsAndSurviveSaveAndReopen();
    void hotZonesNestFourLevelsDeep();
    void editMapEmptiesOnlyAfterConfirmation();
    void editMapWhoseFileCannotBeReadAgainSaysSo();
    void unansweredCreationEndsTheWait();
    void unsavableRegisterKeepsTheMapsAndTellsTheOperator();
    void aMapFileNotReadWholeIsNeverSavedOver_data();
    void aMapFileNotReadWholeIsNeverSavedOver();
    void aNewAreaWithoutItsMapKeepsTheEditorOpen();

private:
    // A new top-level map made from a PNG file, as the side bar makes it.
    qint64 NewMap(const QString& name, const QString& picture);
    std::unique_ptr<QtEmapEditDLG> OpenEditor(qint64 mapId);
    // Drags the tree node over the canvas and drops it at the map point; whether the drag was accepted.
    bool DropNode(QtEmapEditDLG& editor, int kind, qint64 id, const QPointF& at);
    // The dialog answerer fills the new-map dialog with these and presses OK.
    void AnswerDialogsWith(const QString& name, const QString& picture);
    QStringList Notifications() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<AdministratorLogin> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<QDeviceToEmapInfoManager> m_store;
    QWidget m_page;
    QString m_picture;
    int m_dialogs = 0;
};

void TestQtEmapEditDLG::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // Map changes and door commands are the administrator's.
    m_login.reset(new AdministratorLogin);
    QVERIFY(m_login->LoggedIn());
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    QCOMPARE(logic->Init(nullptr, "key"), 0);
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    QVERIFY(devices != nullptr);
    TalClientApp().m_pDeviceManager = devices;
    devices->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(devices->LoadDevices(), 0);
    QCOMPARE(devices->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    QCOMPARE(devices->AddDevice(1, "Entrance Bullet", "192.168.1.64", 37777, "admin", "Admin@1234", 1, 0), 0);
    QCOMPARE(devices->AddDevice(1, "Office Doors", "192.168.1.120", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    QTRY_VERIFY(devices->GetAllDevices(ids) == 0 && ids.size() == 3 && devices->IsDeviceOnline(ids[0]) &&
                devices->IsDeviceOnline(ids[1]) && devices->IsDeviceOnline(ids[2]));
    QTRY_VERIFY(ChannelOf(DeviceNamed("Office Doors"), MeridLogic::ChannelDoor, 1) > 0);

    m_store.reset(new QDeviceToEmapInfoManager(m_env->ConfigDir() + QStringLiteral("/device_emap_data.db")));
    QVERIFY(m_store->Init());
    TalClientApp().m_pDeviceToEmapInfoManager = m_store.get();

    m_picture = MakePicture(m_env->ConfigDir() + QStringLiteral("/floor.png"), QSize(800, 600), QColor(40, 70, 60));
    m_page.resize(1100, 700);
    m_page.show();
    m_dialogs = 0;
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestQtEmapEditDLG::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    TalClientApp().m_pDeviceToEmapInfoManager = nullptr;
    m_store.reset();
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
    m_env.reset();
}

qint64 TestQtEmapEditDLG::NewMap(const QString& name, const QString& picture)
{
    std::vector<MeridLogic::EmapInfo_t> before;
    Devices()->GetEmapList(before);
    if (CreateEmap(name, picture, -1, 1, 1) == -1)
        return -1;
    std::vector<MeridLogic::EmapInfo_t> after;
    (void)QTest::qWaitFor(
        [&] {
            Devices()->GetEmapList(after);
            return after.size() > before.size();
        },
        KorvaneTest::WaitMs(5000));
    return after.size() > before.size() ? after.back().m_id : -1;
}

std::unique_ptr<QtEmapEditDLG> TestQtEmapEditDLG::OpenEditor(qint64 mapId)
{
    std::unique_ptr<QtEmapEditDLG> editor(new QtEmapEditDLG(mapId, &m_page));
    editor->show();
    if (!QTest::qWaitForWindowExposed(&m_page))
        qWarning("the page was not exposed");
    QCoreApplication::processEvents();
    return editor;
}

bool TestQtEmapEditDLG::DropNode(QtEmapEditDLG& editor, int kind, qint64 id, const QPointF& at)
{
    QStandardItem* node = editor.TreeModel()->GetItem(kind, id);
    if (node == nullptr)
        return false;
    std::unique_ptr<QMimeData> data(editor.TreeModel()->mimeData({node->index()}));
    EmapEditView* view = editor.Canvas();
    const QPoint point = view->mapFromScene(at);
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    const bool accepted = enter.isAccepted();
    if (accepted) {
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(view->viewport(), &leave);
    }
    return accepted;
}

void TestQtEmapEditDLG::AnswerDialogsWith(const QString& name, const QString& picture)
{
    LXGUI::LXModalHook::SetDialogAnswerer([this, name, picture](QDialog* dialog) {
        ++m_dialogs;
        auto* map = qobject_cast<AddNewMapDLG*>(dialog);
        if (map == nullptr)
            return int(QDialog::Rejected);
        map->NameEdit()->setText(name);
        map->PictureEdit()->setText(picture);
        map->OnAccept();
        return dialog->result();
    });
}

QStringList TestQtEmapEditDLG::Notifications() const
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    return texts;
}

void TestQtEmapEditDLG::droppedNodesBecomeItemsAndSurviveSaveAndReopen()
{
    const qint64 mapId = NewMap(QStringLiteral("Ground Floor"), m_picture);
    QVERIFY(mapId >= 0);
    const qint64 recorder = DeviceNamed("Lobby Recorder");
    const qint64 bullet = DeviceNamed("Entrance Bullet");
    const qint64 doors = DeviceNamed("Office Doors");
    QStringList expected;
    {
        std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
        EmapEditView* view = editor->Canvas();
        QCOMPARE(view->sceneRect(), QRectF(0, 0, 800, 600));
        QCOMPARE(editor->GetName(), QStringLiteral("Ground Floor"));

        QVERIFY(DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelVideo, 2), QPointF(100, 120)));
        QVERIFY(DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelAlarmInput, 3), QPointF(200, 150)));
        QVERIFY(DropNode(*editor, 3, ChannelOf(doors, MeridLogic::ChannelDoor, 1), QPointF(300, 250)));
        QVERIFY(DropNode(*editor, 2, bullet, QPointF(420, 330)));
        // A recorder as a whole, the same channel again, a group and a point beside the picture add nothing.
        QVERIFY(!DropNode(*editor, 2, recorder, QPointF(500, 300)));
        QVERIFY(DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelVideo, 2), QPointF(600, 300)));
        QVERIFY(!DropNode(*editor, 1, 1, QPointF(500, 300)));
        const QPoint beside = view->mapFromScene(QPointF(810, 300));
        if (view->viewport()->rect().contains(beside))
            DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelVideo, 5), QPointF(810, 300));
        QVERIFY(view->DragPreview() == nullptr);

        const QStringList kinds = [&] {
            QStringList k;
            for (const graphicsItems* item : view->Items())
                k << QStringLiteral("%1:%2:%3").arg(item->GetKind()).arg(item->GetChannel()).arg(item->GetChannelType());
            return k;
        }();
        QCOMPARE(kinds, QStringList({"0:2:1", "3:3:3", "4:1:6", "1:-1:-1"}));
        QCOMPARE(view->Items().at(0)->GetName(), QStringLiteral("Camera 3"));
        QCOMPARE(view->Items().at(3)->GetName(), QStringLiteral("Entrance Bullet"));
        // A name of the operator's own, and a turned sector, are kept too.
        view->Items().at(2)->SetName(QStringLiteral("Back door"), true);
        view->Items().at(0)->SetViewAngle(150, 45, 60);
        view->Items().at(1)->MoveTo(QPointF(210.5, 160.25));
        expected = DescribeAll(view);

        QWidget* shot = editor.get();
        QDir().mkpath(KorvaneTestEnv::ArtefactDir());
        shot->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_editor.png"));

        QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor->isVisible());
    }
    std::unique_ptr<QtEmapEditDLG> reopened = OpenEditor(mapId);
    QCOMPARE(DescribeAll(reopened->Canvas()), expected);
    double length = 0, start = 0, span = 0;
    reopened->Canvas()->Items().at(0)->GetViewAngle(length, start, span);
    QCOMPARE(QVector<double>({length, start, span}), QVector<double>({150, 45, 60}));
    QCOMPARE(m_store->FindMapOfChannel(recorder, 2, 1), mapId);
    QCOMPARE(m_store->FindMapOfChannel(bullet, -1, -1), mapId);
}

void TestQtEmapEditDLG::hotZonesNestFourLevelsDeep()
{
    const qint64 top = NewMap(QStringLiteral("Site"), m_picture);
    QVERIFY(top >= 0);
    const QString zonePicture =
        MakePicture(m_env->ConfigDir() + QStringLiteral("/zone.png"), QSize(400, 300), QColor(90, 60, 40));
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(top);
    QList<qint64> levels{top};
    for (int level = 2; level <= 4; ++level) {
        QVERIFY(editor->CanAddHotZone());
        AnswerDialogsWith(QStringLiteral("Level %1").arg(level), zonePicture);
        QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Markers().size(), 1);
        mapMarker* marker = editor->Canvas()->Markers().at(0);
        QCOMPARE(marker->GetMapId(), qint64(-1));
        // Entering the new hot zone creates its map, links the marker and opens the map, in one go.
        emit marker->needEnter();
        QTRY_VERIFY(editor->GetMapId() != levels.last());
        MeridLogic::EmapInfo_t child;
        QCOMPARE(Devices()->GetEmapInfo(editor->GetMapId(), child), 0);
        QCOMPARE(child.m_parentId, levels.last());
        QCOMPARE(QString::fromStdString(child.m_name), QStringLiteral("Level %1").arg(level));
        QCOMPARE(editor->Scene()->sceneRect(), QRectF(0, 0, 400, 300));
        QCOMPARE(editor->Canvas()->ParentStrip()->Entries().size(), level - 1);
        // The parent's file already holds the link: no second save was needed.
        MeridLogic::EmapInfo_t parent;
        QCOMPARE(Devices()->GetEmapInfo(levels.last(), parent), 0);
        QFile parentFile(QString::fromStdString(parent.m_mapPath));
        QVERIFY(parentFile.open(QIODevice::ReadOnly));
        QVERIFY(parentFile.readAll().contains(QStringLiteral("uid=\"%1\"").arg(child.m_id).toUtf8()));
        levels << child.m_id;
        if (level == 3)
            editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_editor_child.png"));
    }
    // A fourth level takes no further hot zone, and says so without asking anything.
    QVERIFY(!editor->CanAddHotZone());
    const int dialogsBefore = m_dialogs;
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs, dialogsBefore);
    QVERIFY(editor->Canvas()->Markers().isEmpty());
    QVERIFY(Notifications().contains(QStringLiteral("Can not add a hot zone in the third stage hot zone.")));

    // The strip leads back to the top map, where the marker stands linked.
    ShowParentEmapWidget* first = editor->Canvas()->ParentStrip()->Entries().at(0);
    QCOMPARE(first->GetMapId(), top);
    QTest::mouseClick(first, Qt::LeftButton);
    QTRY_COMPARE(editor->GetMapId(), top);
    QCOMPARE(editor->Canvas()->Markers().size(), 1);
    QCOMPARE(editor->Canvas()->Markers().at(0)->GetMapId(), levels.at(1));
    QVERIFY(editor->Canvas()->ParentStrip()->isHidden());

    // A hot zone renamed in place renames its map at the next save.
    editor->Canvas()->Markers().at(0)->SetName(QStringLiteral("Annex"));
    editor->onSaveEmap();
    MeridLogic::EmapInfo_t renamed;
    QCOMPARE(Devices()->GetEmapInfo(levels.at(1), renamed), 0);
    QCOMPARE(renamed.m_name, std::string("Annex"));

    // Removing the hot zone and leaving deletes the maps below it, files and register entries.
    MeridLogic::EmapInfo_t deepest;
    QCOMPARE(Devices()->GetEmapInfo(levels.at(3), deepest), 0);
    emit editor->Canvas()->Markers().at(0)->needDelete();
    editor->onSaveEmap();
    for (int i = 1; i < levels.size(); ++i) {
        MeridLogic::EmapInfo_t gone;
        QCOMPARE(Devices()->GetEmapInfo(levels.at(i), gone), -1);
    }
    QVERIFY(!QFile::exists(QString::fromStdString(deepest.m_mapPath)));
}

void TestQtEmapEditDLG::editMapEmptiesOnlyAfterConfirmation()
{
    const qint64 mapId = NewMap(QStringLiteral("Store"), m_picture);
    QVERIFY(mapId >= 0);
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    const qint64 recorder = DeviceNamed("Lobby Recorder");
    QVERIFY(DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelVideo, 0), QPointF(100, 100)));
    editor->onSaveEmap();
    const QString oldPicture = editor->GetPicturePath();
    QVERIFY(QFile::exists(oldPicture));

    // Only the name: everything stays.
    AnswerDialogsWith(QStringLiteral("Store North"), oldPicture);
    QTest::mouseClick(editor->EditMapButton(), Qt::LeftButton);
    QCOMPARE(editor->GetName(), QStringLiteral("Store North"));
    QCOMPARE(editor->Canvas()->Items().size(), 1);

    // Another picture, refused at the confirmation: nothing changes.
    const QString other =
        MakePicture(m_env->ConfigDir() + QStringLiteral("/other.jpg"), QSize(640, 480), QColor(200, 200, 90));
    AnswerDialogsWith(QStringLiteral("Store South"), other);
    m_env->Boxes().QueueAnswer(8192);
    QTest::mouseClick(editor->EditMapButton(), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(),
             QStringLiteral("This will result in the loss of all the device information, sure to continue?"));
    QCOMPARE(editor->Canvas()->Items().size(), 1);
    QCOMPARE(editor->GetPicturePath(), oldPicture);
    QCOMPARE(editor->GetName(), QStringLiteral("Store North"));

    // Confirmed: the new picture is stored as PNG, the map is emptied and the old picture goes.
    m_env->Boxes().QueueAnswer(1024);
    QTest::mouseClick(editor->EditMapButton(), Qt::LeftButton);
    QVERIFY(editor->Canvas()->Items().isEmpty());
    QCOMPARE(editor->GetName(), QStringLiteral("Store South"));
    const QString stored = editor->GetPicturePath();
    QVERIFY(stored != oldPicture);
    QVERIFY(QFileInfo(stored).fileName().startsWith(QStringLiteral("Image_")));
    QCOMPARE(QImageReader(stored).format(), QByteArray("png"));
    QCOMPARE(editor->Scene()->sceneRect(), QRectF(0, 0, 640, 480));
    QVERIFY(!QFile::exists(oldPicture));
    MeridLogic::EmapInfo_t map;
    QCOMPARE(Devices()->GetEmapInfo(mapId, map), 0);
    QCOMPARE(QString::fromStdString(map.m_picturePath), stored);
    QCOMPARE(QString::fromStdString(map.m_name), QStringLiteral("Store South"));
    QFile file(QString::fromStdString(map.m_mapPath));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains(QStringLiteral("background=\"%1\"").arg(stored).toUtf8()));
    QVERIFY(!text.contains("<Channel"));
}

// Edit map writes the new map file and deletes the old areas; when the file then cannot be read again (a
// damaged register lists an area map under the map's own file, so deleting the area took the file), the
// editor says so as for any unreadable map, shows nothing of the old map and saves nothing over it.
void TestQtEmapEditDLG::editMapWhoseFileCannotBeReadAgainSaysSo()
{
    const qint64 mapId = NewMap(QStringLiteral("Store"), m_picture);
    QVERIFY(mapId >= 0);
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    const qint64 recorder = DeviceNamed("Lobby Recorder");
    QVERIFY(DropNode(*editor, 3, ChannelOf(recorder, MeridLogic::ChannelVideo, 0), QPointF(100, 100)));
    AnswerDialogsWith(QStringLiteral("Back room"), m_picture);
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
    editor->onSaveEmap();
    QCOMPARE(editor->Canvas()->Markers().size(), 1);
    const qint64 area = editor->Canvas()->Markers().at(0)->GetMapId();
    QVERIFY(area >= 0);
    MeridLogic::EmapInfo_t store, room;
    QCOMPARE(Devices()->GetEmapInfo(mapId, store), 0);
    QCOMPARE(Devices()->GetEmapInfo(area, room), 0);
    QCOMPARE(Devices()->SaveEmapInfo(area, room.m_name, store.m_mapPath, room.m_picturePath), 0);

    const QString other =
        MakePicture(m_env->ConfigDir() + QStringLiteral("/other.png"), QSize(640, 480), QColor(200, 200, 90));
    AnswerDialogsWith(QStringLiteral("Store"), other);
    m_env->Boxes().Clear();
    m_env->Boxes().QueueAnswer(1024);
    QTest::mouseClick(editor->EditMapButton(), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 2);
    QVERIFY2(m_env->Boxes().LastText().startsWith(QStringLiteral("The map file ")), qPrintable(m_env->Boxes().LastText()));
    QVERIFY(m_env->Boxes().LastText().contains(QStringLiteral("could not be read")));
    QVERIFY(editor->Canvas()->Items().isEmpty());
    QVERIFY(editor->Canvas()->Markers().isEmpty());
    editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_editor_edit_unread.png"));

    // Leaving writes no map file from what could not be read.
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isVisible());
    QVERIFY(!QFile::exists(QString::fromStdString(store.m_mapPath)));
}

void TestQtEmapEditDLG::unansweredCreationEndsTheWait()
{
    const qint64 mapId = NewMap(QStringLiteral("Yard"), m_picture);
    QVERIFY(mapId >= 0);
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    AnswerDialogsWith(QStringLiteral("Shed"), m_picture);
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
    QCOMPARE(editor->Canvas()->Markers().size(), 1);

    // The register's answer never reaches the editor.
    editor->SetMissionTimeout(200);
    editor->blockSignals(true);
    editor->onSaveEmap();
    editor->blockSignals(false);
    QCOMPARE(editor->Canvas()->Markers().size(), 1);
    QCOMPARE(editor->Canvas()->Markers().at(0)->GetMapId(), qint64(-1));
    QCOMPARE(Notifications().size(), 1);
    // The map itself was saved all the same.
    MeridLogic::EmapInfo_t map;
    QCOMPARE(Devices()->GetEmapInfo(mapId, map), 0);
    QVERIFY(QFile::exists(QString::fromStdString(map.m_mapPath)));
}

// While the register of maps cannot be written (its file stands where a folder is), every change the editor
// asks of it is refused and said so: renamed and removed areas keep their maps and files, a new area gets no
// map and leaves no file; once it can be written again, the next save does what was asked.
void TestQtEmapEditDLG::unsavableRegisterKeepsTheMapsAndTellsTheOperator()
{
    const qint64 mapId = NewMap(QStringLiteral("Hall"), m_picture);
    QVERIFY(mapId >= 0);
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    AnswerDialogsWith(QStringLiteral("Room"), m_picture);
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
    editor->onSaveEmap();
    QTRY_VERIFY(editor->Canvas()->Markers().at(0)->GetMapId() != -1);
    const qint64 room = editor->Canvas()->Markers().at(0)->GetMapId();
    MeridLogic::EmapInfo_t child;
    QCOMPARE(Devices()->GetEmapInfo(room, child), 0);
    const QString emapFolder = GetEmapDirectory();
    const QStringList filesBefore = QDir(emapFolder).entryList(QDir::Files, QDir::Name);

    const QString registerPath = m_env->ConfigDir() + QStringLiteral("/MeridLogic/Emap.xml");
    QVERIFY(QFile::remove(registerPath) && QDir().mkpath(registerPath));
    const QString refused = QStringLiteral("The map list could not be saved: areas renamed or removed on this map "
                                           "keep the names and maps they had. Check that the configuration folder "
                                           "can be written, then save again.");

    // A renamed area.
    editor->Canvas()->Markers().at(0)->SetName(QStringLiteral("Lounge"));
    editor->onSaveEmap();
    QCOMPARE(Notifications(), QStringList{refused});
    QCOMPARE(Devices()->GetEmapInfo(room, child), 0);
    QCOMPARE(child.m_name, std::string("Room"));

    // A removed area: its map and files stay.
    emit editor->Canvas()->Markers().at(0)->needDelete();
    editor->onSaveEmap();
    QCOMPARE(Notifications(), (QStringList{refused, refused}));
    QCOMPARE(Devices()->GetEmapInfo(room, child), 0);
    QCOMPARE(QDir(emapFolder).entryList(QDir::Files, QDir::Name), filesBefore);

    // A new area: no map, and no file of one.
    AnswerDialogsWith(QStringLiteral("Store"), m_picture);
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
    editor->onSaveEmap();
    // The removed area is tried again, and refused again.
    const QString noMap =
        QStringLiteral("A new area could not get its map; it stays on the map and is created at the next save.");
    QCOMPARE(Notifications(), (QStringList{refused, refused, noMap, refused}));
    QCOMPARE(editor->Canvas()->Markers().at(0)->GetMapId(), qint64(-1));
    std::vector<MeridLogic::EmapInfo_t> maps;
    Devices()->GetEmapList(maps);
    QCOMPARE(maps.size(), size_t(2));
    QCOMPARE(QDir(emapFolder).entryList(QDir::Files, QDir::Name), filesBefore);

    // "Edit map" with only a new name.
    AnswerDialogsWith(QStringLiteral("Great Hall"), editor->GetPicturePath());
    QTest::mouseClick(editor->EditMapButton(), Qt::LeftButton);
    QCOMPARE(Notifications().at(4), QStringLiteral("The map could not be changed."));
    QCOMPARE(editor->GetName(), QStringLiteral("Hall"));
    MeridLogic::EmapInfo_t hall;
    QCOMPARE(Devices()->GetEmapInfo(mapId, hall), 0);
    QCOMPARE(hall.m_name, std::string("Hall"));
    editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_editor_register_refused.png"));

    // Writable again: the next save removes the area's map and files and creates the new one.
    QVERIFY(QDir().rmdir(registerPath));
    editor->onSaveEmap();
    QTRY_VERIFY(editor->Canvas()->Markers().at(0)->GetMapId() != -1);
    QCOMPARE(Devices()->GetEmapInfo(room, child), -1);
    QVERIFY(!QFile::exists(QString::fromStdString(child.m_mapPath)));
    QCOMPARE(Notifications().size(), 5);
}

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

void TestQtEmapEditDLG::aMapFileNotReadWholeIsNeverSavedOver_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("readable");
    QTest::newRow("file missing") << "missing" << false;
    QTest::newRow("cut before the area") << "cut" << false;
    QTest::newRow("another root") << "root" << false;
    QTest::newRow("register path with backslashes") << "backslashes" << true;
}

// A map whose file the editor could not read whole is shown as far as it was read, the operator is told, and
// leaving it writes nothing and removes no child map; a path stored with "\" separators reads as in the live
// view.
void TestQtEmapEditDLG::aMapFileNotReadWholeIsNeverSavedOver()
{
    QFETCH(QString, damage);
    QFETCH(bool, readable);
    const qint64 mapId = NewMap(QStringLiteral("Site"), m_picture);
    QVERIFY(mapId >= 0);
    qint64 wing = -1;
    {
        std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
        AnswerDialogsWith(QStringLiteral("Wing"), m_picture);
        QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);
        QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor->isVisible());
        wing = editor->Canvas()->Markers().at(0)->GetMapId();
    }
    MeridLogic::EmapInfo_t site, child;
    QCOMPARE(Devices()->GetEmapInfo(mapId, site), 0);
    QCOMPARE(Devices()->GetEmapInfo(wing, child), 0);
    const QString mapPath = QString::fromStdString(site.m_mapPath);
    const QByteArray saved = ReadAll(mapPath);
    QVERIFY(saved.contains("<Marker"));

    if (damage == QLatin1String("missing"))
        QVERIFY(QFile::remove(mapPath));
    else if (damage == QLatin1String("cut"))
        QVERIFY(WriteAll(mapPath, saved.left(saved.indexOf("<Marker"))));
    else if (damage == QLatin1String("root"))
        QVERIFY(WriteAll(mapPath, QByteArray(saved).replace("EMAP", "EMAPS")));
    else
        QCOMPARE(Devices()->SaveEmapInfo(mapId, site.m_name, QString(mapPath).replace('/', '\\').toStdString(),
                                         site.m_picturePath),
                 0);
    const QByteArray before = ReadAll(mapPath);
    m_env->Boxes().Clear();

    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    if (readable) {
        QCOMPARE(editor->Canvas()->Markers().size(), 1);
        QCOMPARE(editor->Scene()->sceneRect(), QRectF(0, 0, 800, 600));
    } else {
        QTRY_COMPARE(m_env->Boxes().Shown().size(), 1);
        QVERIFY(m_env->Boxes().LastText().startsWith(QStringLiteral("The map file ")));
        editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_editor_unread_%1.png").arg(damage));
    }
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isVisible());

    // The child map, its files and the map file are as they were.
    QCOMPARE(Devices()->GetEmapInfo(wing, child), 0);
    QVERIFY(QFile::exists(QString::fromStdString(child.m_mapPath)));
    QVERIFY(QFile::exists(QString::fromStdString(child.m_picturePath)));
    if (readable) {
        QVERIFY(m_env->Boxes().Shown().isEmpty());
        QVERIFY(ReadAll(mapPath).contains(QByteArray("uid=\"") + QByteArray::number(wing)));
    } else {
        QCOMPARE(m_env->Boxes().Shown().size(), 2);
        QCOMPARE(QFile::exists(mapPath), damage != QLatin1String("missing"));
        QCOMPARE(ReadAll(mapPath), before);
    }
}

// A new area whose map the register refused stays on the map: Return keeps the editor open, and once the
// register can be written again Return creates the area's map and closes.
void TestQtEmapEditDLG::aNewAreaWithoutItsMapKeepsTheEditorOpen()
{
    const qint64 mapId = NewMap(QStringLiteral("Depot"), m_picture);
    QVERIFY(mapId >= 0);
    std::unique_ptr<QtEmapEditDLG> editor = OpenEditor(mapId);
    const QString registerPath = m_env->ConfigDir() + QStringLiteral("/MeridLogic/Emap.xml");
    QVERIFY(QFile::remove(registerPath) && QDir().mkpath(registerPath));
    AnswerDialogsWith(QStringLiteral("Loading bay"), m_picture);
    QTest::mouseClick(editor->NewAreaButton(), Qt::LeftButton);

    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->Canvas()->Markers().size(), 1);
    QCOMPARE(editor->Canvas()->Markers().at(0)->GetMapId(), qint64(-1));
    QVERIFY(Notifications().contains(
        QStringLiteral("A new area could not get its map; it stays on the map and is created at the next save.")));

    QVERIFY(QDir().rmdir(registerPath));
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isVisible());
    MeridLogic::EmapInfo_t depot, bay;
    QCOMPARE(Devices()->GetEmapInfo(mapId, depot), 0);
    QCOMPARE(depot.m_children.size(), size_t(1));
    const qint64 bayId = *depot.m_children.begin();
    QCOMPARE(Devices()->GetEmapInfo(bayId, bay), 0);
    QCOMPARE(bay.m_name, std::string("Loading bay"));
    QVERIFY(QFile::exists(QString::fromStdString(bay.m_mapPath)));
    QVERIFY(ReadAll(QString::fromStdString(depot.m_mapPath)).contains(QByteArray("uid=\"") + QByteArray::number(bayId)));
}

QTEST_MAIN(TestQtEmapEditDLG)
#include "tst_qtemapeditdlg.moc"
