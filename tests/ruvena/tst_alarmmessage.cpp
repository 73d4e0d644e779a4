// The alarm linkage page of the rule dialog: the groups a device offers, the channel masks it edits in
// place, the tour's two forms, the split and voice choices, and what goes back to the rule on save.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <memory>

#include "Device/civsdevicesdk.h"
#include "Dialogs/qalarmmessagewidget.h"
#include "Dialogs/qchannelssetwidget.h"
#include "Dialogs/qptzlinkview.h"
#include "Dialogs/qptzlinkwidget.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/qstylesheetreader.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/analysersite.h"
#include "support/simsitefixture.h"
#include "ruvena/ruvenaforms.h"

namespace {

// Looks a form widget up by object name and type. With no type given it finds a plain QWidget,
// which is enough for groups and panels. findChild gives null when the name is missing or belongs
// to another class, so a renamed form item reaches the caller as a null pointer.
template <typename T = QWidget>
T* Child(QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// Returns the panel's channel box by zero-based index, so index 0 is channel 1. The select-all box
// is a check box too and has to be left out, or it could shift the numbering. The order is the one
// in which findChildren walks the panel, and an index past the last box gives null.
QCheckBox* ChannelBox(QWidget& page, const char* panel, int index)
{
    QList<QCheckBox*> boxes;
    for (QCheckBox* box : Child(page, panel)->findChildren<QCheckBox*>())
        if (box->objectName() != QLatin1String("m_ckSelectAll"))
            boxes.append(box);
    return index < boxes.size() ? boxes[index] : nullptr;
}

// Takes one off for the select-all box: a panel for 5 alarm outputs holds 6 check boxes and counts
// as 5.
int ChannelBoxCount(QWidget& page, const char* panel)
{
    return Child(page, panel)->findChildren<QCheckBox*>().size() - 1;
}

void Click(QAbstractButton* box)
{
    QVERIFY(box);
    // A check box reacts to clicks on its indicator and text, not on the empty space a layout may
    // add to its right. Clicking 5 pixels from the left edge, at half height, hits the indicator
    // whatever the width of the box.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

// Sets each capability word to 1, so a test starts with everything offered and clears the words it
// wants absent, as the beep test does.
AlarmMessageCaps AllCaps()
{
    AlarmMessageCaps caps;
    for (int& word : caps.words)
        word = 1;
    return caps;
}

// Each test gets a record of its own, set up by InitRuleBuffer. The page keeps working with the
// pointer it is given until save, so the record has to live as long as the page uses it.
std::unique_ptr<IvsEventHandler> NewRecord()
{
    auto record = std::make_unique<IvsEventHandler>();
    InitRuleBuffer(record.get(), nullptr);
    return record;
}

// A page bound to caps and counts, shown, with the record loaded as the dialog does it.
struct Page
{
    QAlarmMessageWidget widget;
    // The widget is handed the addresses of these three members, not values. That is why a test
    // can still fill page.split or page.voices after the page is built, as long as it does so
    // before Load().
    AlarmMessageCaps caps;
    IvsSplitCaps split;
    QStringList voices;

    explicit Page(const AlarmMessageCaps& c, int alarmOuts = 4, int channels = 16) : caps(c)
    {
        widget.SetAlarmMessageCaps(&caps);
        widget.SetSplitCaps(&split);
        widget.SetVoiceFiles(&voices);
        widget.SetAlarmOutNum(alarmOuts, channels);
        widget.resize(600, 500);
        widget.show();
    }

    // The record goes in first, then the capabilities lay out the groups and panels, and last the
    // values are put into them. Tests call this again on the same page to stand for another run of
    // the dialog.
    void Load(IvsEventHandler* record)
    {
        widget.SetAlarmMessageConfig(record);
        widget.ShowAlarmMessageCaps();
        widget.ShowAlarmMessageConfig();
    }

    // isVisibleTo asks whether the item would show if the page did, so the answer doesn't depend
    // on the window being exposed yet. An item inside a hidden group counts as hidden as well.
    bool Shown(const char* name) { return Child(widget, name)->isVisibleTo(&widget); }
};

} // namespace

class TestAlarmMessage : public QObject
{
    Q_OBJECT

private slots:
    void GroupsFollowTheCapabilities_data()
    {
        // The numbers are indexes into caps.words. An empty list stands for all words set, so the
        // row that offers nothing can't use it and sets word 0 instead, which brings up none of
        // the listed groups or options.
        QTest::addColumn<QVector<int>>("words");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QStringList groups = {"m_widAlarmOutBG", "m_widRecordBG", "m_widTourBG", "m_widSnapshotBG",
                                    "m_widPtzLinkBG", "m_widVoiceBG"};
        const QStringList options = {"m_ckMessageEnable", "m_ckMailEnable", "m_ckBeepEnable", "m_ckTipEnable",
                                     "m_ckMMSEnable", "m_spDejitter", "m_labDejitter", "m_labDejitterSecond"};
        QTest::newRow("everything") << QVector<int>{} << groups + options + QStringList{"m_widOtherBG"}
                                    << QStringList{};
        QTest::newRow("record and dejitter")
            << QVector<int>{1, 7} << QStringList{"m_widRecordBG", "m_spDejitter", "m_labDejitterSecond", "m_widOtherBG"}
            << QStringList{"m_widAlarmOutBG", "m_widTourBG", "m_widVoiceBG", "m_ckMessageEnable", "m_ckMMSEnable"};
        QTest::newRow("none: the other group stays")
            << QVector<int>{0} << QStringList{"m_widOtherBG"} << groups + options;
        QTest::newRow("voice, tip and PTZ")
            << QVector<int>{16, 8, 3} << QStringList{"m_widVoiceBG", "m_ckTipEnable", "m_widPtzLinkBG"}
            << QStringList{"m_widSnapshotBG", "m_ckBeepEnable", "m_ckMailEnable", "m_spDejitter"};
    }

    void GroupsFollowTheCapabilities()
    {
        QFETCH(QVector<int>, words);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        AlarmMessageCaps caps = AllCaps();
        // A row with indexes starts from a blank capability record and sets just those words. Row
        // {1, 7}, for example, leaves words[1] and words[7] at 1 and the rest at their defaults.
        if (!words.isEmpty()) {
            caps = AlarmMessageCaps();
            for (int word : words)
                caps.words[word] = 1;
        }
        Page page(caps);
        auto record = NewRecord();
        page.Load(record.get());
        for (const QString& name : shown)
            QVERIFY2(page.Shown(name.toLatin1().constData()), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!page.Shown(name.toLatin1().constData()), qPrintable(name));
    }

    // The short form has no word for the message option here, yet after widening the option
    // appears along with the alarm outputs. MMS and voice stay off. The second half checks that
    // saving marks the same choice in the record's valid flags.
    void ShortCapabilitiesOfferMessageWithAlarmOutputs()
    {
        IvsEventHandlerCaps shortForm;
        shortForm.words[kIvsCapsAlarmOut] = 1;
        shortForm.words[kIvsCapsRecord] = 1;
        AlarmMessageCaps caps;
        WidenAlarmMessageCaps(&shortForm, &caps);
        Page page(caps, 5, 8);
        auto record = NewRecord();
        page.Load(record.get());
        QVERIFY(page.Shown("m_widAlarmOutBG"));
        QVERIFY(page.Shown("m_ckMessageEnable"));
        QVERIFY(!page.Shown("m_ckMMSEnable"));
        QVERIFY(!page.Shown("m_widVoiceBG"));
        // The panels get the output and channel counts; the PTZ view none, as it is not offered.
        QCOMPARE(ChannelBoxCount(page.widget, "m_widAlarmOutChlSet"), 5);
        // 5 and 8 are deliberately different, so a mix-up of the alarm output count and the
        // channel count would show.
        QCOMPARE(ChannelBoxCount(page.widget, "m_widRecordChlSet"), 8);
        QCOMPARE(Child<QPtzLinkView>(page.widget, "m_widPtzLinkChlSet")->GetChannelCount(), 0);
        QCOMPARE(Child(page.widget, "m_widPtzLinkChlSet")->height(), 0);
        // The panel's minimum height has to match the height it works out for its own rows.
        QCOMPARE(Child(page.widget, "m_widRecordChlSet")->minimumHeight(),
                 Child<QChannelsSetWidget>(page.widget, "m_widRecordChlSet")->GetHeight());

        // Nothing was edited before this save, so the flags below come from the capabilities
        // alone: offered groups go back as 1, the others as 0. The two counts are written along
        // with them.
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(int(record->alarmOutValid[2]), 1);
        QCOMPARE(int(record->recordValid[0]), 1);
        QCOMPARE(int(record->messageValid), 1);
        QCOMPARE(int(record->tourValid[0]), 0);
        QCOMPARE(int(record->voiceValid[1]), 0);
        QCOMPARE(int(record->mmsValid), 0);
        QCOMPARE(record->nAlarmOutCount, 5);
        QCOMPARE(record->nVideoChannelCount, 8);
    }

    void CountsKeepTheAlarmOutputsOnMinusOne()
    {
        QAlarmMessageWidget page;
        page.SetAlarmOutNum(5, 0);
        QCOMPARE(page.GetAlarmOutNum(), 5);
        QCOMPARE(page.GetChannelNum(), 0);
        // An alarm output count of -1 means "leave it as it is", so 5 survives while the channel
        // count changes from 0 to 16. Zero is an ordinary count and is stored, as the first call
        // shows.
        page.SetAlarmOutNum(-1, 16);
        QCOMPARE(page.GetAlarmOutNum(), 5);
        QCOMPARE(page.GetChannelNum(), 16);
    }

    void OnlyOneChannelPanelIsOpen()
    {
        Page page(AllCaps());
        auto record = NewRecord();
        page.Load(record.get());
        // The clicks below are real mouse events, so the window has to be on screen before the
        // first one is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        for (const char* panel : {"m_widAlarmOutChlSet", "m_widRecordChlSet", "m_widTourChlSet",
                                  "m_widSnapeshotChlSet", "m_widPtzLinkChlSet"})
            QVERIFY(!page.Shown(panel));
        auto* alarmBox = Child<QCheckBox>(page.widget, "m_ckAlarmOutChlSet");
        auto* recordBox = Child<QCheckBox>(page.widget, "m_ckRecordChlSet");
        QCOMPARE(alarmBox->property("SetChannel").toBool(), true);

        Click(alarmBox);
        QVERIFY(page.Shown("m_widAlarmOutChlSet"));
        // Opening a second panel must close the first and also untick its box; otherwise the box
        // would claim an open panel, and the next click on it would close instead of open.
        Click(recordBox);
        QVERIFY(page.Shown("m_widRecordChlSet"));
        QVERIFY(!page.Shown("m_widAlarmOutChlSet"));
        QVERIFY(!alarmBox->isChecked());
        // A second click on the box of the open panel closes it, which leaves no panel remembered
        // as open.
        Click(recordBox);
        QVERIFY(!page.Shown("m_widRecordChlSet"));
        // Nothing open any more: opening the PTZ view closes nothing else and shows it.
        Click(Child<QCheckBox>(page.widget, "m_ckPtzLinkChlSet"));
        QVERIFY(page.Shown("m_widPtzLinkChlSet"));
        QVERIFY(!recordBox->isChecked());

        // A new run of the dialog starts with every panel closed.
        page.Load(record.get());
        QVERIFY(!page.Shown("m_widPtzLinkChlSet"));
        // One click has to be enough to open the panel. That holds only if the reload has also
        // reset the tick and the memory of the panel that was open before.
        Click(alarmBox);
        QVERIFY(page.Shown("m_widAlarmOutChlSet"));
    }

