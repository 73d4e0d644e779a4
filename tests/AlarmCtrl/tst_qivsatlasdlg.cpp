/*
 * Checks the two alarm picture dialogs, fed by direct calls and by messages posted to the SDK
 * entity's alarm module. Each test writes its picture and rule files into the environment's
 * folder, pushes an alarm that names them, and compares the colours of the rendered cells, every
 * picture part having a plain colour of its own. A cell appears at once while its picture comes
 * from a loader later, so checks on colours are polled. The entity has to be in TalClientApp
 * before a dialog is built.
 */
#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>
#include <cstring>
#include <memory>

#include "AlarmCtrl/ivsfixtures.h"
#include "AlarmCtrl/qivsalarmatlas.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivsfaceatlasdlg.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "View/Common/alarmtypename.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/orbsdkivspicmsg.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
const unsigned long long kAlarmTime = 1715000000ULL;

// Exact red, with no tolerance: the box lines are expected unblended over the picture.
bool IsRed(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0;
}

// Null for no cell and for more than one, so a non-null result also proves that the atlas holds a
// single cell.
QIvsPicWidget* OnlyCell(QIvsAlarmAtlasDlg& dlg)
{
    const QList<QIvsPicWidget*>& cells = dlg.Atlas()->Cells();
    return cells.size() == 1 ? cells.first() : nullptr;
}

// The colour in the middle of what a cell shows.
QRgb CellCentre(QIvsPicWidget* cell)
{
    // No cell counts as 0, which is black. None of the pictures is black, so a polled comparison
    // simply goes on waiting.
    if (!cell)
        return 0;
    // The rendered widget is read, not the stored image, so scaling and drawing are tested too.
    // The mask drops the alpha byte, as Rgb() does, and leaves the two comparable.
    const QImage shot = cell->grab().toImage();
    return shot.pixel(shot.width() / 2, shot.height() / 2) & 0xffffff;
}

QRgb Rgb(Qt::GlobalColor c)
{
    return QColor(c).rgb() & 0xffffff;
}

// strncpy() adds no zero when the text fills the space, and the last byte of the field is never
// written, so the field has to be zeroed beforehand.
void Copy(char* field, size_t size, const QString& text)
{
    std::strncpy(field, text.toLocal8Bit().constData(), size - 1);
}
} // namespace

class TestQIvsAtlasDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pushedAlarmShowsItsPictureWithBoxes();
    void newAlarmReplacesTheCellAndResetEmpties();
    void runningIndexWrapsAndClicksSelect();
    void sdkMessagesFillTheirOwnAtlas();
    void faceAtlasShowsDetectedFaceAndCandidates();
    void faceAtlasOtherTypesHaveNoRecognitionInfo();

private:
    // The folder belongs to m_env, so paths can be made only between init() and cleanup().
    QString Path(const QString& name) const { return m_env->ConfigDir() + QLatin1Char('/') + name; }
    // A face-recognition alarm: the whole picture red, the detected face green, the candidates behind them.
    void WriteFaceAlarm(const QString& name, const QList<Qt::GlobalColor>& faces, const QList<int>& similarities,
                        QString* picPath, QString* rulePath, int badLengthAt = -1);

    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

void TestQIvsAtlasDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    // The placeholders are read relative to the program folder.
    m_env->UseAsProgramFolder();
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    // The dialogs get no entity from their callers; the one published here has to be there before
    // they are constructed.
    TalClientApp().m_pSdkEntity = m_entity;
}

void TestQIvsAtlasDlg::cleanup()
{
    // Cleared before the release, so the application never points at a released entity.
    TalClientApp().m_pSdkEntity = nullptr;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_env.reset();
}

