// The rows a door station hands back for the intercom record pages (alarms, calls, unlocks), as each page
// takes them from the intercom module's notifications: batch after batch, then the empty one that ends the
// query; then the operator sorts by a column, picks another page size and turns the pages. The input gives
// the page, the records field by field and the clicks (FuzzedDataProvider). Whatever the rows hold, every
// page of the table shows the rows it should, with serial numbers that go on from the pages before it.
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>

#include "VideoTalk/videotalkalarmquerywidget.h"
#include "VideoTalk/videotalkcommunicatequerywidget.h"
#include "VideoTalk/videotalkunlockquerywidget.h"
#include "fuzzenv.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"

namespace {
QWidget* g_pages[3] = {};

std::string Text(FuzzedDataProvider& input)
{
    return input.ConsumeRandomLengthString(32);
}

MeridLogic::VideoTalkAlarmInfo_t AlarmOf(FuzzedDataProvider& input)
{
    MeridLogic::VideoTalkAlarmInfo_t record;
    record.strRoom = Text(input);
    record.i64AlarmTime = input.ConsumeIntegral<int64_t>();
    record.iAlarmType = input.ConsumeIntegral<int32_t>();
    return record;
}

MeridLogic::VideoTalkLogInfo_t CallOf(FuzzedDataProvider& input)
{
    MeridLogic::VideoTalkLogInfo_t record;
    record.strRoom = Text(input);
    record.i64StartTime = input.ConsumeIntegral<int64_t>();
    record.iDuration = input.ConsumeIntegral<int32_t>();
    record.bCallIn = input.ConsumeBool();
    record.bReceived = input.ConsumeBool();
    return record;
}

MeridLogic::VideoTalkUnlockInfo_t UnlockOf(FuzzedDataProvider& input)
{
    MeridLogic::VideoTalkUnlockInfo_t record;
    record.strCardNo = Text(input);
    record.strRoom = Text(input);
    record.i64UnlockTime = input.ConsumeIntegral<int64_t>();
    record.iUnlockType = input.ConsumeIntegral<int32_t>();
    record.bSuccess = input.ConsumeBool();
    return record;
}

// Batches of up to ten records, as the module notifies them, then the empty one; the count delivered.
template <typename Record, typename Page, typename Make>
int Deliver(Page* page, int32_t eventId, FuzzedDataProvider& input, Make make)
{
    int delivered = 0;
    for (;;) {
        MeridLogic::VideoTalkRecordsEvent<Record> event;
        event.m_eventId = eventId;
        event.m_deviceId = -1;
        const int size = input.remaining_bytes() > 0 ? input.ConsumeIntegralInRange(0, 10) : 0;
        for (int i = 0; i < size && input.remaining_bytes() > 0; ++i)
            event.m_batch.push_back(make(input));
        event.m_records = &event.m_batch;
        page->NotifyEvent(&event);
        delivered += int(event.m_batch.size());
        if (event.m_batch.empty())
            return delivered;
    }
}

// The page of the table as shown: as many rows as the page holds of the records, numbered from the first
// row of the page on.
void CheckShownPage(MeridComponent::TalTableView* table, int records)
{
    const int perPage = qMax(1, table->GetNumOfOnePage());
    const int pages = (records + perPage - 1) / perPage;
    if (table->GetTotalPage() != pages)
        std::abort();
    const int current = table->GetCurPage();
    const QAbstractItemModel* model = table->GetQtableview()->model();
    const int expected = current < 1 ? 0 : qBound(0, records - (current - 1) * perPage, perPage);
    if (model->rowCount() != expected)
        std::abort();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() != QString::number((current - 1) * perPage + row + 1))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    logic->Init(nullptr, "key");
    VideoTalkRecordQueryServices services;
    services.deviceManager = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    services.videoTalk = dynamic_cast<MeridLogic::IVideoTalkManager*>(logic->GetLogicMdl(5));
    g_pages[0] = new VideoTalkAlarmQueryWidget(services, nullptr);
    g_pages[1] = new VideoTalkCommunicateQueryWidget(services, nullptr);
    g_pages[2] = new VideoTalkUnlockQueryWidget(services, nullptr);
    for (QWidget* page : g_pages)
        page->resize(1200, 700);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int kind = input.ConsumeIntegralInRange(0, 2);
    QWidget* page = g_pages[kind];
    // Query without a device: the records of the input before go, and the page says a device is wanted.
    page->findChild<QAbstractButton*>(QStringLiteral("btnQuery"))->click();
    int records = 0;
    if (kind == 0) {
        records = Deliver<MeridLogic::VideoTalkAlarmInfo_t>(static_cast<VideoTalkAlarmQueryWidget*>(page),
                                                            MeridLogic::EventAlarmRecordsNotified, input, AlarmOf);
    } else if (kind == 1) {
        records = Deliver<MeridLogic::VideoTalkLogInfo_t>(static_cast<VideoTalkCommunicateQueryWidget*>(page),
                                                         MeridLogic::EventCallRecordsNotified, input, CallOf);
    } else {
        records = Deliver<MeridLogic::VideoTalkUnlockInfo_t>(static_cast<VideoTalkUnlockQueryWidget*>(page),
                                                            MeridLogic::EventUnlockRecordsNotified, input, UnlockOf);
    }
    auto* table = page->findChild<MeridComponent::TalTableView*>();
    // Without a device picked every record of every type passes the page's filter.
    CheckShownPage(table, records);
    QHeaderView* header = table->GetQtableview()->header();
    emit header->sectionClicked(input.ConsumeIntegralInRange(0, header->count()));
    CheckShownPage(table, records);
    LXGUI::LXComboBox* perPage = table->PerPageBox();
    perPage->setCurrentIndex(input.ConsumeIntegralInRange(0, qMax(0, perPage->count() - 1)));
    CheckShownPage(table, records);
    for (int turn = input.ConsumeIntegralInRange(0, 6); turn > 0; --turn) {
        (input.ConsumeBool() ? table->NextButton() : table->PrevButton())->click();
        CheckShownPage(table, records);
    }
    return 0;
}