    void MasksOf512ChannelsAreWrittenOnSaveOnly()
    {
        // 600 channels are more than the mask can name: 16 words of 32 bits cover indexes 0 to
        // 511. The extra boxes exist on the page but have no bit in the record.
        Page page(AllCaps(), 4, 600);
        auto record = NewRecord();
        record->recordMask[0] = 1u;            // channel 1
        record->recordMask[15] = 0x80000000u;  // channel 512
        page.Load(record.get());
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        Click(Child<QCheckBox>(page.widget, "m_ckRecordChlSet"));
        QVERIFY(ChannelBox(page.widget, "m_widRecordChlSet", 0)->isChecked());
        // Index 511 is word 511 / 32 = 15, bit 511 % 32 = 31, which is the value 0x80000000 set
        // above. Index 0 and index 511 together check both ends of the mask.
        QVERIFY(ChannelBox(page.widget, "m_widRecordChlSet", 511)->isChecked());
        QVERIFY(!ChannelBox(page.widget, "m_widRecordChlSet", 1)->isChecked());

        Click(ChannelBox(page.widget, "m_widRecordChlSet", 2));
        Click(ChannelBox(page.widget, "m_widRecordChlSet", 0));
        // Index 540 would fall in word 16, one past the last word, so this tick must be dropped
        // when the mask is built.
        Click(ChannelBox(page.widget, "m_widRecordChlSet", 540)); // beyond the mask: no bit
        QCOMPARE(record->recordMask[0], 1u); // the rule is untouched until saved

        page.widget.SaveAlarmMessageConfig();
        // Bit 0 was cleared and bit 2 was set, so word 0 changes from 1 to 4. Word 15 keeps its
        // bit because channel 512 wasn't touched.
        QCOMPARE(record->recordMask[0], 4u);
        QCOMPARE(record->recordMask[15], 0x80000000u);
        QCOMPARE(record->nVideoChannelCount, 600);
        // The record's other masks stayed as they were.
        QCOMPARE(record->snapshotMask[0], 0u);
    }