void TestQIvsAtlasDlg::WriteFaceAlarm(const QString& name, const QList<Qt::GlobalColor>& faces,
                                      const QList<int>& similarities, QString* picPath, QString* rulePath,
                                      int badLengthAt)
{
    // Part 0 is the detected face and part i + 1 the picture of candidate i; the index shift below
    // rests on this order.
    QList<QByteArray> parts;
    parts << IvsFixtures::SolidPng(Qt::green);
    for (Qt::GlobalColor c : faces)
        parts << IvsFixtures::SolidPng(c);
    QList<QPair<int, int>> ranges;
    // The whole picture and its parts go into one file. The ranges come out of this call and are
    // written into the rule file, so the picture has to be built first.
    const QByteArray file = IvsFixtures::PictureWithParts(IvsFixtures::SolidPng(Qt::red, 320, 240), parts, &ranges);
    *picPath = Path(name + QStringLiteral(".jpg"));
    *rulePath = Path(name + QStringLiteral(".xml"));
    QVERIFY(IvsFixtures::WriteFile(*picPath, file));
    QList<IvsFixtures::Candidate> candidates;
    // The length becomes -1 for the candidate at badLengthAt; the default of -1 matches no index.
    // value(i) yields 0 where the list of similarities is shorter than that of the faces.
    for (int i = 0; i < faces.size(); ++i)
        candidates << IvsFixtures::Candidate{ranges[i + 1].first, i == badLengthAt ? -1 : ranges[i + 1].second,
                                             similarities.value(i), QStringLiteral("ID-%1").arg(i),
                                             QStringLiteral("Person %1").arg(i)};
    QVERIFY(IvsFixtures::WriteRuleFile(*rulePath, 579, {}, IvsFixtures::kCountOfEntries, ranges[0], candidates));
}

