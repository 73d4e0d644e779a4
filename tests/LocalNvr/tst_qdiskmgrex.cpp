/*
 * Drives the disk management tab and its per-disk controls as a user would, through child widgets,
 * mouse and key events and signal spies, and compares labels, slider, progress bar and requests
 * with expected values. Hand-built device records go in through the same setters a load uses, in
 * an older form (version 0x20000) and a newer one (0x30000). Requests come out either as signals
 * or, for an older NVR's allocation, through a service object that the test plugs into the client
 * application. Each test runs in its own environment, which also answers the message boxes. Slider
 * corrections arrive through the event loop, so the tests wait for a settled value before they act
 * on it or read dependent labels.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "LocalNvr/adjustdiskwidget.h"
#include "LocalNvr/qdiskinfoctrl30.h"
#include "LocalNvr/qdiskmgrex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxprogressbar.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxslider.h"
#include "lxgui/lxspinbox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

// Makes the type usable in a QVariant, so that a spied signal argument can be read back with
// value<uint8_t>(). The macro specialises a Qt template and so has to stay outside the namespace
// below.
Q_DECLARE_METATYPE(uint8_t)

namespace {
// Record sizes are in MB, so this is the number of MB in one GB: 100 * GB stores 102400. The type
// matches the records' 32-bit size fields.
const uint32_t GB = 1024;

QString Text(QWidget& widget, const char* name)
{
    auto* label = widget.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The result is null when no such button exists; callers dereference it directly, so renaming the
// button in the widget crashes these tests instead of failing a comparison.
QPushButton* Apply(QWidget& widget)
{
    return widget.findChild<QPushButton*>(QStringLiteral("pbtnApply"));
}

// Reads the newest entry of the process-wide notification history. An empty history gives an empty
// string, so a comparison with a real message then fails cleanly.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

OrbSdk::DevLogin_Info NoLogin()
{
    return OrbSdk::DevLogin_Info();
}

// The NVR service as far as an older NVR's allocation goes: keeps the request, answers as told.
class RecordingNvrService : public OrbSdk::IORBSDKNvrService
{
public:
    int GetModuleType() const override { return OrbSdk::ORBSDK_MODULE_NVRSERVICE; }
    int RegisterCallback(OrbSdk::ORBSDKCallback, void*) override { return 0; }
    int UnregisterCallback(OrbSdk::ORBSDKCallback, void*) override { return 0; }
    int GetNvrConfig(OrbSdk::DevConfig_Base*) override { return -1; }
    int SetNvrConfig(OrbSdk::DevConfig_Base* record) override
    {
        // Other record types are not kept, but they still get the same answer. The values are
        // copied out because the test inspects them after the call has returned and the sender may
        // have dropped its record.
        if (auto* ctrl = dynamic_cast<OrbSdk::DevConfig_HardDiskCtrl*>(record)) {
            sent = true;
            identifier = record->szDeviceId;
            request = Fields{ctrl->nDiskNum, ctrl->nReserved1, ctrl->nGigabytes, ctrl->nReserved2,
                             {ctrl->byOne, ctrl->byDiskNum, ctrl->byReserved[0], ctrl->byReserved[1]}};
        }
        return answer;
    }
    // Holds the request in the order four 32-bit words, then four bytes, with the reserved parts
    // included so that the test can check that they are sent as zero.
    struct Fields
    {
        uint32_t disk, zero1, gigabytes, zero2;
        uint8_t bytes[4];
    };
    // 0 makes the control report success; the test sets 5 to get the failure path.
    int answer = 0;
    bool sent = false;
    std::string identifier;
    Fields request{};
};
} // namespace

// QtTest runs each private slot as a test, except init and cleanup, which surround every run, and
// the slot ending in _data, which supplies rows to the slot of the same name. A renamed test must
// therefore take its _data slot along.
class TestQDiskmgrEx : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aDiskShowsItsEntry_data();
    void aDiskShowsItsEntry();
    void theSliderKeeps6GBAndOneInReserve();
    void thePopupCommitsOnlyAWholeNumberInRange();
    void theTabSumsTheNewerDisksInRecordOrder();
    void aLoadedStrategyIsSelectedAndPassedOn();
    void applyAsksAndSendsTheRequestOfTheGeneration();
    void anOlderNvrsAllocationGoesThroughTheNvrService();

private:
    // Rebuilt for every test and every data row, so queued box answers and the list of shown boxes
    // do not carry over.
    std::unique_ptr<KorvaneTestEnv> m_env;
};

// Registers the types under the names used in the signal signatures; QSignalSpy looks argument
// types up by name and cannot record the arguments otherwise. If the last check fails, QtTest
// skips the test that would have followed.
void TestQDiskmgrEx::init()
{
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    m_env.reset(new KorvaneTestEnv);
    QVERIFY(m_env->UseAsProgramFolder());
}

// Runs even after a failed check has left a test early. The service object lives on that test's
// stack, so the application's pointer to it has to be cleared before another test can use it.
void TestQDiskmgrEx::cleanup()
{
    TalClientApp().m_pSdkNvrService = nullptr;
    m_env.reset();
}

// Each row is one disk entry followed by what the control must show for it. The columns are
// fetched by name and type, so a change here needs the matching QFETCH in the test.
void TestQDiskmgrEx::aDiskShowsItsEntry_data()
{
    QTest::addColumn<bool>("newer");
    // Older record: size, second size; newer: total, allocated, unfilled, free (MB).
    QTest::addColumn<QList<uint32_t>>("sizes");
    QTest::addColumn<bool>("allocated");
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::addColumn<QString>("valueLabel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("apply");
    QTest::addColumn<bool>("applyEnabled");

    // These texts are compared character by character with what the widget shows, so spelling and
    // spacing, such as the missing blank after the third colon, have to change together with the
    // widget.
    const QString reserve = QStringLiteral("Warnning: Must reserve 1GB at least");
    const QString least = QStringLiteral("Warnning: 6GB at least");
    const QString notEnough = QStringLiteral("Warnning:Free space not enough, 6GB at least");
    // The slider spans the whole 100GB, but 1GB has to stay free, so the value settles at 99 with
    // the reserve warning. Disk 0 is shown as C:, 1 as D: and 2 as E:.
    QTest::newRow("older unallocated 100GB") << false << QList<uint32_t>{100 * GB, 0} << false << 0
                                             << "C: ( Total: 100GB )  " << "Unallocated 100GB " << 100 << 99 << true
                                             << "99GB" << reserve << "Allocate" << true;
    // Taking 1GB off 7 leaves exactly the minimum of 6, and the warning expected is the one about
    // the minimum, not the one about the reserve.
    QTest::newRow("offered 7GB") << false << QList<uint32_t>{7 * GB, 0} << false << 0 << "C: ( Total: 7GB )  "
                                 << "Unallocated 7GB " << 7 << 6 << true << "6GB" << least << "Allocate" << true;
    // At exactly 6GB the minimum wins over the reserve: the value stays at 6 and is not lowered to
    // 5.
    QTest::newRow("offered 6GB") << false << QList<uint32_t>{6 * GB, 0} << false << 0 << "C: ( Total: 6GB )  "
                                 << "Unallocated 6GB " << 6 << 6 << true << "6GB" << least << "Allocate" << true;
    // Below 6GB no allocation is possible, so slider and button are both disabled, the value is 0
    // and the value label is blank.
    QTest::newRow("offered 5GB") << false << QList<uint32_t>{5 * GB, 0} << false << 0 << "C: ( Total: 5GB )  "
                                 << "Unallocated 5GB " << 5 << 0 << false << "" << notEnough << "Allocate" << false;
    // Sizes are rounded to the nearest GB: 1535 / 1024 is just under 1.5 and shows as 1, while
    // 1536 / 1024 is exactly 1.5 and shows as 2 in the next row.
    QTest::newRow("1535MB is 1GB") << false << QList<uint32_t>{1535, 0} << false << 2 << "E: ( Total: 1GB )  "
                                   << "Unallocated 1GB " << 1 << 0 << false << "" << notEnough << "Allocate" << false;
    QTest::newRow("1536MB is 2GB") << false << QList<uint32_t>{1536, 0} << false << 0 << "C: ( Total: 2GB )  "
                                   << "Unallocated 2GB " << 2 << 0 << false << "" << notEnough << "Allocate" << false;
    // An allocated older disk shows its full size without the reserve being taken off, and the
    // second size appears as unused space. The slider is locked, but the button stays enabled
    // because it now releases the disk.
    QTest::newRow("older allocated") << false << QList<uint32_t>{100 * GB, 20 * GB} << true << 0
                                     << "C: ( Allocated: 100GB )" << "Allocated 100GB, All disk unuse 20GB " << 100 << 100
                                     << false << "100GB" << "" << "Release" << true;
    // For newer records the slider's maximum is allocated plus free space, not the total: 500 + 0
    // = 500. The allocated 500 then touches the maximum, so the reserve rule pulls the value to
    // 499.
    QTest::newRow("newer allocated, nothing free") << true << QList<uint32_t>{931 * GB, 500 * GB, 120 * GB, 0} << true << 1
                                                   << "D: ( Total: 931GB )" << "Allocated 500GB, Unuse 120GB, Free 0GB" << 500
                                                   << 499 << false << "499GB" << reserve << "Release" << true;
    // Here the maximum is 500 + 400 = 900, and the allocated 500 lies well inside it, so the value
    // is kept and no warning appears.
    QTest::newRow("newer allocated, 400GB free") << true << QList<uint32_t>{931 * GB, 500 * GB, 120 * GB, 400 * GB} << true << 1
                                                 << "D: ( Total: 931GB )" << "Allocated 500GB, Unuse 120GB, Free 400GB" << 900
                                                 << 500 << false << "500GB" << "" << "Release" << true;
    // The maximum is 3 + 100 = 103. The allocated 3GB is under the minimum, so the slider shows 6
    // while the status line still reports the real 3GB.
    QTest::newRow("newer allocated 3GB") << true << QList<uint32_t>{931 * GB, 3 * GB, 3 * GB, 100 * GB} << true << 0
                                         << "C: ( Total: 931GB )" << "Allocated 3GB, Unuse 3GB, Free 100GB" << 103 << 6 << false
                                         << "6GB" << least << "Release" << true;
    // With nothing allocated the maximum is the free 20GB alone, whatever the total of 931GB, and
    // the reserve makes the value 19. The name keeps its two trailing blanks, which the allocated
    // form lacks.
    QTest::newRow("newer unallocated") << true << QList<uint32_t>{931 * GB, 0, 0, 20 * GB} << false << 1
                                       << "D: ( Total: 931GB )  " << "Allocated 0GB, Unuse 0GB, Free 20GB" << 20 << 19 << true
                                       << "19GB" << reserve << "Allocate" << true;
}

void TestQDiskmgrEx::aDiskShowsItsEntry()
{
    QFETCH(bool, newer);
    QFETCH(QList<uint32_t>, sizes);
    QFETCH(bool, allocated);
    QFETCH(int, disk);
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, sliderEnabled);
    QFETCH(QString, valueLabel);
    QFETCH(QString, message);
    QFETCH(QString, apply);
    QFETCH(bool, applyEnabled);

    QDiskInfoCtrl30 control;
    control.show();
    if (newer) {
        // Braces fill the fields in declaration order, so the order of the sizes in a row matters.
        // The casts are needed because a braced list does not accept narrowing from int or bool
        // variables without them where the value might not fit.
        OrbSdk::DevConfigEx_VaultorDiskInfo entry{sizes[0], sizes[1], sizes[2], sizes[3], uint8_t(allocated), uint8_t(disk), {0, 0}};
        control.SetDiskStateEx(0x30000, 7, entry);
    } else {
        OrbSdk::DevConfig_HardDiskInfo entry{sizes[0], sizes[1], uint8_t(allocated), uint8_t(disk), {0, 0}};
        control.SetDiskState(0x20000, 7, entry);
    }
    // Names, status and button are set before the setter returns and can be compared at once,
    // unlike the slider value and its labels further down.
    QCOMPARE(Text(control, "lblDiskName"), name);
    QCOMPARE(Text(control, "lblDiskStatus"), status);
    QCOMPARE(control.DiskNum(), uint8_t(disk));
    QCOMPARE(control.IsAllocated(), allocated);
    QCOMPARE(Apply(control)->text(), apply);
    QCOMPARE(Apply(control)->isEnabled(), applyEnabled);
    LXGUI::LXSlider* slider = control.Slider();
    QCOMPARE(slider->isEnabled(), sliderEnabled);
    // The forbidden cursor belongs to allocated disks. An unallocated disk that is too small has a
    // disabled slider too, yet keeps the sizing cursor.
    QCOMPARE(slider->cursor().shape(), sliderEnabled || !allocated ? Qt::SizeHorCursor : Qt::ForbiddenCursor);
    // The control's own value changes are handled after it returns, in order.
    QTRY_COMPARE(slider->value(), value);
    QTRY_COMPARE(Text(control, "ShowLabel"), valueLabel);
    QTRY_COMPARE(Text(control, "lblMsg"), message);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), maximum);
    QVERIFY(!control.Popup()->isVisible());
}

void TestQDiskmgrEx::theSliderKeeps6GBAndOneInReserve()
{
    QDiskInfoCtrl30 control;
    control.show();
    // 100GB unallocated gives a slider from 0 to 100 on which values from 6 to 99 may stay.
    control.SetDiskState(0x20000, 7, OrbSdk::DevConfig_HardDiskInfo{100 * GB, 0, 0, 0, {0, 0}});
    LXGUI::LXSlider* slider = control.Slider();
    QTRY_COMPARE(slider->value(), 99);
    // Each step starts from the value the previous one left. The 40 in the middle has to clear the
    // warning raised by the 3, and the final 0 shows that zero is raised to 6 like other small
    // values.
    const struct
    {
        int dragged;
        int kept;
        const char* message;
    } drags[] = {{100, 99, "Warnning: Must reserve 1GB at least"}, {3, 6, "Warnning: 6GB at least"}, {40, 40, ""},
                 {0, 6, "Warnning: 6GB at least"}};
    for (const auto& drag : drags) {
        slider->setValue(drag.dragged);
        // Setting 100 first really puts the slider at 100; the correction to 99 follows from the
        // event loop, so a plain comparison here would come too early.
        QTRY_COMPARE(slider->value(), drag.kept);
        QTRY_COMPARE(Text(control, "lblMsg"), QString::fromLatin1(drag.message));
        QCOMPARE(Text(control, "ShowLabel"), QStringLiteral("%1GB").arg(drag.kept));
    }
    // The label rides above the handle: further right for a larger value.
    const int at40 = control.findChild<QLabel*>(QStringLiteral("ShowLabel"))->x();
    // The loop ended at 6GB, so the stored position is the label's place at 6, and 90 has to lie
    // to the right of it.
    slider->setValue(90);
    QTRY_COMPARE(Text(control, "ShowLabel"), QStringLiteral("90GB"));
    QVERIFY(control.findChild<QLabel*>(QStringLiteral("ShowLabel"))->x() > at40);
}

void TestQDiskmgrEx::thePopupCommitsOnlyAWholeNumberInRange()
{
    QDiskInfoCtrl30 control;
    control.show();
    // The keyboard input below goes to a pop-up of this window, so the window must be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.SetDiskState(0x20000, 7, OrbSdk::DevConfig_HardDiskInfo{100 * GB, 0, 0, 0, {0, 0}});
    LXGUI::LXSlider* slider = control.Slider();
    QTRY_COMPARE(slider->value(), 99);
    AdjustDiskWidget* popup = control.Popup();
    LXGUI::LXSpinBox* spin = popup->SpinBox();

    // Emitting the signal stands in for letting go of the handle, which is what opens the pop-up.
    // Its range runs from the 6GB minimum to the slider's maximum less the reserve, 100 - 1 = 99.
    emit slider->sliderReleased();
    QVERIFY(popup->isVisible());
    QCOMPARE(spin->minimum(), 6);
    QCOMPARE(spin->maximum(), 99);
    QCOMPARE(spin->value(), 99);

    // 3 is below the range: the spin box never takes it, nothing is committed.
    spin->selectAll();
    // The old number was selected first, so the typed digit replaces it; without that the 3 would
    // be added to the existing text.
    QTest::keyClicks(spin, QStringLiteral("3"));
    QTest::keyClick(spin, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // Lets queued slider changes run before the value is checked. A waiting comparison would
    // succeed at once, since 99 is already there, and could miss a late change.
    QTest::qWait(0);
    QCOMPARE(slider->value(), 99);

    emit slider->sliderReleased();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("50"));
    // The keypad's Enter has to commit just as Return does, hence the different key from the one
    // above.
    QTest::keyClick(spin, Qt::Key_Enter);
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(slider->value(), 50);
    QTRY_COMPARE(Text(control, "ShowLabel"), QStringLiteral("50GB"));
    QCOMPARE(Text(control, "lblMsg"), QString());

    // Closing it otherwise (a click outside) commits the same way.
    emit slider->sliderReleased();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("42"));
    popup->close();
    QTRY_COMPARE(slider->value(), 42);

    // Exactly 6 GB offered: the pop-up offers 6 to 6; an allocated disk's disabled slider opens none.
    QDiskInfoCtrl30 small;
    small.show();
    small.SetDiskState(0x20000, 7, OrbSdk::DevConfig_HardDiskInfo{6 * GB, 0, 0, 0, {0, 0}});
    QTRY_COMPARE(Text(small, "lblMsg"), QStringLiteral("Warnning: 6GB at least"));
    // With 6GB offered, the range collapses to one number instead of becoming 6 to 5, in line with
    // the minimum winning over the reserve.
    emit small.Slider()->sliderReleased();
    QVERIFY(small.Popup()->isVisible());
    QCOMPARE(small.Popup()->SpinBox()->minimum(), 6);
    QCOMPARE(small.Popup()->SpinBox()->maximum(), 6);
    small.Popup()->hide();
    QDiskInfoCtrl30 used;
    used.show();
    used.SetDiskStateEx(0x30000, 7, OrbSdk::DevConfigEx_VaultorDiskInfo{900 * GB, 500 * GB, 0, 400 * GB, 1, 0, {0, 0}});
    // The signal is emitted by hand although the slider is disabled, so the control itself has to
    // refuse to open the pop-up.
    emit used.Slider()->sliderReleased();
    QVERIFY(!used.Popup()->isVisible());
}

// Also covers how a load replaces the controls, and who owns the records: the tab only reads them,
// so the test reuses one record for several loads and deletes it at the end.
void TestQDiskmgrEx::theTabSumsTheNewerDisksInRecordOrder()
{
    QDiskmgrEx tab;
    tab.resize(900, 600);
    tab.show();
    QCOMPARE(tab.Version(), 0x30000);
    QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("label_3"))->text(), QStringLiteral("0.00G/0.00G"));

    auto* state = new OrbSdk::DevConfigEx_VAULTORHardDiskState(NoLogin(), true);
    // Three entries count, but the second has no size and gets no control, which leaves disks 3
    // and 1.
    state->nCount = 3;
    state->stuDisks[0] = OrbSdk::DevConfigEx_VaultorDiskInfo{200 * GB, 100 * GB, 20 * GB, 50 * GB, 1, 3, {0, 0}};
    state->stuDisks[1] = OrbSdk::DevConfigEx_VaultorDiskInfo{0, 0, 0, 0, 0, 4, {0, 0}};
    state->stuDisks[2] = OrbSdk::DevConfigEx_VaultorDiskInfo{100 * GB, 50 * GB, 10 * GB, 30 * GB, 1, 1, {0, 0}};
    // Beyond the count: never shown.
    state->stuDisks[3] = OrbSdk::DevConfigEx_VaultorDiskInfo{100 * GB, 0, 0, 30 * GB, 0, 2, {0, 0}};
    tab.SetDiskInfo(0x30000, 7, 0, nullptr, state);
    QList<QDiskInfoCtrl30*> controls = tab.DiskControls();
    QCOMPARE(controls.size(), 2);
    // The controls follow the record, not the disk numbers, so 3 comes before 1.
    QCOMPARE(controls[0]->DiskNum(), uint8_t(3));
    QCOMPARE(controls[1]->DiskNum(), uint8_t(1));
    QCOMPARE(controls[0]->objectName(), QStringLiteral("pDiskInfoCtrl30"));
    // The label shows allocated and unfilled space: 100 + 50 = 150 and 20 + 10 = 30. The bar shows
    // the filled share, (150 - 30) / 150 = 80 percent.
    QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("label_3"))->text(), QStringLiteral("150.00G/30.00G"));
    QCOMPARE(tab.Bar()->value(), 80);
    // The bar is placed relative to the label's right edge, so a change to the label's geometry
    // moves the expected position too.
    QCOMPARE(tab.Bar()->geometry(), QRect(tab.findChild<QLabel*>(QStringLiteral("label_3"))->geometry().right() + 60, 30, 100, 14));

    // A load replaces every control; nothing allocated shows 0 and a full bar.
    QPointer<QDiskInfoCtrl30> old = controls[0];
    state->nCount = 1;
    state->stuDisks[0] = OrbSdk::DevConfigEx_VaultorDiskInfo{200 * GB, 0, 0, 150 * GB, 0, 0, {0, 0}};
    tab.SetDiskInfo(0x30000, 7, 0, nullptr, state);
    // The pointer clears itself when the widget is destroyed, so this shows that the old controls
    // are gone by the time the load returns. Pointers taken from DiskControls() before a load must
    // not be used after it.
    QVERIFY(old.isNull());
    QCOMPARE(tab.DiskCount(), 1);
    QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("label_3"))->text(), QStringLiteral("0.00G/0.00G"));
    // With nothing allocated there is no share to compute, as the divisor would be 0, and the bar
    // is expected at 100.
    QCOMPARE(tab.Bar()->value(), 100);

    // No record: an empty column, the summary as it was.
    tab.SetDiskInfo(0x30000, 7, 0, nullptr, nullptr);
    QCOMPARE(tab.DiskCount(), 0);
    QCOMPARE(tab.Bar()->value(), 100);

    // An older NVR's disks add nothing to the summary.
    auto* older = new OrbSdk::DevConfig_HardDiskState(2, "7", true);
    older->nCount = 2;
    older->stuDisks[0] = OrbSdk::DevConfig_HardDiskInfo{100 * GB, 20 * GB, 1, 0, {0, 0}};
    older->stuDisks[1] = OrbSdk::DevConfig_HardDiskInfo{0, 0, 0, 1, {0, 0}};
    tab.SetDiskInfo(0x20000, 7, 0, older, state);
    QCOMPARE(tab.Version(), 0x20000);
    // The second entry has size 0 and is skipped, as with newer records.
    QCOMPARE(tab.DiskCount(), 1);
    QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("label_3"))->text(), QStringLiteral("0.00G/0.00G"));
    delete older;
    delete state;
}

void TestQDiskmgrEx::aLoadedStrategyIsSelectedAndPassedOn()
{
    QDiskmgrEx tab;
    auto* combo = tab.findChild<LXGUI::LXComboBox*>(QStringLiteral("cmbDiskStrategy"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Stop"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Overwrite"));
    QSignalSpy spy(&tab, &QDiskmgrEx::SingnalStrategyChanged);
    // The third argument selects the strategy by its index, even when no disk record comes with
    // it. The selection made by a load is announced through the same signal as a user's choice.
    tab.SetDiskInfo(0x30000, 7, 1, nullptr, nullptr);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toInt(), 1);
    // There is no entry 2, so the selection stays at 1 and no signal is sent.
    tab.SetDiskInfo(0x30000, 7, 2, nullptr, nullptr);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(spy.size(), 1);
    combo->setCurrentIndex(0);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[1][0].toInt(), 0);
}

void TestQDiskmgrEx::applyAsksAndSendsTheRequestOfTheGeneration()
{
    QDiskmgrEx tab;
    tab.show();
    auto* state = new OrbSdk::DevConfigEx_VAULTORHardDiskState(NoLogin(), true);
    state->nCount = 2;
    state->stuDisks[0] = OrbSdk::DevConfigEx_VaultorDiskInfo{200 * GB, 100 * GB, 20 * GB, 50 * GB, 1, 0, {0, 0}};
    state->stuDisks[1] = OrbSdk::DevConfigEx_VaultorDiskInfo{100 * GB, 0, 0, 30 * GB, 0, 1, {0, 0}};
    tab.SetDiskInfo(0x30000, 7, 0, nullptr, state);
    QSignalSpy realloc(&tab, &QDiskmgrEx::SingnalReallocDisk);
    QList<QDiskInfoCtrl30*> controls = tab.DiskControls();
    // 30GB free less the reserve gives 29. Reaching it means that the control's queued changes are
    // done.
    QTRY_COMPARE(controls[1]->Slider()->value(), 29);

    // Anything but OK sends nothing.
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(Apply(*controls[0]), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown()[0].title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(),
             QStringLiteral("The Vaultor will release space and reboot,all records will be deleted,Are you sure to do these?"));
    QCOMPARE(m_env->Boxes().Shown()[0].buttons, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    QCOMPARE(realloc.size(), 0);
    QVERIFY(Apply(*controls[0])->isEnabled());

    // A release is a reallocation of 0 GB; every control waits for the next load, the bar runs.
    QTest::mouseClick(Apply(*controls[0]), Qt::LeftButton);
    // No answer was queued this time, and the request goes out, so an unprepared box counts as
    // confirmed in this environment.
    QCOMPARE(realloc.size(), 1);
    QCOMPARE(realloc[0][0].value<uint8_t>(), uint8_t(0));
    QCOMPARE(realloc[0][1].value<uint32_t>(), 0u);
    for (QDiskInfoCtrl30* control : controls) {
        QVERIFY(!Apply(*control)->isEnabled());
        QVERIFY(!control->Slider()->isEnabled());
    }
    // A maximum of 0 is the busy state of the bar; the next load has to restore 100.
    QCOMPARE(tab.Bar()->maximum(), 0);

    // The next load shows the disks again and the bar its figure.
    tab.SetDiskInfo(0x30000, 7, 0, nullptr, state);
    QCOMPARE(tab.Bar()->maximum(), 100);
    QCOMPARE(tab.Bar()->value(), 80);
    // The load has replaced the controls, so the list must be fetched again.
    controls = tab.DiskControls();
    // Waiting for 29 first keeps the new control's own queued changes from overwriting the 12 set
    // next.
    QTRY_COMPARE(controls[1]->Slider()->value(), 29);
    controls[1]->Slider()->setValue(12);
    QTRY_COMPARE(controls[1]->Slider()->value(), 12);
    QTest::mouseClick(Apply(*controls[1]), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(),
             QStringLiteral("The Vaultor will realloc space and reboot,all records will be deleted,Are you sure to do these?"));
    QCOMPARE(realloc.size(), 2);
    QCOMPARE(realloc[1][0].value<uint8_t>(), uint8_t(1));
    // An allocation sends the slider's value in GB, not MB, along with the disk number.
    QCOMPARE(realloc[1][1].value<uint32_t>(), 12u);

    // An older NVR's allocated disk asks the control page for a release; the page stays as it is.
    auto* older = new OrbSdk::DevConfig_HardDiskState(2, "7", true);
    older->nCount = 1;
    older->stuDisks[0] = OrbSdk::DevConfig_HardDiskInfo{100 * GB, 20 * GB, 1, 2, {0, 0}};
    // This load also ends the waiting state left by the allocation above. The release that follows
    // must not start it again, which the check of the bar's maximum confirms.
    tab.SetDiskInfo(0x20000, 7, 0, older, nullptr);
    QSignalSpy release(&tab, &QDiskmgrEx::SingnalReleaseDisk);
    QTest::mouseClick(Apply(*tab.DiskControls()[0]), Qt::LeftButton);
    QCOMPARE(release.size(), 1);
    QCOMPARE(release[0][0].value<uint8_t>(), uint8_t(2));
    QCOMPARE(realloc.size(), 2);
    QVERIFY(Apply(*tab.DiskControls()[0])->isEnabled());
    QCOMPARE(tab.Bar()->maximum(), 100);
    delete older;
    delete state;
}

void TestQDiskmgrEx::anOlderNvrsAllocationGoesThroughTheNvrService()
{
    RecordingNvrService service;
    TalClientApp().m_pSdkNvrService = &service;
    QDiskInfoCtrl30 control;
    control.show();
    // The device number is 2 to the power of 40, which does not fit in 32 bits. The decimal text
    // 1099511627776 in the request shows that it is never cut down on the way.
    control.SetDiskState(0x20000, int64_t(1) << 40, OrbSdk::DevConfig_HardDiskInfo{100 * GB, 0, 0, 3, {0, 0}});
    QSignalSpy release(&control, &QDiskInfoCtrl30::SingnalReleaseDisk);
    QSignalSpy realloc(&control, &QDiskInfoCtrl30::SingnalReallocDisk);
    control.Slider()->setValue(50);
    QTRY_COMPARE(control.Slider()->value(), 50);

    QTest::mouseClick(Apply(control), Qt::LeftButton);
    QVERIFY(service.sent);
    QCOMPARE(service.identifier, std::string("1099511627776"));
    QCOMPARE(service.request.disk, 3u);
    QCOMPARE(service.request.zero1, 0u);
    QCOMPARE(service.request.gigabytes, 50u);
    QCOMPARE(service.request.zero2, 0u);
    // The last byte group carries 1, then the disk number once more, then two zeros. The explicit
    // length of 4 is needed because the zero bytes would otherwise end the string early.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(service.request.bytes), 4), QByteArray("\x01\x03\x00\x00", 4));
    QCOMPARE(LastNotification(), QStringLiteral("Allocate harddisk successful!\nThe Vaultor is rebooting, please wait for a moment..."));

    service.answer = 5;
    // The second click works because the first, successful request left the button enabled.
    QTest::mouseClick(Apply(control), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Allocate disk fail!"));
    // The control keeps its state; nothing goes to the control page.
    QVERIFY(Apply(control)->isEnabled());
    QCOMPARE(release.size() + realloc.size(), 0);
}

// Generates main with an application object that widgets need. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestQDiskmgrEx)
#include "tst_qdiskmgrex.moc"