    void TourListMergesIntoTheMask()
    {
        // The split modes are filled in after the page is built but before Load(), which is when
        // the combo takes them over.
        Page page(AllCaps(), 4, 64);
        page.split.nModeCount = 3;
        page.split.modes[0] = 1;
        page.split.modes[1] = 4;
        page.split.modes[2] = 9;
        auto record = NewRecord();
        // This flag makes the page take the list form into account; the next test leaves it out
        // and the list is then ignored.
        record->tourValid[3] = 1;
        record->bTourListValid = 1;
        record->bTourListEnable = 1;
        record->nTourListSplitMode = 4;
        record->nTourChannelCount = 4;
        record->tourChannels[0] = 0;
        record->tourChannels[1] = 33;
        record->tourChannels[2] = -3;  // not a channel
        record->tourChannels[3] = 512; // beyond the mask
        page.Load(record.get());

        QVERIFY(Child<QCheckBox>(page.widget, "m_ckTourEnable")->isChecked());
        // The list form's split mode and enable switch are the ones shown here, as the mask form
        // was left at its initial values.
        QCOMPARE(Child<QComboBox>(page.widget, "m_cmbTourSplit")->currentText(), QStringLiteral("4 Win"));
        for (int i = 0; i < 64; ++i)
            QCOMPARE(ChannelBox(page.widget, "m_widTourChlSet", i)->isChecked(), i == 0 || i == 33);

        page.widget.SaveAlarmMessageConfig();
        // Channel index 0 is bit 0 of word 0, giving 1. Index 33 is bit 1 of word 1 (33 = 32 + 1),
        // giving 2. The entries -3 and 512 left no trace.
        QCOMPARE(record->tourMask[0], 1u);
        QCOMPARE(record->tourMask[1], 2u);
        // Save writes both tour forms from the same controls, so a device that reads either one
        // gets the same tour. The list is rebuilt from the ticks, hence 2 entries in ascending
        // order where 4 came in.
        QCOMPARE(record->nTourSplitMode, 4);
        QCOMPARE(record->bTourListValid, 1);
        QCOMPARE(record->bTourListEnable, 1);
        QCOMPARE(record->nTourListSplitMode, 4);
        QCOMPARE(record->nTourChannelCount, 2);
        QCOMPARE(record->tourChannels[0], 0);
        QCOMPARE(record->tourChannels[1], 33);
        for (int flag = 0; flag < 4; ++flag)
            QCOMPARE(int(record->tourValid[flag]), 1);
    }