void TestQIvsAtlasDlg::pushedAlarmShowsItsPictureWithBoxes()
{
    const QString pic = Path(QStringLiteral("1715000000_12.jpg"));
    const QString rule = Path(QStringLiteral("1715000000_12.xml"));
    QVERIFY(IvsFixtures::WriteFile(pic, IvsFixtures::SolidPng(Qt::blue, 352, 288)));
    QVERIFY(IvsFixtures::WriteRuleFile(rule, 323, {QRect(QPoint(2048, 2048), QPoint(6144, 6144))}));

    QIvsAlarmAtlasDlg dlg;
    dlg.Reset();
    QCOMPARE(dlg.size(), QSize(480, 382));
    dlg.PushAlarm(323, kAlarmTime, "Front Door", "Channel 1", rule.toUtf8().constData(), pic.toUtf8().constData());
    // Shown before PushAlarm returns, first with the placeholder centred on grey.
    QIvsPicWidget* cell = OnlyCell(dlg);
    QVERIFY(cell);
    QCOMPARE(cell->size(), QSize(440, 310));
    QCOMPARE(cell->GetMode(), int(QIvsPicWidget::ModeCentered));
    QVERIFY(!dlg.Atlas()->Placeholder().isNull());
    // This holds because the event loop has not run since PushAlarm(), so the loader's picture
    // cannot have replaced the placeholder yet.
    QCOMPARE(cell->GetImage(), dlg.Atlas()->Placeholder());
    const QString when = QDateTime::fromSecsSinceEpoch(kAlarmTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(cell->toolTip(), QStringLiteral("Alarm Type: %1\nAlarm Time: %2\nSource: Front Door Channel 1")
                                  .arg(GetAlarmTypeName(323), when));
    dlg.show();

    // The picture arrives from the loader, stretched, with the rule file's box: rule (2048..6144) maps to
    // columns 110..330 and rows 78..233 of the 440 x 310 cell.
    QTRY_COMPARE(CellCentre(cell), Rgb(Qt::blue));
    QCOMPARE(cell->GetMode(), int(QIvsPicWidget::ModeStretched));
    const QImage shot = cell->grab().toImage();
    // Rule coordinates run over 8192 units: 2048 is a quarter, giving 440 / 4 = 110 and 310 / 4 =
    // 77.5, drawn at 78; 6144 is three quarters, giving 330 and 232.5, drawn at 233.
    QVERIFY(IsRed(shot.pixel(110, 150)));
    QVERIFY(IsRed(shot.pixel(330, 150)));
    QVERIFY(IsRed(shot.pixel(220, 78)));
    QVERIFY(IsRed(shot.pixel(220, 233)));
    // Ten columns left of the box the picture shows unchanged.
    QCOMPARE(shot.pixel(100, 150) & 0xffffff, Rgb(Qt::blue));
    shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ivs_alarm_atlas.png"));

    // The layout follows the dialog's size; the cell keeps its own.
    dlg.resize(600, 500);
    // The margins are 20 at the left, right and bottom and 50 at the top: 600 - 40 = 560 and 500 -
    // 50 - 20 = 430.
    QTRY_COMPARE(dlg.ScrollArea()->geometry(), QRect(20, 50, 560, 430));
    QCOMPARE(dlg.Atlas()->width(), 560);
    QCOMPARE(cell->geometry(), QRect(0, 0, 440, 310));
}

void TestQIvsAtlasDlg::newAlarmReplacesTheCellAndResetEmpties()
{
    const QString first = Path(QStringLiteral("first.jpg"));
    const QString second = Path(QStringLiteral("second.jpg"));
    QVERIFY(IvsFixtures::WriteFile(first, IvsFixtures::SolidPng(Qt::yellow)));
    QVERIFY(IvsFixtures::WriteFile(second, IvsFixtures::SolidPng(Qt::cyan)));
    // This file is never written: an alarm without readable rules still has to show its picture.
    const QString noRule = Path(QStringLiteral("missing.xml"));

    QIvsAlarmAtlasDlg dlg;
    dlg.show();
    // The second alarm comes while the first picture may still be loading: the late picture is dropped.
    dlg.PushAlarm(900, kAlarmTime, "A", "1", noRule.toUtf8().constData(), first.toUtf8().constData());
    dlg.PushAlarm(900, kAlarmTime, "B", "2", noRule.toUtf8().constData(), second.toUtf8().constData());
    QIvsPicWidget* cell = OnlyCell(dlg);
    QVERIFY(cell);
    // The cell names the newest picture at once, before it is loaded, so a late result can be told
    // from the one awaited.
    QCOMPARE(cell->GetPicPath(), second);
    // The loader reports in queue order, so a late first picture has been handled once the second shows.
    QTRY_COMPARE(CellCentre(cell), Rgb(Qt::cyan));
    QCOMPARE(OnlyCell(dlg), cell);
    QCOMPARE(CellCentre(cell), Rgb(Qt::cyan));

    // A missing picture leaves the placeholder.
    const QString gone = Path(QStringLiteral("gone.jpg"));
    dlg.PushAlarm(900, kAlarmTime, "C", "3", noRule.toUtf8().constData(), gone.toUtf8().constData());
    QCOMPARE(OnlyCell(dlg)->GetImage(), dlg.Atlas()->Placeholder());

    // Moves the dialog away from its standard size, so that Reset() has something to restore.
    dlg.resize(700, 600);
    dlg.Reset();
    QVERIFY(dlg.Atlas()->Cells().isEmpty());
    // A maximum height of 0 leaves no empty area to scroll.
    QCOMPARE(dlg.Atlas()->maximumHeight(), 0);
    QCOMPARE(dlg.size(), QSize(480, 382));

    // The close button empties the atlas too.
    dlg.PushAlarm(900, kAlarmTime, "D", "4", noRule.toUtf8().constData(), first.toUtf8().constData());
    dlg.OnCloseBtmClicked();
    QVERIFY(dlg.Atlas()->Cells().isEmpty());
    // The atlas is empty as soon as the call returns, while the hiding may follow later and is
    // therefore polled.
    QTRY_VERIFY(!dlg.isVisible());
}

void TestQIvsAtlasDlg::runningIndexWrapsAndClicksSelect()
{
    QIvsAlarmAtlasDlg dlg;
    dlg.show();
    // The alarms get the indices 0 to 999, and CurrentIndex() tells the next one: after the
    // thousandth alarm the cell has 999 and the counter is back at 0.
    for (int i = 0; i < 1000; ++i)
        dlg.OnIvsAlarmNotify(900, kAlarmTime, QStringLiteral("dev ch"), QString(), QString(), false);
    QCOMPARE(OnlyCell(dlg)->GetIndex(), 999);
    QCOMPARE(dlg.CurrentIndex(), 0);
    dlg.OnIvsAlarmNotify(900, kAlarmTime, QStringLiteral("dev ch"), QString(), QString(), false);
    // Fetched anew after the last alarm, since a pointer taken earlier may belong to a replaced
    // cell.
    QIvsPicWidget* cell = OnlyCell(dlg);
    QCOMPARE(cell->GetIndex(), 0);

    QSignalSpy clicked(dlg.Atlas(), &QIvsAlarmAtlas::sgnClicked);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toInt(), 0);
    QVERIFY(cell->IsSelected());
    QCOMPARE(dlg.Atlas()->SelectedCell(), cell);
    // The corner pixel belongs to the frame of a selected cell.
    QCOMPARE(cell->grab().toImage().pixel(0, 0), qRgb(70, 255, 40));
    // Neither a second click nor a double click takes the selection back.
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseDClick(cell, Qt::LeftButton);
    QVERIFY(cell->IsSelected());
    QCOMPARE(dlg.Atlas()->SelectedCell(), cell);
    dlg.OnIvsAlarmNotify(900, kAlarmTime, QStringLiteral("dev ch"), QString(), QString(), false);
    // The selected cell went with the alarm it showed; a selection kept here would point to a
    // removed cell.
    QVERIFY(dlg.Atlas()->SelectedCell() == nullptr);
}