    void TourListIsIgnoredWithoutItsFlag()
    {
        Page page(AllCaps(), 4, 64);
        auto record = NewRecord();
        record->bTourListValid = 1;
        record->nTourChannelCount = 1;
        record->tourChannels[0] = 5;
        // Bit 1 is channel index 1. The list names index 5 instead, so the two forms can't be
        // confused in the checks below.
        record->tourMask[0] = 2u; // channel 2
        page.Load(record.get());
        QVERIFY(!ChannelBox(page.widget, "m_widTourChlSet", 5)->isChecked());
        QVERIFY(ChannelBox(page.widget, "m_widTourChlSet", 1)->isChecked());
    }

    void TourListHoldsAtMost256Channels()
    {
        Page page(AllCaps(), 4, 512);
        auto record = NewRecord();
        // With 512 channels on the page, all 512 mask bits have a box and come up ticked.
        std::memset(record->tourMask, 0xff, sizeof record->tourMask);
        page.Load(record.get());
        page.widget.SaveAlarmMessageConfig();
        // The list takes the lowest 256 channels, indexes 0 to 255, and stops there. The mask has
        // room for all of them and keeps its last word full.
        QCOMPARE(record->nTourChannelCount, 256);
        QCOMPARE(record->tourChannels[255], 255);
        QCOMPARE(record->tourMask[15], 0xffffffffu);
    }