void TestQIvsAtlasDlg::sdkMessagesFillTheirOwnAtlas()
{
    QString facePic;
    QString faceRule;
    // Without candidates the file holds just the red picture and the green detected face.
    WriteFaceAlarm(QStringLiteral("face"), {}, {}, &facePic, &faceRule);
    const QString other = Path(QStringLiteral("other.jpg"));
    QVERIFY(IvsFixtures::WriteFile(other, IvsFixtures::SolidPng(Qt::blue)));

    // Both atlases listen while hidden; each takes only its own message.
    QIvsAlarmAtlasDlg alarms;
    QIvsFaceAtlasDlg faces;
    // The hub is reached through the concrete class, and the cast gives null if the module is of
    // another type.
    auto* module = dynamic_cast<OrbSdk::CORBSDKAlarm*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_ALARM));
    QVERIFY(module);

    auto message = std::make_shared<OrbSdk::ORBSDKIvsPicMsg>();
    message->nMsgType = OrbSdk::ORBSDK_MSG_IVS_ALARM_PIC;
    message->records.resize(3);
    const QString pics[3] = {facePic, other, other};
    // The records differ in source, time and type, so it can be seen which of them the dialog
    // keeps in view.
    for (int i = 0; i < 3; ++i) {
        OrbSdk::ORBSDKIvsPicRecord& r = message->records[i];
        Copy(r.szSource1, sizeof r.szSource1, QStringLiteral("Dev%1").arg(i));
        Copy(r.szSource2, sizeof r.szSource2, QStringLiteral("Chan%1").arg(i));
        r.nAlarmType = i == 0 ? 579 : 903;
        r.nAlarmTime = static_cast<int64_t>(kAlarmTime) + i;
        Copy(r.szRulePath, sizeof r.szRulePath, i == 0 ? faceRule : Path(QStringLiteral("missing.xml")));
        Copy(r.szPicPath, sizeof r.szPicPath, pics[i]);
    }
    // The message is handled later through the event loop, so its effect is polled.
    module->Hub().Post(message);

    // The first record stays in view; for face recognition the detected face is cut from the picture file.
    QTRY_VERIFY(OnlyCell(alarms) && OnlyCell(alarms)->GetPicPath() == facePic);
    // Green and not red: the cell shows the part cut out by its range, not the whole picture.
    QTRY_COMPARE(CellCentre(OnlyCell(alarms)), Rgb(Qt::green));
    QVERIFY(OnlyCell(alarms)->toolTip().endsWith(QStringLiteral("Source: Dev0 Chan0")));
    // All three records were counted although just the first is displayed.
    QCOMPARE(alarms.CurrentIndex(), 3);
    QVERIFY(faces.Atlas()->Cells().isEmpty());

    // A copy with the same kind of records, so the message type alone decides which dialog takes
    // it.
    auto faceMessage = std::make_shared<OrbSdk::ORBSDKIvsPicMsg>(*message);
    faceMessage->nMsgType = OrbSdk::ORBSDK_MSG_IVS_FACE_PIC;
    faceMessage->records.resize(1);
    module->Hub().Post(faceMessage);
    QTRY_VERIFY(OnlyCell(faces) != nullptr);
    QTRY_COMPARE(CellCentre(OnlyCell(faces)), Rgb(Qt::green));
    // Still 3 after the face message, so the alarm dialog has let it pass.
    QCOMPARE(alarms.CurrentIndex(), 3);
}