    void SplitModesAreTheKnownListedOnes()
    {
        Page page(AllCaps());
        page.split.nModeCount = 5;
        // Mode 7 is listed by the device but has no known text, so it is dropped and 4 of the 5
        // modes remain, in the device's order. The others cover the plain, 1001, 3004 and free
        // forms of the text.
        const int modes[] = {16, 7, 1001, 3004, 2000};
        std::copy(std::begin(modes), std::end(modes), page.split.modes);
        auto record = NewRecord();
        record->nTourSplitMode = 25; // not offered by the device
        page.Load(record.get());
        auto* combo = Child<QComboBox>(page.widget, "m_cmbTourSplit");
        QCOMPARE(combo->count(), 4);
        const QStringList texts = {"16 Win", "1 Win In 1 Win", "Composite Win 4", "Free Win"};
        const QList<int> data = {16, 1001, 3004, 2000};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(combo->itemText(i), texts[i]);
            QCOMPARE(combo->itemData(i).toInt(), data[i]);
        }
        // Mode 25 isn't among the entries, so nothing is selected. Saving then writes 0, and the
        // old value isn't carried over.
        QCOMPARE(combo->currentIndex(), -1);
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(record->nTourSplitMode, 0);

        // Index 2 is mode 3004. The saved value comes from the item's data, not its position or
        // its text, and goes into both tour forms.
        combo->setCurrentIndex(2);
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(record->nTourSplitMode, 3004);
        QCOMPARE(record->nTourListSplitMode, 3004);