void TestQIvsAtlasDlg::faceAtlasShowsDetectedFaceAndCandidates()
{
    QString pic;
    QString rule;
    // Four candidates with distinct colours, of which the first three are looked up in the cells.
    // A similarity of 0 is among them because it is a value to display and not a sign of an empty
    // place.
    WriteFaceAlarm(QStringLiteral("1715000000_3"), {Qt::magenta, Qt::cyan, Qt::yellow, Qt::gray}, {87, 0, 50, 60},
                   &pic, &rule);

    QIvsFaceAtlasDlg dlg;
    QCOMPARE(dlg.size(), QSize(500, 335));
    dlg.Reset();
    dlg.PushAlarm(579, kAlarmTime, "Gate", "Cam 2", rule.toUtf8().constData(), pic.toUtf8().constData());
    dlg.show();
    QIvsPicWidget* cell = OnlyCell(dlg);
    QVERIFY(cell);
    QCOMPARE(cell->geometry(), QRect(110, 20, 240, 220));
    QTRY_COMPARE(CellCentre(cell), Rgb(Qt::green));
    QVERIFY(!cell->IsDrawRules());
    auto* info = dlg.findChild<QLabel*>(QStringLiteral("lblRecognitionInfo"));
    QVERIFY(info);
    // The label stands in the place of the details until the cell is clicked.
    QVERIFY(info->isVisibleTo(&dlg));

    QTest::mouseClick(cell, Qt::LeftButton);
    // The details come into view below the picture.
    QCOMPARE(dlg.height(), 590);
    QVERIFY(!info->isVisibleTo(&dlg));
    // isVisibleTo() leaves aside whether the dialog itself is on screen. An absent or hidden label
    // yields "<hidden>", so a failed comparison shows the reason.
    const auto text = [&dlg](const char* name) {
        auto* label = dlg.findChild<QLabel*>(QLatin1String(name));
        return label && label->isVisibleTo(&dlg) ? label->text() : QStringLiteral("<hidden>");
    };
    QCOMPARE(text("lblID"), QStringLiteral("ID-0"));
    QCOMPARE(text("lblName"), QStringLiteral("Person 0"));
    QCOMPARE(text("lblTime"),
             QDateTime::fromSecsSinceEpoch(kAlarmTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(text("lblSource"), QStringLiteral("Gate Cam 2"));
    QCOMPARE(dlg.SimilarityLabel(0)->text(), QStringLiteral("Similarity (87%)"));
    QCOMPARE(dlg.SimilarityLabel(1)->text(), QStringLiteral("Similarity (0%)"));
    QCOMPARE(dlg.SimilarityLabel(2)->text(), QStringLiteral("Similarity (50%)"));
    QCOMPARE(CellCentre(dlg.CandidateCell(0)), Rgb(Qt::magenta));
    QCOMPARE(CellCentre(dlg.CandidateCell(1)), Rgb(Qt::cyan));
    QCOMPARE(CellCentre(dlg.CandidateCell(2)), Rgb(Qt::yellow));
    QCOMPARE(dlg.CandidateCell(2)->geometry(), QRect(335, 440, 130, 110));
    dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ivs_face_atlas.png"));

    // Another alarm with one candidate whose stored range is refused, then one readable: nothing of the
    // first alarm's candidates stays beside it.
    QString pic2;
    QString rule2;
    // The last argument gives candidate 0 a length of -1, while candidate 1 stays readable.
    WriteFaceAlarm(QStringLiteral("1715000100_4"), {Qt::darkRed, Qt::darkBlue}, {40, 30}, &pic2, &rule2, 0);
    dlg.Reset();
    // Reset() folds the details away again, from 590 back to 335.
    QCOMPARE(dlg.height(), 335);
    QVERIFY(info->isVisibleTo(&dlg));
    dlg.PushAlarm(579, kAlarmTime + 100, "Gate", "Cam 3", rule2.toUtf8().constData(), pic2.toUtf8().constData());
    QTRY_COMPARE(CellCentre(OnlyCell(dlg)), Rgb(Qt::green));
    QTest::mouseClick(OnlyCell(dlg), Qt::LeftButton);
    QCOMPARE(text("lblSource"), QStringLiteral("Gate Cam 3"));
    QCOMPARE(dlg.SimilarityLabel(0)->text(), QStringLiteral("Similarity (40%)"));
    // The refused candidate keeps its similarity text but gets the 120 x 110 image that a place
    // without a candidate also has.
    QCOMPARE(dlg.CandidateCell(0)->GetImage().size(), QSize(120, 110));
    QCOMPARE(CellCentre(dlg.CandidateCell(1)), Rgb(Qt::darkBlue));
    // This alarm has two candidates, so the third place must lose the "Similarity (50%)" of the
    // alarm before.
    QCOMPARE(dlg.SimilarityLabel(2)->text(), QString());
    QCOMPARE(dlg.CandidateCell(2)->GetImage().size(), QSize(120, 110));
}

void TestQIvsAtlasDlg::faceAtlasOtherTypesHaveNoRecognitionInfo()
{
    const QString pic = Path(QStringLiteral("door.jpg"));
    const QString rule = Path(QStringLiteral("door.xml"));
    QVERIFY(IvsFixtures::WriteFile(pic, IvsFixtures::SolidPng(Qt::blue)));
    // A box from 0 to 4096 covers half of the 8192 units each way. In a cell 220 high it would
    // reach down to row 110, with its left edge in column 0.
    QVERIFY(IvsFixtures::WriteRuleFile(rule, 326, {QRect(QPoint(0, 0), QPoint(4096, 4096))}));

    QIvsFaceAtlasDlg dlg;
    dlg.show();
    dlg.PushAlarm(326, kAlarmTime, "Door", "1", rule.toUtf8().constData(), pic.toUtf8().constData());
    QIvsPicWidget* cell = OnlyCell(dlg);
    // Stretched without boxes.
    QTRY_COMPARE(CellCentre(cell), Rgb(Qt::blue));
    // Pixel (0, 100) would lie on that left edge; blue there shows that no box is drawn.
    QCOMPARE(cell->grab().toImage().pixel(0, 100) & 0xffffff, Rgb(Qt::blue));
    QTest::mouseClick(cell, Qt::LeftButton);
    auto* info = dlg.findChild<QLabel*>(QStringLiteral("lblRecognitionInfo"));
    // The click must not bring up details for an alarm type without a recognised person: the label
    // stays, with its text, and the detail widgets remain hidden.
    QVERIFY(info->isVisibleTo(&dlg));
    QCOMPARE(info->text(), QStringLiteral("There is no recognition infomation!"));
    QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("lblID"))->isVisibleTo(&dlg));
    QVERIFY(!dlg.CandidateCell(0)->isVisibleTo(&dlg));
}

// Supplies main() with a QApplication, which the widgets and their rendering need.
QTEST_MAIN(TestQIvsAtlasDlg)
#include "tst_qivsatlasdlg.moc"