        // Without a split record the combo stays empty.
        page.widget.SetSplitCaps(nullptr);
        page.Load(record.get());
        QCOMPARE(combo->count(), 0);
    }

    void VoiceFileIsChosenByItsPath()
    {
        Page page(AllCaps());
        // One path uses slashes and the other backslashes; the list shows the part after the last
        // separator in both cases.
        page.voices = QStringList{"/mnt/voice/alarm.wav", "C:\\voice\\door.mp3"};
        auto record = NewRecord();
        std::strcpy(record->szVoiceFile, "C:\\voice\\door.mp3");
        page.Load(record.get());
        auto* combo = Child<QComboBox>(page.widget, "m_cmbVoiceFile");
        // The default entry sits in front of the device's files, so 2 files give 3 entries, and
        // file n of the list is combo index n + 1.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("Default Voice"));
        QCOMPARE(combo->itemText(1), QStringLiteral("alarm.wav"));
        QCOMPARE(combo->itemText(2), QStringLiteral("door.mp3"));
        QCOMPARE(combo->currentIndex(), 2);

        combo->setCurrentIndex(1);
        // The short name is for display; what goes into the record is the full path. The default
        // entry has no path and is saved as an empty string.
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(QByteArray(record->szVoiceFile), QByteArray("/mnt/voice/alarm.wav"));
        combo->setCurrentIndex(0);
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(QByteArray(record->szVoiceFile), QByteArray());

        // A path the device no longer lists selects nothing and is saved empty; a path longer than the
        // field is cut, terminated, within it.
        std::strcpy(record->szVoiceFile, "/gone.wav");
        page.Load(record.get());
        QCOMPARE(combo->currentIndex(), -1);
        // The path has 401 characters, a slash and 400 letters, and becomes the third file, which
        // is combo index 3 after the default entry.
        page.voices.append(QStringLiteral("/") + QString(400, QLatin1Char('v')));
        page.Load(record.get());
        combo->setCurrentIndex(3);
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(qstrlen(record->szVoiceFile), uint(sizeof record->szVoiceFile - 1));
    }

    void ValuesGoBackClampedAndOptionsByTheirFlags()
    {
        AlarmMessageCaps caps = AllCaps();
        // With beep not offered, the record still carries bBeepEnable = 1, so the test can tell a
        // kept value from a cleared one.
        caps.words[kIvsCapsBeep] = 0;
        Page page(caps);
        auto record = NewRecord();
        // These values lie outside the ranges of their spin boxes. After loading, 0 becomes 1, 400
        // becomes 300 and 2 becomes 5, and saving writes the limited values even though nobody
        // edited them.
        record->nRecordLatch = 0;
        record->nAlarmOutLatch = 400;
        record->nDejitter = 2;
        record->bMailEnable = 1;
        record->bBeepEnable = 1;
        page.Load(record.get());
        QCOMPARE(Child<QSpinBox>(page.widget, "m_spRecordLatch")->value(), 1);
        QCOMPARE(Child<QSpinBox>(page.widget, "m_spDejitter")->value(), 5);
        QVERIFY(Child<QCheckBox>(page.widget, "m_ckMailEnable")->isChecked());

        Click(Child<QCheckBox>(page.widget, "m_ckTipEnable"));
        page.widget.SaveAlarmMessageConfig();
        QCOMPARE(record->nRecordLatch, 1);
        QCOMPARE(record->nAlarmOutLatch, 300);
        QCOMPARE(record->nDejitter, 5);
        QCOMPARE(record->bTipEnable, 1);
        QCOMPARE(record->bMailEnable, 1);
        QCOMPARE(int(record->mailValid), 1);
        // A hidden option keeps its value and goes back unoffered.
        QCOMPARE(record->bBeepEnable, 1);
        QCOMPARE(int(record->beepValid), 0);
    }

    void PtzLinksGoBackOnePerChannel()
    {
        Page page(AllCaps(), 4, 3);
        auto record = NewRecord();
        record->nPtzLinkCount = 100000; // more than the array holds: read only to its end
        // The link lies in array slot 0 but names channel 2. It has to appear in row 2, since rows
        // go by channel and not by slot.
        record->ptzLinks[0].nLinkType = 1;
        record->ptzLinks[0].nValue = 12;
        record->ptzLinks[0].nChannel = 2;
        page.Load(record.get());
        auto* view = Child<QPtzLinkView>(page.widget, "m_widPtzLinkChlSet");
        QCOMPARE(view->GetChannelCount(), 3);
        QCOMPARE(view->height(), view->GetViewHeight());
        QCOMPARE(view->GetRow(2)->findChild<QSpinBox*>()->value(), 12);

        page.widget.SaveAlarmMessageConfig();
        // Save writes one link for each of the 3 channels, with slot and channel index equal. The
        // stored link therefore moves from slot 0 to slot 2, and slot 0 becomes an empty link for
        // channel 0.
        QCOMPARE(record->nPtzLinkCount, 3);
        QCOMPARE(record->ptzLinks[2].nLinkType, 1);
        QCOMPARE(record->ptzLinks[2].nValue, 12);
        QCOMPARE(record->ptzLinks[2].nChannel, 2);
        QCOMPARE(record->ptzLinks[0].nLinkType, 0);
        QCOMPARE(record->ptzLinks[0].nChannel, 0);
        QCOMPARE(int(record->ptzValid[1]), 1);
    }

    void WithoutCapabilitiesOrRecordNothingIsWritten()
    {
        // No capability record: the configuration shows, saving writes nothing.
        QAlarmMessageWidget page;
        page.SetAlarmOutNum(2, 4);
        auto record = NewRecord();
        record->bRecordEnable = 1;
        page.SetAlarmMessageConfig(record.get());
        page.ShowAlarmMessageCaps();
        page.ShowAlarmMessageConfig();
        QVERIFY(Child<QCheckBox>(page, "m_ckRecordEnable")->isChecked());
        Child<QCheckBox>(page, "m_ckRecordEnable")->setChecked(false);
        page.SaveAlarmMessageConfig();
        QCOMPARE(record->bRecordEnable, 1);
        QCOMPARE(record->nVideoChannelCount, 0);

        // A null record gives an all-zero copy that never goes anywhere.
        Page bound(AllCaps());
        // Loading the real record first ticks the box, so the check after the null load proves
        // that the old values were cleared and not just never set.
        bound.Load(record.get());
        bound.Load(nullptr);
        QVERIFY(!Child<QCheckBox>(bound.widget, "m_ckRecordEnable")->isChecked());
        Child<QCheckBox>(bound.widget, "m_ckTipEnable")->setChecked(true);
        bound.widget.SaveAlarmMessageConfig();
        // The record loaded before the null one must stay untouched: the page may not hold on to
        // its pointer and save into it.
        QCOMPARE(record->bTipEnable, 0);
        QCOMPARE(record->nVideoChannelCount, 0);
    }
    void ChannelSetBoxesAreDrawnByTheRuleDialogsStyle()
    {
        QStyleSheetReader reader;
        QVERIFY(reader.Open(RuvenaFormsDir() + QLatin1Char('/') + RuvenaStyleFileName()));
        const QString style = reader.GetStyle(QStringLiteral("RuleConfig"));
        for (const char* picture : {"channelset_closed.png", "channelset_open.png"}) {
            QVERIFY2(style.contains(QLatin1String(picture)), picture);
            // A picture that is missing or can't be read gives a null QImage with size 0 x 0, so
            // the size check covers a missing file as well.
            const QImage image(RuvenaFormsDir() + QStringLiteral("/Icon/") + QLatin1String(picture));
            QCOMPARE(image.size(), QSize(16, 16));
        }
    }
    void SiteAnalysersOfferTheirOwnLinkage()
    {
        QTemporaryDir config;
        // The configuration directory is pointed at a temporary folder before the site starts, so
        // the test works on its own files. QTemporaryDir removes the folder when the test function
        // ends.
        qputenv("KORVANE_CONFIG_DIR", config.path().toUtf8());
        SimSiteFixture site;
        QVERIFY(site.Loaded());
        CIvsDeviceSdk sdk;
        int error = 0;

        // The real-time analyser answers the short form: alarm outputs bring the message option, voice never
        // comes; its tours may use the split modes it lists.
        const long live = long(NetSdk_Login(RealTimeAnalyserAddress(), 37777, "admin", "Admin@1234", nullptr));
        QVERIFY(live > 0);
        IvsEventHandlerCaps shortForm;
        // A return value of 1 means the query was answered. The archive analyser below gives
        // something else for the same question, which is the sign to ask for the full form.
        QCOMPARE(sdk.QuerySystemInfo(live, "capsManager.get&EventManagerEventHandler", 0, &shortForm,
                                     int(sizeof shortForm), &error, 1000), 1);
        AlarmMessageCaps liveCaps;
        WidenAlarmMessageCaps(&shortForm, &liveCaps);
        Page livePage(liveCaps, 2, 8);
        // The split modes go straight into the page's own member before Load(), so the combo can
        // be compared with exactly what the device listed.
        QVERIFY(sdk.GetSplitCaps(live, 0, &livePage.split, 1000));
        auto record = NewRecord();
        livePage.Load(record.get());
        QVERIFY(livePage.Shown("m_widAlarmOutBG"));
        QVERIFY(livePage.Shown("m_widTourBG"));
        QVERIFY(livePage.Shown("m_ckMessageEnable"));
        QVERIFY(!livePage.Shown("m_widVoiceBG"));
        auto* split = Child<QComboBox>(livePage.widget, "m_cmbTourSplit");
        QCOMPARE(split->count(), livePage.split.nModeCount);
        QCOMPARE(split->itemData(0).toInt(), livePage.split.modes[0]);
        NetSdk_Logout(live);

        // The archive analyser answers only the full form: voice with its own file, no tours.
        const long archive = long(NetSdk_Login(FileAnalyserAddress(), 37777, "admin", "Admin@1234", nullptr));
        QVERIFY(archive > 0);
        QVERIFY(sdk.QuerySystemInfo(archive, "capsManager.get&EventManagerEventHandler", 0, &shortForm,
                                    int(sizeof shortForm), &error, 1000) != 1);
        AlarmMessageCaps fullCaps;
        QCOMPARE(sdk.QuerySystemInfo(archive, "eventManager.getCaps", 0, &fullCaps, int(sizeof fullCaps), &error,
                                     1000), 1);
        Page archivePage(fullCaps, 0, 4);
        // The file list is read into the page's member before Load() as well, since that is when
        // the voice combo is filled.
        QVERIFY(sdk.QueryVoiceFiles(archive, archivePage.voices, 1000));
        archivePage.Load(record.get());
        QVERIFY(archivePage.Shown("m_widVoiceBG"));
        QVERIFY(archivePage.Shown("m_ckMMSEnable"));
        QVERIFY(!archivePage.Shown("m_widTourBG"));
        auto* voice = Child<QComboBox>(archivePage.widget, "m_cmbVoiceFile");
        // Index 0 is the default entry, so the device's first file is at index 1.
        QCOMPARE(voice->itemText(1), QStringLiteral("closing.wav"));
        voice->setCurrentIndex(1);
        archivePage.widget.SaveAlarmMessageConfig();
        QCOMPARE(QByteArray(record->szVoiceFile), QByteArray("/mnt/sound/closing.wav"));
        // The same record was used on the first page, which offered tours. Saving from this page
        // has to set the flag for its own device, which has none.
        QCOMPARE(int(record->tourValid[0]), 0);
        NetSdk_Logout(archive);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAlarmMessage)
#include "tst_alarmmessage.moc"
